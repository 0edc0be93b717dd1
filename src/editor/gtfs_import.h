// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A trip of a GTFS-JP feed as a new route of the editor: the stops under their board names, the
// feed's fare chart, the announcements, the readings as reading dictionary entries, and the
// feed's fare zones as the editor's fare rule when one fare per number of zones travelled gives
// exactly the feed's chart. No Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/fare_rule.h"
#include "editor/route_document.h"
#include "gtfs/route_import.h"

namespace tenlio {

struct GtfsRouteImport {
    RouteDocument Document;
    // The feed's notes, then what became of its readings and fares.
    std::vector<std::string> Notes;
};

// The route of the imported trip. `readings`: the reading dictionary of the route's folder; a
// reading of the feed is added for a name it has no entry for (an entry there wins).
GtfsRouteImport DocumentFromImport(const gtfs::ImportedRoute& imported, ReadingFile readings);

// The rule and the stops' positions that give exactly this chart, or why there is none.
struct ZoneRuleFit {
    std::optional<FareRule> Rule;
    std::vector<std::optional<double>> Positions;  // per stop: its zone's place
    std::string Description;                       // the zones and the scale, or why they do not fit
};
ZoneRuleFit FitZoneRule(const RouteModel& route, const std::vector<std::string>& zones);

}  // namespace tenlio
