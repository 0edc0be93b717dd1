// Route files for tests, written into a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "../temp_folder.h"
#include "core/route_file.h"
#include "support/cp932.h"

namespace tenlio::testing {

// Stop k of a test route: name "停留所k", ticket number k, column j holding 100 * k + j.
inline RouteRecord TestRecord(int k) {
    RouteRecord r;
    r.NameBytes = *EncodeCp932("停留所" + std::to_string(k));
    r.TicketNo = static_cast<int16_t>(k);
    for (int j = 1; j <= kRouteColumns; ++j)
        r.Cols[static_cast<size_t>(j - 1)] = static_cast<int16_t>(100 * k + j);
    return r;
}

inline std::vector<RouteRecord> TestRecords(int count) {
    std::vector<RouteRecord> records;
    for (int k = 1; k <= count; ++k)
        records.push_back(TestRecord(k));
    return records;
}

using tenlio::TempFolder;

// The bytes of a file whose count field says `count`, followed by `records`.
inline std::string FileWithCount(int16_t count, const std::vector<RouteRecord>& records) {
    std::string bytes = SerializeRouteFile(records);
    bytes[0] = static_cast<char>(static_cast<uint16_t>(count) & 0xFF);
    bytes[1] = static_cast<char>(static_cast<uint16_t>(count) >> 8);
    return bytes;
}

}  // namespace tenlio::testing
