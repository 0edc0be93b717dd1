// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/route_import.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>

#include "gtfs/board_names.h"
#include "support/cp932.h"

namespace tenlio::gtfs {
namespace {

// Turns one trip of a feed into a route with board names, readings, ticket numbers and fares.
// ImportTrip builds the stop list, asks FareRules for the price of each ride between two stops,
// lets TicketNumbers group the stops by those prices and then folds the full matrix into one row
// per stop with one cell per ticket number. What makes the trip unusable is returned as a
// FeedProblem, while doubts about single stops or fares become Notes. Records and Announcements
// are later derived from the finished route alone.
constexpr size_t kPairsListed = 10;

// The rules of fare_rules.txt that apply to one route, with their prices. Lines of one fare with
// the same route, origin and destination that name zones it contains make one rule: a ride must
// pass through every one of those zones.
class FareRules {
public:
    FareRules(const Feed& feed, const std::string& routeId, std::vector<std::string>& notes) {
        // Points into feed.Fares, which is enough because the map does not outlive the
        // constructor. If a fare id is defined twice, the first one counts.
        std::unordered_map<std::string, const Fare*> fares;
        for (const Fare& fare : feed.Fares)
            fares.emplace(fare.Id, &fare);
        // Leads from fare, route, origin and destination to the position in rules_ of the rule
        // that collects their contained zones.
        std::map<std::tuple<std::string, std::string, std::string, std::string>, size_t> containing;
        std::set<std::string> unusable;
        for (const FareRule& line : feed.FareRules) {
            // A line without a route applies to every route and stays; one that names another
            // route is dropped before its fare is even looked at.
            if (!line.RouteId.empty() && line.RouteId != routeId) continue;
            const auto fare = fares.find(line.FareId);
            std::string why;
            if (fare == fares.end())
                why = "fare " + line.FareId + " is not in fare_attributes.txt";
            else if (!fare->second->Price)
                why = "the price of fare " + line.FareId + " is not a whole number";
            else if (*fare->second->Price < 0 || *fare->second->Price > INT16_MAX)
                why = "the price of fare " + line.FareId + " is outside 0 to 32767";
            if (!why.empty()) {
                // One note per fare, at the first line that uses it, however many rules follow.
                if (unusable.insert(line.FareId).second)
                    notes.push_back("fare_rules.txt: line " + std::to_string(line.Line) + ": " + why +
                                    "; its rules are not used");
                continue;
            }
            // The cast loses nothing, as prices outside 0 to 32767 were turned away above.
            Rule rule{static_cast<int16_t>(*fare->second->Price),
                      !line.RouteId.empty(),
                      line.OriginId,
                      line.DestinationId,
                      {}};
            if (!line.ContainsId.empty()) {
                const auto key = std::make_tuple(line.FareId, line.RouteId, line.OriginId, line.DestinationId);
                // Two lines of one fare from A to C that contain B1 and B2 become one rule asking
                // for both. Kept apart, each would match a ride that passes through only one of
                // them.
                if (const auto it = containing.find(key); it != containing.end()) {
                    rules_[it->second].Contains.push_back(line.ContainsId);
                    continue;
                }
                containing.emplace(key, rules_.size());
                rule.Contains.push_back(line.ContainsId);
            }
            rules_.push_back(std::move(rule));
        }
        // Filled only now that rules_ is complete. It stores positions, so rules_ must not change
        // afterwards.
        for (size_t i = 0; i < rules_.size(); ++i)
            byEnds_[{rules_[i].Origin, rules_[i].Destination}].push_back(i);
    }

