// The route data file (*.hy3): a 16-bit record count, then the stop records back to back.
// Record: 16-bit name length L, L bytes of code page 932 name, 16-bit ticket number,
// 150 16-bit columns. Little-endian, no padding.
#pragma once

#include <array>
#include <cstdint>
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
    std::vector<RouteRecord> Records;  // max(Count, 0) records
};

// Parses the bytes of a route file. Bytes after the last announced record are ignored.
// A file that ends before its count or inside a record is a failure whose description names
// what is cut off.
std::variant<RouteFileContents, Failure> ParseRouteFile(std::string_view bytes);

// The bytes of a route file with these records; the count is the number of records.
std::string SerializeRouteFile(const std::vector<RouteRecord>& records);

enum class RouteReadOutcome { Loaded, Missing, NoRecords, SectionTooLarge, Failed };

struct RouteReadResult {
    RouteReadOutcome Outcome = RouteReadOutcome::Failed;
    Failure Error;  // for Failed
};

// Reads the route file at `path` into `table`, reading state.SectionNo and setting
// state.DataCount and state.DataIndex as the reset expects. A file that is cut off leaves the
// table unchanged; a count above 301 fills rows 1 to 301 and fails at row 302.
RouteReadResult ReadRouteFile(const std::string& path, RouteState& state, RouteTable& table);

// "Loaded", "Missing", "NoRecords", "SectionTooLarge" or "Failed".
const char* OutcomeName(RouteReadOutcome outcome);

}  // namespace tenlio
