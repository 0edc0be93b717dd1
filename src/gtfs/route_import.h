// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One trip of a feed turned into a route: its stops in running order with their board names,
// readings and ticket numbers, the fare chart of the board's sixty fare cells, and the zone fares
// it came from. This is what `hy3tool gtfs import` writes and what an editor imports.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/fare_cells.h"
#include "core/route_file.h"
#include "gtfs/gtfs_feed.h"
#include "sound/broadcast_file.h"

namespace tenlio::gtfs {

struct ImportedStop {
    std::string StopId;
    std::string FeedName;   // stop_name as the feed has it
    std::string BoardName;  // as the board shows it (see MakeBoardName)
    std::string Reading;    // katakana for the reading dictionary; empty when the feed has none usable
    std::string ZoneId;     // zone_id, empty when the stop has none
    int16_t TicketNo = 0;   // 1 to 60
};

struct ImportedRoute {
    std::string RouteId, TripId, Headsign;
    std::vector<ImportedStop> Stops;
    // Fares[k][t - 1]: the fare cell of ticket t on the row of stop k (both from 0 / 1); 0 for
    // tickets not issued yet.
    std::vector<std::array<int16_t, kFareCells>> Fares;
    // The feed's fare from zone to zone for the pairs of this trip, in the order the trip meets
    // them (the first ride from the origin zone to the destination zone decides).
    std::vector<std::pair<std::pair<std::string, std::string>, int16_t>> ZoneFares;
    // What the user should know: pairs left 0, names changed, readings not taken, shared tickets.
    std::vector<std::string> Notes;

    // The route file's records: one per stop, the name in code page 932, the ticket number and
    // the fares in columns 1 to 60, the other columns 0.
    std::vector<RouteRecord> Records() const;
    // The broadcast data from the template of docs/gtfs-jp.md.
    std::vector<TapeEntry> Announcements() const;
};

// A route holds at most this many stops (the board's rows).
constexpr size_t kMaxImportedStops = 301;

// Imports trip `tripId` of the feed. Streams stop_times.txt once. A trip the feed lacks, one
// without stop times or with more stops than a route holds is a problem; everything else is
// imported with notes.
std::variant<ImportedRoute, FeedProblem> ImportTrip(Feed& feed, const std::string& tripId);

}  // namespace tenlio::gtfs
