// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One CSV file of a feed, read record by record: UTF-8 with or without a byte order mark, lines
// ended by CR LF or LF, fields in double quotes holding commas, quotes (written twice) or line
// ends, a header line naming the columns in any order. Spaces around a field are dropped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gtfs/feed_files.h"

namespace tenlio::gtfs {

class CsvTable {
public:
    // Reads the header line. Throws FeedError naming the file when it has none.
    CsvTable(std::unique_ptr<FeedFileStream> stream, std::string name);

    // The column of that name, or -1 when the header has none. Unknown columns are simply never
    // asked for.
    int Column(std::string_view name) const;
    // The same, but a missing column is a FeedError naming the file.
    int RequiredColumn(std::string_view name) const;

    // Reads the next record; false at the end of the file. Blank lines are skipped. Throws
    // FeedError with the line for a record with more fields than the header (other than empty
    // ones), an unclosed quote, text after a closing quote, or a record longer than 1 MiB.
    bool Next();
    // A field of the record just read; a column of -1, or one the record does not reach, is empty.
    std::string_view Field(int column) const {
        return column >= 0 && static_cast<size_t>(column) < fields_.size() ? fields_[static_cast<size_t>(column)]
                                                                           : std::string_view{};
    }
    // The line on which the record just read starts.
    long Line() const { return recordLine_; }
    const std::string& Name() const { return name_; }

    // A FeedError on the record just read.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    bool Fill();
    bool ReadRecord();

    std::unique_ptr<FeedFileStream> stream_;
    std::string name_;
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    long line_ = 1, recordLine_ = 0;
    std::string record_;  // the unquoted fields of the record, back to back
    std::vector<size_t> bounds_;
    std::vector<std::string_view> fields_;
    std::vector<std::string> header_;
};

// The file of that name as a table, or nullopt when the feed has none.
std::optional<CsvTable> OpenTable(FeedFiles& files, std::string_view name);
// The same, but a missing file is a FeedError.
CsvTable RequiredTable(FeedFiles& files, std::string_view name);

}  // namespace tenlio::gtfs