    // The fare of a ride from zone `origin` to zone `destination` through `zones`. Of the rules
    // that match, one naming the route wins over one that does not, then one naming more of
    // origin, destination and contained zones, then the lowest price.
    std::optional<int16_t> Price(const std::string& origin, const std::string& destination,
                                 const std::set<std::string>& zones) const {
        const Rule* best = nullptr;
        // The 8 for the route outweighs everything else together, which comes to at most 2 + 2 + 1
        // = 5. Thus a rule with only a route (8) beats one with origin, destination and contained
        // zones but no route (5). Contained zones add 1 however many they are, so they only decide
        // between rules that name equally many ends.
        auto rank = [](const Rule& r) {
            return (r.ForRoute ? 8 : 0) + (r.Origin.empty() ? 0 : 2) + (r.Destination.empty() ? 0 : 2) +
                   (r.Contains.empty() ? 0 : 1);
        };
        // A rule without an origin or a destination matches any; a stop without a zone matches
        // only such rules.
        std::vector<std::string> froms{origin}, tos{destination};
        // The empty string is the key of rules that leave this end open. It is added only if the
        // zone is not empty itself, or the same rules would be gone through twice.
        if (!origin.empty()) froms.emplace_back();
        if (!destination.empty()) tos.emplace_back();
        for (const std::string& from : froms) {
            for (const std::string& to : tos) {
                const auto it = byEnds_.find({from, to});
                if (it == byEnds_.end()) continue;
                for (const size_t i : it->second) {
                    const Rule& rule = rules_[i];
                    // A rule without contained zones passes, since all_of is true for an empty
                    // range.
                    if (!std::all_of(rule.Contains.begin(), rule.Contains.end(),
                                     [&](const std::string& zone) { return zones.contains(zone); }))
                        continue;
                    if (!best || rank(rule) > rank(*best) || (rank(rule) == rank(*best) && rule.Price < best->Price))
                        best = &rule;
                }
            }
        }
        if (!best) return std::nullopt;
        return best->Price;
    }

private:
    struct Rule {
        int16_t Price = 0;
        bool ForRoute = false;
        std::string Origin, Destination;
        std::vector<std::string> Contains;
    };
    std::vector<Rule> rules_;
    // Key is the pair of origin and destination zone as written, with an empty string for an open
    // end; the values are positions in rules_.
    std::map<std::pair<std::string, std::string>, std::vector<size_t>> byEnds_;
};

// The ticket number of each stop. Up to 60 stops each issue the next number. Past 60, stops
// that follow one another and ride to every later stop for the same fares (stops of one zone)
// share a number; should that still leave more than 60, the stops from the 60th number on all
// issue 60.
std::vector<int16_t> TicketNumbers(const std::vector<std::vector<int16_t>>& fare, std::vector<std::string>& notes,
                                   const std::vector<ImportedStop>& stops) {
    const size_t n = fare.size();
    std::vector<int16_t> tickets(n);
    if (n <= kFareCells) {
        for (size_t i = 0; i < n; ++i)
            tickets[i] = static_cast<int16_t>(i + 1);
        return tickets;
    }
    size_t first = 0;  // the first stop of the current number
    int16_t number = 1;
    tickets[0] = 1;
    for (size_t j = 1; j < n; ++j) {
        // Compares stop j with the first stop of the current number, over all rides that end at j
        // or later. If the first stop has 100 and 200 for the stops j and j + 1, and j itself has
        // the same, j shares the number. With 180 instead of 200 it gets the next one.
        bool same = fare[first][j] == fare[j][j];
        for (size_t k = j + 1; same && k < n; ++k)
            same = fare[first][k] == fare[j][k];
        if (!same) {
            first = j;
            ++number;
        }
        tickets[j] = number;
    }
    if (number > kFareCells) {
        // Numbers rise by at most one from stop to stop, so once they pass the limit the limit
        // itself is sure to be found.
        const auto sixtieth =
            static_cast<size_t>(std::find(tickets.begin(), tickets.end(), kFareCells) - tickets.begin());
        // If 64 numbers were needed, the stops with 61 to 64 fall back to 60. Their fares then
        // follow the first stop of number 60, because ImportTrip takes a number's fares from the
        // first stop that issues it.
        for (size_t j = sixtieth; j < n; ++j)
            tickets[j] = kFareCells;
        notes.push_back("the trip needs " + std::to_string(number) +
                        " ticket numbers; the board has 60: the stops from " + stops[sixtieth].BoardName + " (stop " +
                        std::to_string(sixtieth + 1) + ") on all issue ticket 60, whose fares are those from " +
                        stops[sixtieth].BoardName);
    } else {
        notes.push_back("the trip has " + std::to_string(n) +
                        " stops; stops of the same fares to every later stop share a "
                        "ticket number, " +
                        std::to_string(number) + " numbers in all");
    }
    return tickets;
}

}  // namespace

std::variant<ImportedRoute, FeedProblem> ImportTrip(Feed& feed, const std::string& tripId) {
    // The pointer stays good across TripStops, which may add to Warnings but leaves Trips alone.
    const Trip* trip = feed.FindTrip(tripId);
    if (!trip) return FeedProblem{"trips.txt", 0, "there is no trip " + tripId};
    auto stopsOrProblem = feed.TripStops(tripId);
    if (auto* problem = std::get_if<FeedProblem>(&stopsOrProblem)) return *problem;
    const auto& order = std::get<std::vector<uint32_t>>(stopsOrProblem);
    if (order.size() > kMaxImportedStops)
        return FeedProblem{"stop_times.txt", 0,
                           "trip " + tripId + " has " + std::to_string(order.size()) +
                               " stops; a route holds at most " + std::to_string(kMaxImportedStops)};

    ImportedRoute route;
    route.RouteId = trip->RouteId;
    route.TripId = trip->Id;
    route.Headsign = trip->Headsign;
    // A trip may call at one stop several times; its missing reading is noted just once.
    std::set<std::string> readingNoted;
    for (const uint32_t index : order) {
        const Stop& stop = feed.Stops[index];
        const BoardName board = MakeBoardName(stop.Name, stop.PlatformCode);
        ImportedStop imported{stop.Id, stop.Name, board.Name, {}, stop.ZoneId, 0};
        for (const std::string& change : board.Mapped)
            route.Notes.push_back("stop " + stop.Id + " " + stop.Name + ": no code page 932 form: " + change);
        if (board.Name.empty()) {
            imported.BoardName = "〓";
            route.Notes.push_back("stop " + stop.Id + ": the name is empty; written as 〓");
        }
        const std::string reading = feed.ReadingOf(stop);
        // An empty result leaves the stop without a reading, and the dictionary then gets no line
        // from it. The note tells a reading the feed lacks from one that was turned down.
        imported.Reading = DictionaryReading(reading);
        if (imported.Reading.empty() && readingNoted.insert(stop.Id).second)
            route.Notes.push_back("stop " + stop.Id + " " + board.Name + ": " +
                                  (reading.empty() ? std::string("no reading in translations.txt")
                                                   : "the reading \"" + reading + "\" is not kana; not taken"));
        route.Stops.push_back(std::move(imported));
    }

    // The fare of every ride j -> k (k >= j) of the trip, 0 where no rule applies.
    const size_t n = route.Stops.size();
    const FareRules rules(feed, route.RouteId, route.Notes);
    // Only the half with k >= j is filled, as a ride cannot end before it begins.
    std::vector<std::vector<int16_t>> fare(n, std::vector<int16_t>(n, 0));
    std::vector<std::string> missing;
    size_t missingCount = 0;
    std::set<std::pair<std::string, std::string>> zonePairs;
    for (size_t j = 0; j < n; ++j) {
        // Starts afresh for each boarding stop and grows with k. For stops in zones A, B and C,
        // Price sees {A}, then {A, B}, then {A, B, C}. The zone of the stop just reached has to go
        // in before Price is asked.
        std::set<std::string> zones;
        for (size_t k = j; k < n; ++k) {
            const ImportedStop& from = route.Stops[j];
            const ImportedStop& to = route.Stops[k];
            if (!to.ZoneId.empty()) zones.insert(to.ZoneId);
            const auto price = rules.Price(from.ZoneId, to.ZoneId, zones);
            if (price) {
                fare[j][k] = *price;
                // The fare from a stop to itself goes into the matrix but not into ZoneFares, nor
                // is it reported when missing. For a pair of zones the price of the first ride
                // found is listed, even if a later ride between them costs something else.
                if (k > j && zonePairs.insert({from.ZoneId, to.ZoneId}).second)
                    route.ZoneFares.push_back({{from.ZoneId, to.ZoneId}, *price});
            } else if (k > j && ++missingCount <= kPairsListed) {
                missing.push_back(from.BoardName + " → " + to.BoardName);
            }
        }
    }
    if (missingCount > 0) {
        std::string list;
        for (const std::string& pair : missing)
            list += (list.empty() ? "" : ", ") + pair;
        // With 13 missing pairs the list holds the first 10 and ends in ", and 3 more".
        if (missingCount > kPairsListed) list += ", and " + std::to_string(missingCount - kPairsListed) + " more";
        route.Notes.push_back("no fare rule for " + std::to_string(missingCount) +
                              (missingCount == 1 ? " pair" : " pairs") + " of stops, left 0: " + list);
    }

    // n cannot be 0 here, because TripStops returns a problem for a trip without stop times.
    if (n < 2) route.Notes.push_back("the trip has one stop; a reset needs at least two");
    const std::vector<int16_t> tickets = TicketNumbers(fare, route.Notes, route.Stops);
    // Ticket numbers start at 1, so the vector has one place more than there are numbers and place
    // 0 stays unused. SIZE_MAX means that no stop has issued the number yet.
    std::vector<size_t> firstOfTicket(kFareCells + 1, SIZE_MAX);
    route.Fares.assign(n, {});
    for (size_t k = 0; k < n; ++k) {
        route.Stops[k].TicketNo = tickets[k];
        if (firstOfTicket[tickets[k]] == SIZE_MAX) firstOfTicket[tickets[k]] = k;
        // Fills the row shown at stop k: cell t - 1 is the fare from the first stop that issued
        // ticket t. With tickets 1, 1, 2 the third stop gets fare[0][2] and fare[2][2]. Numbers
        // above the stop's own are not written, since those tickets are issued only later.
        for (int t = 1; t <= tickets[k]; ++t)
            if (firstOfTicket[t] != SIZE_MAX) route.Fares[k][t - 1] = fare[firstOfTicket[t]][k];
    }
    return route;
}

std::vector<RouteRecord> ImportedRoute::Records() const {
    std::vector<RouteRecord> records;
    for (size_t k = 0; k < Stops.size(); ++k) {
        RouteRecord record;
        record.NameBytes = EncodeCp932Lenient(Stops[k].BoardName);
        record.TicketNo = Stops[k].TicketNo;
        // Relies on Fares having one row for each stop, as ImportTrip leaves it.
        std::copy(Fares[k].begin(), Fares[k].end(), record.Cols.begin());
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<TapeEntry> ImportedRoute::Announcements() const {
    std::vector<TapeEntry> entries;
    // Must come before back(), which may not be called on an empty vector.
    if (Stops.empty()) return entries;
    const std::string& terminus = Stops.back().BoardName;
    entries.push_back(
        {"ご乗車ありがとうございます。このバスは、" + terminus + "行きです。整理券をお取りください。", 0, 1});
    // Takes the stops between the first and the last, so the list ends up with one entry per stop.
    // For A, B, C it is the greeting naming C, then B as the next stop, then C as the terminus. A
    // trip of one stop has the greeting alone.
    for (size_t k = 1; k + 1 < Stops.size(); ++k)
        entries.push_back({"次は、" + Stops[k].BoardName + "。お降りの方は、お知らせください。", 1, 1});
    if (Stops.size() > 1)
        entries.push_back({"次は、終点、" + terminus + "です。お忘れ物のないよう、ご注意ください。", 1, 2});
    return entries;
}

}  // namespace tenlio::gtfs
