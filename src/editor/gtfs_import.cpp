// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/gtfs_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace tenlio {
namespace {

// The zones' places when every zone id is one prefix and a number ("Z1", "Z2", "12"): the number.
std::optional<std::vector<std::optional<double>>> NumberedPlaces(const std::vector<std::string>& zones) {
    // The first id that does not fit gives up the whole list, so the caller gets a place for each
    // stop or none at all: "Z1", "Z1", "Z3" give 1, 1, 3, while "A1", "B2" give nothing.
    std::optional<std::string> prefix;
    std::vector<std::optional<double>> places;
    for (const std::string& zone : zones) {
        const auto digits = zone.find_last_not_of("0123456789") + 1;  // npos + 1 == 0: all digits
        // An id that does not end in a digit has no number, nor has an empty one. At most six
        // digits keep the number inside an int, so from_chars below cannot overflow.
        if (digits >= zone.size() || zone.size() - digits > 6) return std::nullopt;
        if (prefix && *prefix != zone.substr(0, digits)) return std::nullopt;
        prefix = zone.substr(0, digits);
        int number = 0;
        std::from_chars(zone.data() + digits, zone.data() + zone.size(), number);
        places.push_back(number);
    }
    return places;
}

// The zones' places in the order the trip first enters them, from 1.
std::vector<std::optional<double>> RunningPlaces(const std::vector<std::string>& zones) {
    std::map<std::string, int> place;
    std::vector<std::optional<double>> places;
    for (const std::string& zone : zones) {
        // The size is read before the insertion, so a new zone gets the next number and a zone met
        // again keeps its first one: A, A, B, A gives 1, 1, 2, 1.
        const auto [it, added] = place.emplace(zone, int(place.size()) + 1);
        places.push_back(it->second);
    }
    return places;
}

std::string Yen(int fare) { return std::to_string(fare) + " yen"; }

std::string Zones(double distance) {
    const long n = std::lround(distance);
    return n == 0 ? "within a zone" : std::to_string(n) + (n == 1 ? " zone travelled" : " zones travelled");
}

// Each cell of the chart that a ticket is issued for: the stop, its ticket and the stop that issued it.
template <typename F>
void ForEachIssuedCell(const RouteModel& route, F&& cell) {
    // The boarding stop is handed on as it is: a callback that uses it as an index must first rule
    // out a negative one, as RuleAt does.
    for (int k = 0; k < route.Count(); ++k)
        for (int j = 1; j <= std::min(route.IssuedUpTo(k), kHighestTicket); ++j)
            cell(k, j, route.BoardingStop(j));
}

// Whole rows are compared, with the cells of tickets not issued at a stop. FaresFromRule puts 0 in
// those, so the route must hold 0 there too.
bool SameChart(const RouteModel& route, const std::vector<std::array<int16_t, kFareCells>>& chart) {
    for (int k = 0; k < route.Count(); ++k)
        if (!std::equal(chart[size_t(k)].begin(), chart[size_t(k)].end(), route.Stop(k).Cols.begin())) return false;
    return true;
}

// A rule of one fare per number of zones travelled with the stops at these places, when the
// chart has one; otherwise why not.
std::variant<FareRule, std::string> RuleAt(const RouteModel& route, const std::vector<std::string>& zones,
                                           const std::vector<std::optional<double>>& places) {
    // Keyed by distance, hence in the rising order that FareRule wants for its bands. The stops
    // are those of the first cell seen at that distance, kept for the conflict text.
    std::map<double, std::pair<int, std::pair<int, int>>> fares;  // distance: the fare and its stops
    std::string conflict;
    bool tens = true;
    ForEachIssuedCell(route, [&](int k, int j, int from) {
        // The walk has no early end, so after a conflict the remaining cells are passed over and
        // the first conflict is the one reported.
        if (!conflict.empty() || from < 0) return;
        const int fare = route.Stop(k).Column(j);
        tens = tens && fare % 10 == 0;
        const double distance = std::abs(*places[size_t(k)] - *places[size_t(from)]);
        const auto [it, added] = fares.emplace(distance, std::pair{fare, std::pair{from, k}});
        if (added || it->second.first == fare) return;
        const auto [a, b] = it->second.second;
        conflict = "from " + zones[size_t(a)] + " to " + zones[size_t(b)] + " is " + Yen(it->second.first) +
                   ", but from " + zones[size_t(from)] + " to " + zones[size_t(k)] + ", " + Zones(distance) +
                   " as well, " + Yen(fare);
    });
    if (!conflict.empty()) return conflict;
    FareRule rule;
    rule.Basis = FareBasis::Zones;
    // Rounding up to tens would turn a fare of 175 into 180, so a single fare that is no multiple
    // of 10 turns the rounding off.
    rule.RoundTo = tens ? 10 : 1;
    // The scale starts with the fare of the shortest distance found, even when that distance is
    // not 0.
    if (!fares.empty()) rule.BaseFare = fares.begin()->second.first;
    int current = rule.BaseFare;
    // A band starts where the fare changes. Distances 0 to 3 at 200, 200, 250 and 300 yen give a
    // base fare of 200 and the bands 250 from 2 and 300 from 3.
    for (const auto& [distance, fare] : fares)
        if (fare.first != current) {
            rule.Bands.push_back({distance, fare.first});
            current = fare.first;
        }
    // FaresFromRule reads the positions from the route, so they go into a copy and the caller's
    // route stays as it is.
    RouteModel placed = route;
    for (int k = 0; k < placed.Count(); ++k)
        placed.SetPosition(k, places[size_t(k)]);
    const auto chart = FaresFromRule(placed, rule);
    // The rule counts only if filling from it gives the chart back cell for cell. If FaresFromRule
    // returns a string, filled is null and the refusal below is returned.
    if (const auto* filled = std::get_if<0>(&chart); filled && SameChart(route, *filled)) return rule;
    return std::string("the fares by zones travelled do not give the feed's chart");
}

std::string ScaleText(const FareRule& rule) {
    std::string text = Yen(rule.BaseFare) + " " + Zones(0);
    for (const FareBand& band : rule.Bands)
        text += ", " + Yen(band.Fare) + " for " + Zones(band.From);
    return text;
}

std::string PlacesText(const std::vector<std::string>& zones, const std::vector<std::optional<double>>& places) {
    std::string text;
    std::set<std::string> named;
    for (size_t k = 0; k < zones.size(); ++k)
        if (named.insert(zones[k]).second)
            text += (text.empty() ? "" : ", ") + zones[k] + " = " + std::to_string(std::lround(*places[k]));
    return text;
}

}  // namespace

