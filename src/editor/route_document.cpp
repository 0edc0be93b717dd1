// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/route_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "route_csv.h"
#include "sound/csv_fields.h"
#include "support/cp932.h"
#include "support/file_io.h"
#include "support/file_names.h"

namespace tenlio {
namespace {

// Moves one route between the editor's document and its files: route file, broadcast data, reading
// dictionary and fare rule. Load parses the files that exist and keeps the result as a snapshot of
// the disk. Needed compares a document with that snapshot; Differs and Save both ask it, so they
// agree on what has changed. Save brings the snapshot up to date after each file it writes, which
// is why Load comes before the first comparison for a route already on disk. Listing a folder and
// the CSV exchange work without a snapshot.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A route file of 32767 records of long names is far beyond any route; the editor refuses to
// hold more than this.
constexpr size_t kLargestRouteFile = 64u << 20;

std::string SystemError(int number) { return std::strerror(number); }

// Route files, broadcast data and readings alike, ordinary files only and no larger than the
// largest of those the editor holds.
std::optional<std::string> ReadFile(const std::string& path, std::string& problem) {
    FileReadError why;
    auto bytes = ReadWholeFile(path, kLargestRouteFile, &why);
    // `problem` is written only on failure, so a caller can reuse one string for several files.
    if (!bytes) problem = "cannot be read: " + FileErrorText(why.Errno);
    return bytes;
}

std::optional<FileFault> WriteFile(const std::string& path, std::string_view bytes) {
    // An empty result means success here and in Save; an error number becomes a fault that names
    // the path.
    if (const auto error = ReplaceFileAtomically(path, bytes))
        return FileFault{path, "cannot be saved: " + SystemError(*error)};
    return std::nullopt;
}

// The records of a route file's bytes, or why they cannot be read.
std::variant<std::vector<RouteRecord>, std::string> RouteRecordsOf(std::string_view bytes) {
    if (bytes.size() > kLargestRouteFile) return std::string("larger than a route file can be");
    auto parsed = ParseRouteFile(bytes);
    if (auto* failure = std::get_if<Failure>(&parsed)) return failure->Description;
    auto& contents = std::get<RouteFileContents>(parsed);
    if (contents.Count < 0) return "the record count is negative (" + std::to_string(contents.Count) + ")";
    return std::move(contents.Records);
}

// The broadcast data, or the line that is refused and why.
std::variant<std::vector<TapeEntry>, std::string> TapeOf(std::string_view bytes) {
    auto parsed = ParseBroadcastData(bytes);
    if (auto* fault = std::get_if<BroadcastFault>(&parsed)) return Describe(*fault);
    return std::get<std::vector<TapeEntry>>(std::move(parsed));
}

}  // namespace

// --- The reading dictionary ---

ReadingFile ReadingFile::Parse(std::string_view bytes) {
    ReadingFile file;
    // The mark decides the encoding of the whole file. It is cut off so that it does not end up in
    // the first line's bytes; Bytes() puts it back.
    file.utf8_ = bytes.starts_with(kByteOrderMark);
    if (file.utf8_) bytes.remove_prefix(kByteOrderMark.size());
    while (!bytes.empty()) {
        Line& line = file.lines_.emplace_back();
        line.Bytes = TakeLine(bytes);
        // Each line is parsed as a small dictionary of its own, so an entry or a problem belongs
        // to exactly one line. The mark goes in front again because a line alone no longer shows
        // that the file is UTF-8.
        const std::string prefix = file.utf8_ ? std::string(kByteOrderMark) : std::string();
        ReadingDictionary one = ParseReadingDictionary(prefix + line.Bytes);
        if (!one.Entries.empty()) line.Entry = std::move(one.Entries.front());
        // Drops the first word of the message, which would describe a position within this
        // one-line dictionary. If there is no space, npos + 1 wraps to 0 and the whole text stays.
        if (!one.Problems.empty()) line.Problem = one.Problems.front().substr(one.Problems.front().find(' ') + 1);
    }
    return file;
}

// Every line gets CR LF, the last one too, because Line does not keep the line end it was read
// with.
std::string ReadingFile::Bytes() const {
    std::string out = utf8_ ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : lines_)
        out += line.Bytes + "\r\n";
    return out;
}

std::vector<ReadingEntry> ReadingFile::Entries() const {
    std::vector<ReadingEntry> entries;
    for (const Line& line : lines_)
        if (line.Entry) entries.push_back(*line.Entry);
    return entries;
}

