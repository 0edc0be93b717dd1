// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The CSV form of a route file, for people who make route data in a spreadsheet.
// UTF-8, one header line, then one line per stop record with 152 columns: the stop name, the
// ticket number and columns 1 to 150 (the field numbers of SetRouteCell). RFC 4180 quoting.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/route_file.h"

namespace tenlio {

// "name,ticket,c1,...,c150"
constexpr int kRouteCsvColumns = 2 + kRouteColumns;
// No CSV is read past this: a route file's largest 301 records, their names in UTF-8 and quoted.
constexpr size_t kMaxRouteCsvBytes = 4 * kMaxRouteFileBytes;
const std::string& RouteCsvHeader();

// The header label of a CSV column counted from 1 ("name", "ticket", "c1" ...).
std::string RouteCsvColumnName(int column);

// A CSV that cannot become a route file: where, and why.
struct RouteCsvError {
    int Line = 0;    // counted from 1
    int Column = 0;  // counted from 1; 0 when the fault is the whole line
    std::string Message;
};

// "line 4, column 3 (c1): ..."
std::string Describe(const RouteCsvError& error);

// Reads the CSV text into stop records, names converted to code page 932. A UTF-8 byte order
// mark and CRLF line ends are accepted; blank lines are skipped.
std::variant<std::vector<RouteRecord>, RouteCsvError> ReadRouteCsv(std::string_view csv);

// A record of a route file that has no CSV form.
struct RouteRecordError {
    int Record = 0;  // counted from 1
    std::string Message;
};

struct RouteCsvText {
    std::string Csv;
    // Records whose names will be written back in other bytes: code page 932 spells some
    // characters twice (NEC and IBM extensions), and the CSV keeps only the character.
    std::vector<int> ChangedNames;
};

// Writes the records as CSV. Fails when a name is not valid code page 932.
std::variant<RouteCsvText, RouteRecordError> WriteRouteCsv(const std::vector<RouteRecord>& records);

}  // namespace tenlio
