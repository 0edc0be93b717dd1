// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route data file (*.hy3): the byte parser, and the reset's load of a route file from disk.
// A file that parses writes back to the bytes it was read from, and the load agrees with the
// parser on which files fill the route table and with what.
#include <algorithm>

#include "core/route_file.h"
#include "core/route_setting.h"
#include "fuzz_support.h"
#include "support/cp932.h"

using namespace tenlio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const auto parsed = ParseRouteFile(bytes);
    const auto* contents = std::get_if<RouteFileContents>(&parsed);
    if (contents) {
        fuzz::Check(contents->Records.size() == static_cast<size_t>(std::max<int>(contents->Count, 0)),
                    "the record count is the count field");
        if (contents->Count >= 0) {
            const std::string written = SerializeRouteFile(contents->Records);
            fuzz::Check(bytes.substr(0, written.size()) == written, "a parsed file writes back to its bytes");
        }
    } else {
        fuzz::Check(!std::get<Failure>(parsed).Description.empty(), "a failure says what is cut off");
    }

    // Section 1 needs at least two records; the table has room for 301.
    const fuzz::MemoryFile file(bytes);
    RouteState state;
    state.SectionNo = 1;
    RouteTable table;
    const RouteLoad load = LoadRoute(file.Path(), state, table);
    const bool fits = contents && contents->Count >= 2 && contents->Count <= kRouteRows;
    fuzz::Check((load.Outcome == RouteLoadOutcome::Loaded) == fits, "the load takes exactly the files that fit");
    if (fits) {
        for (int row = 1; row <= contents->Count; ++row) {
            const RouteRecord& record = contents->Records[static_cast<size_t>(row - 1)];
            const RouteRow& loaded = table.Row(row);
            fuzz::Check(loaded.StopName == DecodeCp932Lenient(record.NameBytes) && loaded.TicketNo == record.TicketNo &&
                            loaded.ColsData == record.Cols,
                        "a loaded row is its record");
        }
        fuzz::Check(contents->Count == kRouteRows || table.Row(contents->Count + 1) == RouteRow{},
                    "the rows after the last record are empty");
    }
    return 0;
}
