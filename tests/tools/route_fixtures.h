// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Route records, CSV lines and a scratch folder for the tool's tests.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "core/route_file.h"
#include "route_csv.h"
#include "support/cp932.h"

namespace tenlio::testing {

inline std::string Sjis(const std::string& utf8) { return *EncodeCp932(utf8); }

inline RouteRecord Record(const std::string& nameBytes, int16_t ticket, int16_t fill = 0) {
    RouteRecord r;
    r.NameBytes = nameBytes;
    r.TicketNo = ticket;
    r.Cols.fill(fill);
    return r;
}

// 437 records that between them hold every 16-bit value once in a column, with names of every
// kind a CSV must carry: empty, half-width, full-width, mixed, and the characters CSV quotes.
inline std::vector<RouteRecord> EveryValueRecords() {
    const std::vector<std::string> names = {
        "",           "A",      "駅前",     "ﾊﾞｽﾀｰﾐﾅﾙ", "JR若葉台駅", "第2工業団地", "市役所,東口",
        "\"本町\"前", "上\n下", "北\r\n南", " 空白 ",   "①Ⅰ髙﨑",
    };
    std::vector<RouteRecord> records;
    int value = -32768;
    for (size_t k = 0; value <= 32767; ++k) {
        RouteRecord r = Record(Sjis(names[k % names.size()]), static_cast<int16_t>(32767 - 150 * k));
        for (int16_t& c : r.Cols)
            c = static_cast<int16_t>(value <= 32767 ? value++ : 0);
        records.push_back(r);
    }
    return records;
}

// The 152 fields of a valid CSV line, to be spoilt by a test.
inline std::vector<std::string> ValidFields() {
    std::vector<std::string> fields = {"停留所", "1"};
    for (int i = 1; i <= kRouteColumns; ++i)
        fields.push_back(std::to_string(10 * i));
    return fields;
}

inline std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + fields[i];
    return line + "\n";
}

inline std::string CsvWith(const std::vector<std::string>& lines) {
    std::string csv = RouteCsvHeader() + "\n";
    for (const std::string& line : lines)
        csv += line;
    return csv;
}

using ScratchFolder = TempFolder;

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tenlio::testing