ZoneRuleFit FitZoneRule(const RouteModel& route, const std::vector<std::string>& zones) {
    ZoneRuleFit fit;
    // One entry per stop from the start, so the caller can index by stop whichever way this
    // function returns.
    fit.Positions.assign(size_t(route.Count()), std::nullopt);
    if (route.Count() == 0) {
        fit.Description = "the trip has no stops";
        return fit;
    }
    // One fare wherever one boards and alights: a uniform fare, zones or not.
    std::set<int> fares;
    ForEachIssuedCell(route, [&](int k, int j, int) { fares.insert(route.Stop(k).Column(j)); });
    if (fares.size() == 1) {
        // Without bands or steps the rule needs no positions, so they stay empty here.
        FareRule rule;
        rule.BaseFare = *fares.begin();
        rule.RoundTo = rule.BaseFare % 10 == 0 ? 10 : 1;
        fit.Rule = rule;
        fit.Description = "one fare of " + Yen(rule.BaseFare) + " wherever one boards";
        return fit;
    }
    const auto missing = std::find(zones.begin(), zones.end(), std::string());
    if (zones.size() != size_t(route.Count()) || missing != zones.end()) {
        // The index of the first empty id or, when the list is merely too short, its length, which
        // is the first stop it does not reach.
        const size_t k = size_t(missing - zones.begin());
        fit.Description = k < size_t(route.Count())
                              ? "stop " + std::to_string(k + 1) + " (" + route.Stop(int(k)).Name + ") has no fare zone"
                              : "the stops have no fare zones";
        return fit;
    }
    const auto running = RunningPlaces(zones);
    std::vector<std::vector<std::optional<double>>> candidates;
    // The numbers in the ids come first because they keep gaps: Z1 and Z3 lie 2 apart by number
    // but 1 apart in running order.
    if (auto numbered = NumberedPlaces(zones); numbered && *numbered != running) candidates.push_back(*numbered);
    candidates.push_back(running);
    for (const auto& places : candidates) {
        auto rule = RuleAt(route, zones, places);
        if (auto* found = std::get_if<FareRule>(&rule)) {
            fit.Rule = *found;
            fit.Positions = places;
            fit.Description = "zones " + PlacesText(zones, places) + "; " + ScaleText(*found);
            return fit;
        }
        // A later candidate overwrites this, so the reason left after the loop is that of the
        // running order, whose places are kept as well.
        fit.Description = std::get<std::string>(rule);
    }
    fit.Positions = running;  // the zones' places are kept for a rule the user makes
    return fit;
}