// Where a written form occurs twice the first line is found, so Set changes or removes that one
// and leaves the later one alone.
int ReadingFile::Find(std::string_view written) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].Entry && lines_[i].Entry->Written == written) return int(i);
    return -1;
}

std::optional<std::string> ReadingFile::SetLine(int index, const ReadingEntry& entry) {
    std::string problem;
    // The new bytes are made before the line is touched, so a refused entry leaves the dictionary
    // as it was.
    auto bytes = ReadingEntryLine(entry, utf8_, &problem);
    if (!bytes) return problem;
    // An index out of range throws here, as at() checks it.
    Line& line = lines_.at(size_t(index));
    line.Bytes = std::move(*bytes);
    line.Entry = ReadingEntry{entry.Written, AsKatakana(entry.Reading)};
    // The line may have been a bad one before; it now holds an entry, so the old reason has to go.
    line.Problem.clear();
    return std::nullopt;
}

std::optional<std::string> ReadingFile::Set(const std::string& written, const std::string& reading) {
    const int found = Find(written);
    if (reading.empty()) {
        // Removing a form that has no entry is not an error.
        if (found >= 0) RemoveLine(found);
        return std::nullopt;
    }
    if (found >= 0) return SetLine(found, {written, reading});
    // SetLine changes an existing line, so a blank one is added first. It is taken off again on
    // refusal; otherwise the dictionary would compare as changed and gain an empty line at the
    // next save.
    lines_.emplace_back();
    if (auto problem = SetLine(int(lines_.size()) - 1, {written, reading})) {
        lines_.pop_back();
        return problem;
    }
    return std::nullopt;
}

// `line` must be a valid index, such as one from Find; unlike SetLine, nothing checks it here.
void ReadingFile::RemoveLine(int line) { lines_.erase(lines_.begin() + line); }

// --- The document ---

RouteDocument DocumentFromDraft(const RouteDraft& draft) {
    RouteDocument document;
    std::vector<RouteStop> stops;
    int ticket = 0;
    for (size_t k = 0; k < draft.Stops.size(); ++k) {
        const RouteDraftStop& d = draft.Stops[k];
        RouteStop& s = stops.emplace_back();
        s.Name = d.Name;
        // A number in the draft also restarts the count: drafts of 0, 0, 5, 0 give tickets 1, 2,
        // 5, 6.
        ticket = d.TicketNo > 0 ? d.TicketNo : ticket + 1;
        s.TicketNo = int16_t(std::min(ticket, 32767));
        s.Position = d.Position;
        // Rows or cells the draft lacks keep the 0 of a new stop, and cells past the fare columns
        // are not read.
        if (k < draft.Fares.size())
            for (size_t j = 0; j < draft.Fares[k].size() && j < size_t(kFareCells); ++j)
                s.Cols[j] = int16_t(std::clamp(draft.Fares[k][j], -32768, 32767));
        // The dictionary starts empty, so it holds the draft's readings and not those already in
        // the folder. Saved as it is over a loaded dictionary, it would replace the entries there.
        // For stops of the same name a later reading replaces the earlier one.
        if (!d.Reading.empty()) document.Readings.Set(d.Name, d.Reading);
    }
    document.Route = RouteModel(std::move(stops));
    return document;
}

std::string RouteFileName(int route) { return std::to_string(route) + ".hy3"; }
std::string TapeFileName(int route) { return std::to_string(route) + "tp.csv"; }
std::string RuleFileName(int route) { return std::to_string(route) + "fare.txt"; }

std::string Describe(const FileFault& fault) { return fault.Path + ": " + fault.Message; }

std::vector<RouteListing> ListRoutes(const std::string& folder) {
    std::vector<RouteListing> routes;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string name = entry.path().filename().string();
        const auto dot = name.find('.');
        // Lets through one to five characters, a dot and three more: "12.hy3" has its dot at 2 and
        // 6 - 2 = 4. The limit of five also keeps std::stoi below from overflowing.
        if (dot == 0 || dot == std::string::npos || dot > 5 || name.size() - dot != 4) continue;
        std::string extension = name.substr(dot);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (extension != ".hy3" || !std::all_of(name.begin(), name.begin() + long(dot), ::isdigit)) continue;
        // The listing is added before the file is read, so a route that cannot be opened still
        // appears, with its reason in Problem.
        RouteListing& listing = routes.emplace_back();
        listing.Route = std::stoi(name.substr(0, dot));
        listing.Path = entry.path().string();
        std::string problem;
        const auto bytes = ReadFile(listing.Path, problem);
        if (!bytes) {
            listing.Problem = problem;
            continue;
        }
        auto records = RouteRecordsOf(*bytes);
        if (auto* why = std::get_if<std::string>(&records)) {
            listing.Problem = *why;
            continue;
        }
        const auto& list = std::get<std::vector<RouteRecord>>(records);
        listing.Stops = int(list.size());
        if (!list.empty()) {
            listing.First = DecodeCp932Lenient(list.front().NameBytes);
            listing.Last = DecodeCp932Lenient(list.back().NameBytes);
        }
    }
    // The path settles ties, as "7.hy3" and "007.hy3" are both route 7 and the folder is read in
    // no fixed order.
    std::sort(routes.begin(), routes.end(), [](const RouteListing& a, const RouteListing& b) {
        return std::tie(a.Route, a.Path) < std::tie(b.Route, b.Path);
    });
    return routes;
}

