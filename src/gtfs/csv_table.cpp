// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/csv_table.h"

#include <algorithm>
#include <cstring>

#include "gtfs/feed_error.h"

namespace tenlio::gtfs {
namespace {

// Splits a CSV stream into records through one buffer that is refilled and grown as needed. The
// constructor reads the header line with the same Next that later reads the data. Next calls
// ReadRecord until it yields a record that is not blank, and ReadRecord calls Fill whenever it
// runs out of bytes. The unread bytes lie between begin_ and end_. Fields are views into record_,
// so they hold only until the next call of Next.
constexpr size_t kChunk = 256 << 10;
constexpr size_t kMaxRecord = 1 << 20;
// A record of up to kMaxRecord bytes and what was read after it fit.
constexpr size_t kMaxBuffer = 2 * kMaxRecord + kChunk;
constexpr size_t kMaxColumns = 1000;

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

CsvTable::CsvTable(std::unique_ptr<FeedFileStream> stream, std::string name)
    : stream_(std::move(stream)), name_(std::move(name)), buffer_(kChunk) {
    if (!Fill() && end_ == 0) throw FeedError({name_, 0, "the file is empty; it needs a header line"});
    if (end_ - begin_ >= 3 && std::memcmp(buffer_.data() + begin_, "\xEF\xBB\xBF", 3) == 0) begin_ += 3;
    // header_ is still empty here, which switches off the check in ReadRecord of the field count
    // against the header. Blank lines before the header are skipped like others.
    if (!Next()) throw FeedError({name_, 0, "the file has no header line"});
    if (fields_.size() > kMaxColumns) Fail("more than " + std::to_string(kMaxColumns) + " columns");
    for (const std::string_view field : fields_)
        header_.emplace_back(field);
    // The names are copied into header_ by now. With the views gone, Field gives empty text until
    // the first data record is read.
    fields_.clear();
}

int CsvTable::Column(std::string_view name) const {
    const auto it = std::find(header_.begin(), header_.end(), name);
    return it == header_.end() ? -1 : static_cast<int>(it - header_.begin());
}

int CsvTable::RequiredColumn(std::string_view name) const {
    const int column = Column(name);
    if (column < 0) throw FeedError({name_, 1, "the header has no column " + std::string(name)});
    return column;
}

void CsvTable::Fail(const std::string& message) const { throw FeedError({name_, recordLine_, message}); }

// Keeps the unread bytes and reads more after them, growing the buffer for a long record; false
// when nothing more could be read.
bool CsvTable::Fill() {
    // Moving the unread bytes to the front makes room behind them. Offsets from begin_ stay right,
    // but pointers into the buffer do not, here or after the resize below.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // Grows only when unread bytes fill the whole buffer: 256 KiB, 512 KiB, 1 MiB, 2 MiB, then the
    // cap of 2.25 MiB.
    if (end_ == buffer_.size() && buffer_.size() < kMaxBuffer) buffer_.resize(std::min(2 * buffer_.size(), kMaxBuffer));
    const size_t before = end_;
    // One successful read is enough, however short. Once a read gives 0, atEnd_ keeps the stream
    // from being asked again.
    while (!atEnd_ && end_ == before && end_ < buffer_.size()) {
        const size_t n = stream_->Read(buffer_.data() + end_, buffer_.size() - end_);
        if (n == 0) atEnd_ = true;
        end_ += n;
    }
    return end_ > before;
}

bool CsvTable::Next() {
    for (;;) {
        if (begin_ == end_ && !Fill()) return false;
        if (ReadRecord()) return true;
    }
}

// Reads one record from the buffer, refilling it as needed; false for a blank line. Positions are
// kept relative to the record's start, which a refill moves to the front of the buffer.
bool CsvTable::ReadRecord() {
    record_.clear();
    // Holds where each field starts in record_, and after the last field the end of record_, so it
    // has one entry more than there are fields.
    bounds_.clear();
    recordLine_ = line_;
    size_t at = 0;  // from begin_
    // True when the byte at `at` is there, reading more when needed.
    auto more = [&] {
        if (begin_ + at < end_) return true;
        // Checked before Fill, so at most 1 MiB is unread when it is called and the buffer has
        // room. A false from Fill therefore means the end of the file, not a full buffer.
        if (at > kMaxRecord) Fail("a record longer than 1 MiB");
        return Fill();
    };
    auto byte = [&] { return buffer_[begin_ + at]; };
    auto skipBlanks = [&] {
        while (more() && (byte() == ' ' || byte() == '\t'))
            ++at;
    };
    bool blank = true;
    for (;;) {
        bounds_.push_back(record_.size());
        // Blanks go first so that a quote after them still opens a quoted field.
        skipBlanks();
        if (more() && byte() == '"') {
            blank = false;
            ++at;
            for (;;) {
                if (!more()) Fail("a quoted field is not closed");
                const char* from = buffer_.data() + begin_ + at;
                const size_t left = end_ - begin_ - at;
                const void* quote = std::memchr(from, '"', left);
                const size_t run = quote ? static_cast<size_t>(static_cast<const char*>(quote) - from) : left;
                // Line ends inside quotes advance line_, while recordLine_ keeps the line the
                // record started on for messages.
                line_ += std::count(from, from + run, '\n');
                record_.append(from, run);
                at += run;
                if (at > kMaxRecord) Fail("a record longer than 1 MiB");
                // The closing quote is not in the buffer yet; `more` at the top of the loop
                // refills it, and the pointers are worked out anew.
                if (!quote) continue;
                ++at;
                // Two quotes in a row stand for one: "a""b" appends a, then a quote, then b, all
                // to the same field.
                if (more() && byte() == '"') {
                    record_ += '"';
                    ++at;
                    continue;
                }
                break;
            }
            skipBlanks();
            if (more() && byte() != ',' && byte() != '\n' && byte() != '\r')
                Fail("text after the closing quote of a field");
        } else {
            const size_t from = at;
            // Scans what the buffer holds at once, and reads more only at its end.
            while (more()) {
                const char* p = buffer_.data() + begin_ + at;
                const char* end = buffer_.data() + end_;
                while (p < end && *p != ',' && *p != '\n' && *p != '"')
                    ++p;
                at = static_cast<size_t>(p - (buffer_.data() + begin_));
                if (p == end) continue;
                if (*p == '"') Fail("a quote inside a field that does not start with one");
                break;
            }
            if (at > kMaxRecord) Fail("a record longer than 1 MiB");
            size_t to = at;
            // A CR is left out only as part of the line end, before LF or as the last byte of the
            // file. `byte` is not called in the latter case, where there is nothing to read.
            if (to > from && buffer_[begin_ + to - 1] == '\r' && (begin_ + to == end_ || byte() == '\n')) --to;
            record_.append(buffer_.data() + begin_ + from, to - from);
            if (to > from) blank = false;
        }
        if (!more() || byte() != ',') break;
        ++at;
        // A comma makes the line a record even when its fields are all empty. After a trailing
        // comma the loop runs once more, so "a," has two fields.
        blank = false;
        if (bounds_.size() > kMaxColumns) Fail("more than " + std::to_string(kMaxColumns) + " fields");
    }
    // The record ends at the end of the file, or at LF (after a CR).
    if (more() && byte() == '\r') {
        ++at;
        if (more() && byte() != '\n') Fail("a carriage return inside a field");
    }
    if (more()) {
        ++at;
        ++line_;
    }
    begin_ += at;
    bounds_.push_back(record_.size());
    fields_.clear();
    const std::string_view record(record_);
    // The views are made only now, since appending to record_ could have moved its text. For a,"b"
    // record_ is "ab" and bounds_ is 0, 1, 2. Trimming applies to quoted text too.
    for (size_t f = 0; f + 1 < bounds_.size(); ++f)
        fields_.push_back(Trimmed(record.substr(bounds_[f], bounds_[f + 1] - bounds_[f])));
    // A line holding just "" is no blank line, as the quote cleared `blank`; it counts as a record
    // with one empty field.
    if (blank && fields_.size() == 1 && fields_[0].empty()) return false;
    if (!header_.empty() && fields_.size() > header_.size()) {
        // Surplus fields are let through when empty, as from trailing commas, and cut off so that
        // no record is wider than the header.
        for (size_t f = header_.size(); f < fields_.size(); ++f)
            if (!fields_[f].empty())
                Fail(std::to_string(fields_.size()) + " fields, but the header names " +
                     std::to_string(header_.size()) + " columns");
        fields_.resize(header_.size());
    }
    return true;
}

std::optional<CsvTable> OpenTable(FeedFiles& files, std::string_view name) {
    auto stream = files.Open(name);
    if (!stream) return std::nullopt;
    return CsvTable(std::move(stream), std::string(name));
}

CsvTable RequiredTable(FeedFiles& files, std::string_view name) {
    auto table = OpenTable(files, name);
    if (!table) throw FeedError({std::string(name), 0, "the feed has no " + std::string(name)});
    return std::move(*table);
}

}  // namespace tenlio::gtfs
