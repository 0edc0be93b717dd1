// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route data file (*.hy3): a 16-bit record count, then the stop records back to back.
// Record: 16-bit name length L, L bytes of code page 932 name, 16-bit ticket number,
// 150 16-bit columns. Little-endian, no padding.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/route_table.h"
#include "support/failure.h"

namespace tenlio {

// One stop record as stored: the name kept as its code page 932 bytes.
struct RouteRecord {
    std::string NameBytes;
    int16_t TicketNo = 0;
    std::array<int16_t, kRouteColumns> Cols{};
    bool operator==(const RouteRecord&) const = default;
};

// A whole file as stored: the count field and the records it announces.
struct RouteFileContents {
    int16_t Count = 0;
    std::vector<RouteRecord> Records;  // max(Count, 0) records, at most those kept
};

// Parses the bytes of a route file, keeping the first `keep` records. Bytes after the last
// announced record are ignored. A file that ends before its count or inside a record, kept or
// not, is a failure whose description names what is cut off.
std::variant<RouteFileContents, Failure> ParseRouteFile(std::string_view bytes, size_t keep = SIZE_MAX);

// The largest file of 301 records (the table's rows), each with a name of 65535 bytes: the most a
// tool reads of a route file whole.
constexpr size_t kMaxRouteFileBytes = 2 + kRouteRows * (2 + 65535 + 2 + 2 * kRouteColumns);

// The bytes of a route file with these records; the count is the number of records.
std::string SerializeRouteFile(const std::vector<RouteRecord>& records);

// A route file as ReadRouteFile found it.
struct RouteFileRead {
    bool Exists = false;
    // The count field, once the file is read that far.
    std::optional<int16_t> Count;
    // The records the count announces, the first 301 of them (the table's rows), or why they
    // could not all be read: the file cannot be read, or it ends before its count or inside a
    // record. Of records past the table only the length fields are read.
    std::variant<std::vector<RouteRecord>, Failure> Records;
};

// Reads the route file at `path`. No file of that name, or a folder, reads as not existing.
RouteFileRead ReadRouteFile(const std::string& path);

}  // namespace tenlio