// --- The files ---

std::string RouteFiles::RoutePath() const {
    return ResolveFileName(WithTrailingSlash(folders_.Fares), RouteFileName(route_));
}
std::string RouteFiles::TapePath() const {
    return ResolveFileName(WithTrailingSlash(folders_.BroadcastFolder()), TapeFileName(route_));
}
// The rule stays beside the route file even when the broadcast data has a folder of its own.
std::string RouteFiles::RulePath() const {
    return ResolveFileName(WithTrailingSlash(folders_.Fares), RuleFileName(route_));
}
std::string RouteFiles::ReadingsPath() const {
    return ResolveFileName(WithTrailingSlash(folders_.BroadcastFolder()), kReadingDictionaryName);
}

std::variant<RouteDocument, FileFault> RouteFiles::Load() {
    // Everything is read into a local snapshot first, so a fault in a later file leaves onDisk_ as
    // it was.
    OnDisk read;
    RouteDocument& document = read.Document;
    std::string problem;
    const auto fault = [&problem](const std::string& path) { return FileFault{path, problem}; };

    // A file that does not exist is no fault: its part of the document stays empty and its flag
    // stays false. The same holds for the other three.
    if (const std::string path = RoutePath(); FileExists(path)) {
        const auto bytes = ReadFile(path, problem);
        if (!bytes) return fault(path);
        auto records = RouteRecordsOf(*bytes);
        if (auto* why = std::get_if<std::string>(&records)) return FileFault{path, *why};
        document.Route = RouteModel::FromRecords(std::get<std::vector<RouteRecord>>(records));
        read.RouteFile = true;
    }
    if (const std::string path = TapePath(); FileExists(path)) {
        const auto bytes = ReadFile(path, problem);
        if (!bytes) return fault(path);
        auto tape = TapeOf(*bytes);
        if (auto* why = std::get_if<std::string>(&tape)) return FileFault{path, *why};
        document.Tape = std::get<std::vector<TapeEntry>>(std::move(tape));
        read.TapeFile = true;
    }
    if (const std::string path = ReadingsPath(); FileExists(path)) {
        const auto bytes = ReadFile(path, problem);
        if (!bytes) return fault(path);
        document.Readings = ReadingFile::Parse(*bytes);
        read.ReadingsFile = true;
    }
    if (const std::string path = RulePath(); FileExists(path)) {
        const auto bytes = ReadFile(path, problem);
        if (!bytes) return fault(path);
        auto rule = ParseFareRuleFile(*bytes);
        if (auto* error = std::get_if<FareRuleError>(&rule))
            return FileFault{path, "line " + std::to_string(error->Line) + ": " + error->Message};
        const auto& file = std::get<FareRuleFile>(rule);
        document.Rule = file.Rule;
        // Needs the stops, so the rule file has to come after the route file.
        ApplyPositions(document.Route, file.Positions);
        // Taken from the stops again instead of from file.Positions, so that Needed compares two
        // results of PositionsOf and an untouched route gives equal lists.
        read.Positions = PositionsOf(document.Route);
        read.RuleFile = true;
    }
    onDisk_ = std::move(read);
    return onDisk_.Document;
}

namespace {

// The route without the stops' positions, which the rule file holds.
std::vector<RouteStop> WithoutPositions(const RouteModel& route) {
    std::vector<RouteStop> stops = route.Stops();
    for (RouteStop& s : stops)
        s.Position.reset();
    return stops;
}

}  // namespace