GtfsRouteImport DocumentFromImport(const gtfs::ImportedRoute& imported, ReadingFile readings) {
    GtfsRouteImport result;
    result.Notes = imported.Notes;

    RouteDraft draft;
    std::vector<std::string> zones;
    for (size_t k = 0; k < imported.Stops.size(); ++k) {
        const gtfs::ImportedStop& stop = imported.Stops[k];
        draft.Stops.push_back({stop.BoardName, "", stop.TicketNo, std::nullopt});
        zones.push_back(stop.ZoneId);
        auto& row = draft.Fares.emplace_back();
        if (k < imported.Fares.size()) row.assign(imported.Fares[k].begin(), imported.Fares[k].end());
    }
    RouteDocument& document = result.Document;
    document = DocumentFromDraft(draft);
    // Set after the assignment above, which replaces the whole document.
    document.Tape = imported.Announcements();

    // Readings: the folder's entries win over the feed's.
    std::set<std::string> added;
    int kept = 0;
    for (const gtfs::ImportedStop& stop : imported.Stops) {
        // A name in added got its entry from this loop. Without this test, a second stop of that
        // name would find the entry and be counted as keeping one from the folder.
        if (stop.Reading.empty() || added.contains(stop.BoardName)) continue;
        if (readings.Find(stop.BoardName) >= 0) {
            ++kept;
            continue;
        }
        if (auto problem = readings.Set(stop.BoardName, stop.Reading))
            result.Notes.push_back("The reading " + stop.Reading + " of " + stop.BoardName +
                                   " is not taken: " + *problem);
        else
            added.insert(stop.BoardName);
    }
    document.Readings = std::move(readings);
    if (kept > 0)
        result.Notes.push_back(std::to_string(kept) +
                               (kept == 1 ? " stop keeps its reading" : " stops keep their readings") +
                               " from yomi.csv in place of the feed's");

    const ZoneRuleFit fit = FitZoneRule(document.Route, zones);
    // Done with or without a rule: when the zones do not fit, the stops still get their places in
    // running order.
    for (int k = 0; k < document.Route.Count(); ++k)
        document.Route.SetPosition(k, fit.Positions[size_t(k)]);
    document.Rule = fit.Rule;
    if (fit.Rule)
        result.Notes.push_back("The feed's fares became the route's fare rule (" + fit.Description +
                               "); Edit ▸ Fill from fare rule fills the chart from it again after the stops change");
    else
        result.Notes.push_back("The feed's fares do not fit a fare rule of zones travelled (" + fit.Description +
                               "): the route keeps the feed's fare chart as it is, with no fare rule");
    return result;
}

}  // namespace tenlio