RouteFiles::Writes RouteFiles::Needed(const RouteDocument& document) const {
    const RouteDocument& disk = onDisk_.Document;
    Writes writes;
    // A route without a file is written even when it has no stops. Changed positions alone do not
    // rewrite the route file. StoredName takes part in the comparison, so a name changed and then
    // typed back still counts as a change.
    writes.Route = !onDisk_.RouteFile || WithoutPositions(document.Route) != WithoutPositions(disk.Route);
    // An emptied tape counts as a change if its file exists; Save then refuses it with a message.
    writes.Tape = document.Tape != disk.Tape && (!document.Tape.empty() || onDisk_.TapeFile);
    writes.Readings = document.Readings != disk.Readings;
    // Testing document.Rule first is what lets Save dereference it. With a rule present, moving a
    // stop's position is enough to rewrite this file.
    writes.Rule = document.Rule &&
                  (!onDisk_.RuleFile || document.Rule != disk.Rule || PositionsOf(document.Route) != onDisk_.Positions);
    return writes;
}

bool RouteFiles::Differs(const RouteDocument& document) const {
    const Writes writes = Needed(document);
    return writes.Route || writes.Tape || writes.Readings || writes.Rule;
}

std::optional<FileFault> RouteFiles::Save(const RouteDocument& document) {
    const Writes writes = Needed(document);
    RouteDocument& disk = onDisk_.Document;
    if (writes.Route) {
        int bad = -1;
        // All names are encoded before the file is touched, so a bad one leaves the old file in
        // place. `bad` is an index from 0, hence the + 1 in the message.
        const auto records = document.Route.Records(&bad);
        if (!records)
            return FileFault{RoutePath(),
                             "stop " + std::to_string(bad + 1) + " has a character without a code page 932 form"};
        if (auto fault = WriteFile(RoutePath(), SerializeRouteFile(*records))) return fault;
        onDisk_.RouteFile = true;
        disk.Route = document.Route;
    }
    if (writes.Tape) {
        // Checking entry by entry lets the message name the announcement, counted from 1. The
        // dereference of the serialized data below relies on these checks.
        for (size_t i = 0; i < document.Tape.size(); ++i)
            if (auto why = BroadcastEntryProblem(document.Tape[i]); !why.empty())
                return FileFault{TapePath(), "announcement " + std::to_string(i + 1) + ": " + why};
        if (document.Tape.empty()) return FileFault{TapePath(), "broadcast data needs at least one announcement"};
        if (auto fault = WriteFile(TapePath(), *SerializeBroadcastData(document.Tape))) return fault;
        onDisk_.TapeFile = true;
        disk.Tape = document.Tape;
    }
    if (writes.Readings) {
        if (auto fault = WriteFile(ReadingsPath(), document.Readings.Bytes())) return fault;
        onDisk_.ReadingsFile = true;
        disk.Readings = document.Readings;
    }
    if (writes.Rule) {
        FareRuleFile file{*document.Rule, PositionsOf(document.Route)};
        if (auto fault = WriteFile(RulePath(), WriteFareRuleFile(file))) return fault;
        onDisk_.RuleFile = true;
        disk.Rule = document.Rule;
        // Keeps the very positions just written; the move is fine because `file` is not used
        // afterwards.
        onDisk_.Positions = std::move(file.Positions);
    }
    return std::nullopt;
}

RouteFiles RouteFiles::As(int route) const {
    RouteFiles files(folders_, route);
    // Flag and contents go together, so a document with the same readings does not rewrite the
    // shared dictionary. The other flags stay false, so the next Save writes a route file under
    // the new number.
    files.onDisk_.ReadingsFile = onDisk_.ReadingsFile;
    files.onDisk_.Document.Readings = onDisk_.Document.Readings;
    return files;
}

// --- The CSV of hy3tool ---

std::variant<RouteModel, std::string> ImportRouteCsv(std::string_view csv) {
    auto records = ReadRouteCsv(csv);
    if (auto* error = std::get_if<RouteCsvError>(&records)) return Describe(*error);
    // The records carry no positions, so the imported stops have none.
    return RouteModel::FromRecords(std::get<std::vector<RouteRecord>>(records));
}

std::optional<std::string> ExportRouteCsv(const RouteModel& route, std::string* problem) {
    int bad = -1;
    const auto records = route.Records(&bad);
    if (!records) {
        if (problem) *problem = "stop " + std::to_string(bad + 1) + " has a character without a code page 932 form";
        return std::nullopt;
    }
    auto text = WriteRouteCsv(*records);
    if (auto* error = std::get_if<RouteRecordError>(&text)) {
        // The writer's record number goes into the message as it is, whereas `bad` above is an
        // index and needs one added.
        if (problem) *problem = "stop " + std::to_string(error->Record) + ": " + error->Message;
        return std::nullopt;
    }
    return std::get<RouteCsvText>(std::move(text)).Csv;
}

}  // namespace tenlio
