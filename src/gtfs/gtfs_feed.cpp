// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/gtfs_feed.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>

#include "gtfs/csv_table.h"

namespace tenlio::gtfs {
namespace {

// Loads the tables of a feed into one Feed and works out stop sequences from stop_times.txt on
// request. Read fills the vectors together with the indexes that map each id to its position, then
// hands the files to the feed, so that Patterns and TripStops can open stop_times.txt later. Both
// of those go through StreamStopTimes, which swaps ids for positions, and through InRunningOrder,
// which sorts one trip. Trips, Stops and Routes must therefore keep their order once Read has
// returned. A FeedError thrown on the way comes out of the public calls as a FeedProblem.
constexpr const char* kReadingLanguage = "ja-Hrkt";
// Warnings of one kind after which the rest are only counted.
constexpr size_t kWarningsShown = 20;

// UINT32_MAX stands for an id that is not in the index. Read stops before a stop or a trip could
// be given that position, so the marker cannot be mistaken for one of them.
uint32_t Find(const TextIndex& index, std::string_view key) {
    const auto it = index.find(key);
    return it == index.end() ? UINT32_MAX : it->second;
}

// The whole text must be digits and fit in 32 bits: "12" is 12, while "", " 12", "12a", "-1" and
// "4294967296" give nullopt. from_chars stops at the first character it cannot use, which is why
// its end is compared with the end of the text.
std::optional<uint32_t> WholeNumber(std::string_view text) {
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "210", "210.0" and "210.00" are 210; "2.50" is no whole number.
std::optional<int64_t> WholePrice(std::string_view text) {
    // Only zeros may follow the dot, so "210." passes as 210 too, its fraction being empty. ".0"
    // leaves nothing before the dot and is refused below. A minus sign is let through here; the
    // range check in FareRules is what rejects a negative price.
    const auto dot = text.find('.');
    if (dot != std::string_view::npos) {
        const std::string_view fraction = text.substr(dot + 1);
        if (fraction.find_first_not_of('0') != std::string_view::npos) return std::nullopt;
        text = text.substr(0, dot);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Warnings of one kind: the first few in full, then a count.
class WarningList {
public:
    WarningList(std::vector<std::string>& out, std::string kind) : out_(out), kind_(std::move(kind)) {}
    // The count can only be written once no more warnings can come, so it is left to the
    // destructor: 25 warnings give 20 lines and then "5 more ... not listed". A list must go out
    // of scope before its vector is read or moved.
    ~WarningList() {
        if (count_ > kWarningsShown)
            out_.push_back(std::to_string(count_ - kWarningsShown) + " more " + kind_ + " not listed");
    }
    // The line number is taken from the table as it stands, so a warning has to be added before
    // the next call of Next.
    void Add(const CsvTable& table, const std::string& message) {
        if (++count_ <= kWarningsShown)
            out_.push_back(table.Name() + ": line " + std::to_string(table.Line()) + ": " + message);
    }

private:
    // Held by reference, so the vector must outlive the list, whose destructor may still append to
    // it.
    std::vector<std::string>& out_;
    std::string kind_;
    size_t count_ = 0;
};

// A stop time as the stream hands it on.
struct StopTime {
    // Trip and Stop are positions in Feed::Trips and Feed::Stops, not ids. Sequence is the number
    // as the file has it; it may leave gaps and need not rise from line to line.
    uint32_t Trip, Sequence, Stop;
};

}  // namespace

std::variant<Feed, FeedProblem> Feed::Read(const std::string& path) {
    try {
        // A FeedError can reach the catch below only from OpenFeedFiles, since the other Read
        // returns its own as a FeedProblem.
        return Read(OpenFeedFiles(path));
    } catch (const FeedError& error) {
        return error.Problem();
    }
}

// The order of the blocks matters: agency_jp.txt comes before agency.txt, which looks up its
// names, and routes.txt before routes_jp.txt and trips.txt, which look up its ids. The feed is
// returned only when all blocks got through; after a FeedError the half-filled one is dropped.
std::variant<Feed, FeedProblem> Feed::Read(std::unique_ptr<FeedFiles> files) {
    try {
        Feed feed;
        std::unordered_map<std::string, std::string> officialNames;
        if (auto table = OpenTable(*files, "agency_jp.txt")) {
            const int id = table->Column("agency_id"), name = table->Column("agency_official_name");
            // Lines with an empty official name are passed over, so that the agency keeps its
            // agency_name. When an id comes more than once, its last non-empty name counts.
            while (table->Next())
                if (!table->Field(name).empty()) officialNames[std::string(table->Field(id))] = table->Field(name);
        }
        {
            CsvTable table = RequiredTable(*files, "agency.txt");
            const int id = table.Column("agency_id"), name = table.RequiredColumn("agency_name");
            while (table.Next()) {
                Agency agency{std::string(table.Field(id)), std::string(table.Field(name))};
                if (auto official = officialNames.find(agency.Id); official != officialNames.end())
                    agency.Name = official->second;
                feed.Agencies.push_back(std::move(agency));
            }
        }
        {
            CsvTable table = RequiredTable(*files, "routes.txt");
            const int id = table.RequiredColumn("route_id"), agency = table.Column("agency_id"),
                      shortName = table.Column("route_short_name"), longName = table.Column("route_long_name");
            while (table.Next()) {
                Route route{std::string(table.Field(id)),
                            std::string(table.Field(agency)),
                            std::string(table.Field(shortName)),
                            std::string(table.Field(longName)),
                            {},
                            {},
                            {}};
                if (route.Id.empty()) table.Fail("a route without a route_id");
                // The size before push_back is the position the route is about to get, so this
                // insert and the push_back below belong together. emplace inserts nothing when the
                // id is already there, which is how a duplicate shows.
                if (!feed.routeIndex_.emplace(route.Id, feed.Routes.size()).second)
                    table.Fail("route " + route.Id + " is defined twice");
                feed.Routes.push_back(std::move(route));
            }
        }
        if (auto table = OpenTable(*files, "routes_jp.txt")) {
            const int id = table->RequiredColumn("route_id"), origin = table->Column("origin_stop"),
                      via = table->Column("via_stop"), destination = table->Column("destination_stop");
            while (table->Next()) {
                const uint32_t route = Find(feed.routeIndex_, table->Field(id));
                // A line for a route that routes.txt lacks is dropped without a warning. If a
                // route has several lines, the last one sets all three names.
                if (route == UINT32_MAX) continue;
                feed.Routes[route].Origin = table->Field(origin);
                feed.Routes[route].Via = table->Field(via);
                feed.Routes[route].Destination = table->Field(destination);
            }
        }
        {
            CsvTable table = RequiredTable(*files, "stops.txt");
            const int id = table.RequiredColumn("stop_id"), name = table.Column("stop_name"),
                      zone = table.Column("zone_id"), platform = table.Column("platform_code");
            while (table.Next()) {
                Stop stop{std::string(table.Field(id)), std::string(table.Field(name)), std::string(table.Field(zone)),
                          std::string(table.Field(platform))};
                if (stop.Id.empty()) table.Fail("a stop without a stop_id");
                if (!feed.stopIndex_.emplace(stop.Id, feed.Stops.size()).second)
                    table.Fail("stop " + stop.Id + " is defined twice");
                // Keeps UINT32_MAX free as the "not found" value of Find; the highest position a
                // stop can get is UINT32_MAX - 2.
                if (feed.Stops.size() >= UINT32_MAX - 1) table.Fail("too many stops");
                feed.Stops.push_back(std::move(stop));
            }
        }
        {
            CsvTable table = RequiredTable(*files, "trips.txt");
            const int route = table.RequiredColumn("route_id"), id = table.RequiredColumn("trip_id"),
                      headsign = table.Column("trip_headsign");
            // Declared inside the block so that its closing count is in feed.Warnings before the
            // next table adds its own warnings.
            WarningList unknown(feed.Warnings, "trips of unknown routes");
            while (table.Next()) {
                Trip trip{std::string(table.Field(id)), std::string(table.Field(route)),
                          std::string(table.Field(headsign))};
                if (trip.Id.empty()) table.Fail("a trip without a trip_id");
                if (!feed.tripIndex_.emplace(trip.Id, feed.Trips.size()).second)
                    table.Fail("trip " + trip.Id + " is defined twice");
                // Such a trip is warned of but kept. It can still be looked up and imported, and
                // Patterns puts its patterns after those of the known routes.
                if (!feed.routeIndex_.contains(trip.RouteId))
                    unknown.Add(table, "trip " + trip.Id + " runs route " + trip.RouteId + ", which routes.txt lacks");
                if (feed.Trips.size() >= UINT32_MAX - 1) table.Fail("too many trips");
                feed.Trips.push_back(std::move(trip));
            }
        }
        if (auto table = OpenTable(*files, "translations.txt")) {
            const int transId = table->Column("trans_id"), lang = table->Column("lang"),
                      tableName = table->Column("table_name"), fieldName = table->Column("field_name"),
                      language = table->Column("language"), recordId = table->Column("record_id"),
                      fieldValue = table->Column("field_value"), translation = table->RequiredColumn("translation");
            // The columns decide which layout is read. A table with both trans_id and lang is read
            // as the older one, even if it has the newer columns as well. In either layout emplace
            // keeps the first reading given for a key and ignores later ones.
            if (transId >= 0 && lang >= 0) {
                // The older layout: a translation of a text wherever it is used.
                while (table->Next())
                    if (table->Field(lang) == kReadingLanguage)
                        feed.ReadingsByName.emplace(table->Field(transId), table->Field(translation));
            } else if (tableName >= 0 && fieldName >= 0 && language >= 0) {
                while (table->Next()) {
                    if (table->Field(tableName) != "stops" || table->Field(fieldName) != "stop_name" ||
                        table->Field(language) != kReadingLanguage)
                        continue;
                    // A line with a record_id speaks of one stop, a line with only a field_value
                    // of every stop of that name. A line with neither is passed over.
                    if (!table->Field(recordId).empty())
                        feed.ReadingsByStop.emplace(table->Field(recordId), table->Field(translation));
                    else if (!table->Field(fieldValue).empty())
                        feed.ReadingsByName.emplace(table->Field(fieldValue), table->Field(translation));
                }
            } else {
                feed.Warnings.push_back(
                    "translations.txt: line 1: neither trans_id and lang nor table_name, field_name and language; "
                    "no readings taken");
            }
        } else {
            feed.Warnings.push_back("translations.txt: not in the feed; the stops have no readings");
        }
        if (auto table = OpenTable(*files, "fare_attributes.txt")) {
            const int id = table->RequiredColumn("fare_id"), price = table->RequiredColumn("price"),
                      currency = table->Column("currency_type");
            // A price such as "2.50" does not fail the feed. It is stored as nullopt, and
            // ImportTrip notes it only when a rule that applies to the imported route uses the
            // fare.
            while (table->Next())
                feed.Fares.push_back({std::string(table->Field(id)), WholePrice(table->Field(price)),
                                      std::string(table->Field(currency)), table->Line()});
        } else {
            feed.Warnings.push_back("fare_attributes.txt: not in the feed; every fare is left 0");
        }
        if (auto table = OpenTable(*files, "fare_rules.txt")) {
            const int id = table->RequiredColumn("fare_id"), route = table->Column("route_id"),
                      origin = table->Column("origin_id"), destination = table->Column("destination_id"),
                      contains = table->Column("contains_id");
            while (table->Next())
                feed.FareRules.push_back({std::string(table->Field(id)), std::string(table->Field(route)),
                                          std::string(table->Field(origin)), std::string(table->Field(destination)),
                                          std::string(table->Field(contains)), table->Line()});
        }
        // The tables above are opened through files, so ownership may move only after the last of
        // them.
        feed.files_ = std::move(files);
        return feed;
    } catch (const FeedError& error) {
        return error.Problem();
    }
}

// The pointer leads into Trips and is valid only as long as that vector is not changed. An unknown
// id gives nullptr.
const Trip* Feed::FindTrip(const std::string& id) const {
    const uint32_t i = Find(tripIndex_, id);
    return i == UINT32_MAX ? nullptr : &Trips[i];
}

const Route* Feed::FindRoute(const std::string& id) const {
    const uint32_t i = Find(routeIndex_, id);
    return i == UINT32_MAX ? nullptr : &Routes[i];
}

std::string Feed::ReadingOf(const Stop& stop) const {
    // An entry under the stop's id is returned even when its reading is empty, and then hides one
    // stored under the name.
    if (auto it = ReadingsByStop.find(stop.Id); it != ReadingsByStop.end()) return it->second;
    if (auto it = ReadingsByName.find(stop.Name); it != ReadingsByName.end()) return it->second;
    return {};
}

namespace {

// Streams stop_times.txt, handing on each line whose trip and stop the feed knows; the others are
// warned of once per stream.
void StreamStopTimes(FeedFiles& files, const TextIndex& tripIndex, const TextIndex& stopIndex,
                     std::vector<std::string>* warnings,
                     const std::function<bool(const StopTime&, const CsvTable&)>& each) {
    // Rows are resolved and handed on one at a time, so memory use depends on what the callback
    // keeps and not on the size of the file.
    CsvTable table = RequiredTable(files, "stop_times.txt");
    const int trip = table.RequiredColumn("trip_id"), stop = table.RequiredColumn("stop_id"),
              sequence = table.RequiredColumn("stop_sequence");
    // Warnings gather here and reach the caller only after the stream has ended. If the table
    // fails midway, the caller's list stays as it was.
    std::vector<std::string> ignored;
    {
        // The inner block ends the life of both lists, so that their closing counts are in ignored
        // before it is copied out below.
        WarningList unknownTrips(ignored, "lines of unknown trips"), unknownStops(ignored, "lines of unknown stops");
        // Remembers the trip of the line before, so a run of lines of one trip costs a single
        // lookup. The starting pair, an empty id with UINT32_MAX, is a correct answer as well,
        // because Read refuses trips without an id.
        std::string lastTrip;
        uint32_t lastIndex = UINT32_MAX;
        while (table.Next()) {
            const std::string_view tripId = table.Field(trip);
            if (tripId != lastTrip) {
                const auto it = tripIndex.find(tripId);
                lastIndex = it == tripIndex.end() ? UINT32_MAX : it->second;
                lastTrip = tripId;
            }
            const auto seq = WholeNumber(table.Field(sequence));
            // Checked before the trip and the stop are, so a bad stop_sequence fails the stream
            // even on a line that would have been skipped.
            if (!seq) table.Fail("stop_sequence \"" + std::string(table.Field(sequence)) + "\" is not a whole number");
            if (lastIndex == UINT32_MAX) {
                unknownTrips.Add(table, "trip " + std::string(tripId) + " is not in trips.txt; line skipped");
                continue;
            }
            const auto stopIt = stopIndex.find(table.Field(stop));
            if (stopIt == stopIndex.end()) {
                unknownStops.Add(table,
                                 "stop " + std::string(table.Field(stop)) + " is not in stops.txt; line skipped");
                continue;
            }
            // A false from the callback ends the stream early; the warnings met up to then are
            // still handed on.
            if (!each(StopTime{lastIndex, *seq, stopIt->second}, table)) break;
        }
    }
    if (warnings) warnings->insert(warnings->end(), ignored.begin(), ignored.end());
}

// The stops of one trip in running order: its stop times sorted by stop_sequence, lines of the
// same sequence number kept in file order.
std::vector<uint32_t> InRunningOrder(std::vector<std::pair<uint32_t, uint32_t>>& run) {
    // Sorts the caller's run in place. Only the order of the numbers counts: (5, a), (1, b), (5,
    // c) becomes b, a, c, with a before c because the sort is stable.
    std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<uint32_t> stops;
    stops.reserve(run.size());
    for (const auto& [sequence, stop] : run)
        stops.push_back(stop);
    return stops;
}

}  // namespace

// Tries the cheap way first: collect the lines of one trip, and close that trip as soon as another
// begins. If a closed trip turns up again, its first part was counted as a whole trip, so all
// results are thrown away and a second stream holds everything in memory. A trip without a usable
// line in stop_times.txt gets no pattern.
std::variant<std::vector<StopPattern>, FeedProblem> Feed::Patterns() {
    try {
        std::vector<StopPattern> patterns;
        std::unordered_map<std::string, uint32_t> byKey;  // route and stops, as bytes
        // Also the record of which trips are closed: anything but UINT32_MAX means that finish has
        // run for the trip.
        std::vector<uint32_t> patternOfTrip(Trips.size(), UINT32_MAX);
        // Runs parallel to patterns: the position in Trips of the earliest trip of each pattern.
        // Both must grow and be cleared together.
        std::vector<uint32_t> firstTripOf;
        // Closes one trip: sorts its stops, finds or makes the pattern they belong to and counts
        // the trip there. It empties run for the next trip.
        auto finish = [&](uint32_t trip, std::vector<std::pair<uint32_t, uint32_t>>& run) {
            const std::vector<uint32_t> stops = InRunningOrder(run);
            run.clear();
            std::string key = Trips[trip].RouteId;
            // Marks where the route id ends and the raw bytes of the stop positions begin. The key
            // never leaves this call, so the byte order of the machine does not matter.
            key += '\0';
            key.append(reinterpret_cast<const char*>(stops.data()), stops.size() * sizeof(uint32_t));
            // patterns.size() is the position a new pattern will take. If the key is known,
            // emplace changes nothing and it->second is the position of the existing pattern.
            const auto [it, added] = byKey.emplace(std::move(key), patterns.size());
            if (added) {
                // The count starts at 0 because the increment below runs for new and known
                // patterns alike.
                patterns.push_back({Trips[trip].RouteId, Trips[trip].Id, Trips[trip].Headsign, stops, 0});
                firstTripOf.push_back(trip);
            }
            StopPattern& pattern = patterns[it->second];
            ++pattern.TripCount;
            // Trips are met in the order of stop_times.txt, but the first trip is meant by the
            // order of trips.txt. If trip 7 made the pattern and trip 3 follows, the id and the
            // headsign change to those of trip 3.
            if (trip < firstTripOf[it->second]) {
                firstTripOf[it->second] = trip;
                pattern.FirstTripId = Trips[trip].Id;
                pattern.Headsign = Trips[trip].Headsign;
            }
            patternOfTrip[trip] = it->second;
        };

        // Feeds keep a trip's lines together, so one trip at a time is held.
        bool together = true;
        uint32_t current = UINT32_MAX;
        std::vector<std::pair<uint32_t, uint32_t>> run;
        std::vector<std::string> warnings;
        StreamStopTimes(*files_, tripIndex_, stopIndex_, &warnings, [&](const StopTime& time, const CsvTable&) {
            if (time.Trip != current) {
                if (current != UINT32_MAX) finish(current, run);
                // The assignment yields false, so this both records that the trip came back and
                // ends the stream. Lines of trips A, B, A lead here at the second A.
                if (patternOfTrip[time.Trip] != UINT32_MAX) return together = false;
                current = time.Trip;
            }
            run.emplace_back(time.Sequence, time.Stop);
            return true;
        });
        if (together) {
            // No later trip follows to close the last one. The test covers a stream that handed on
            // no line at all.
            if (current != UINT32_MAX) finish(current, run);
        } else {
            // A trip's lines are spread over the file: hold every stop time, then sort.
            patterns.clear();
            // run needs no clearing here: the callback closed the current trip, and so emptied
            // run, before it met the returning one.
            byKey.clear();
            firstTripOf.clear();
            std::fill(patternOfTrip.begin(), patternOfTrip.end(), UINT32_MAX);
            std::vector<StopTime> times;
            // The second stream starts at the top and meets the same odd lines again; without this
            // they would be listed twice.
            warnings.clear();
            StreamStopTimes(*files_, tripIndex_, stopIndex_, &warnings, [&](const StopTime& time, const CsvTable&) {
                times.push_back(time);
                return true;
            });
            // Sorts by trip only. Being stable, it leaves the lines of a trip in file order, which
            // InRunningOrder relies on for equal sequence numbers.
            std::stable_sort(times.begin(), times.end(),
                             [](const StopTime& a, const StopTime& b) { return a.Trip < b.Trip; });
            // The inner loop moves i to the first line of the next trip, so each round takes one
            // whole trip.
            for (size_t i = 0; i < times.size();) {
                const uint32_t trip = times[i].Trip;
                for (; i < times.size() && times[i].Trip == trip; ++i)
                    run.emplace_back(times[i].Sequence, times[i].Stop);
                finish(trip, run);
            }
        }
        // Reached only when the streaming succeeded. Every further call of Patterns adds its
        // warnings again.
        Warnings.insert(Warnings.end(), warnings.begin(), warnings.end());

        // In the order of routes.txt, then of the trips.
        std::vector<size_t> order(patterns.size());
        // Positions are sorted instead of the patterns themselves, because firstTripOf has to keep
        // matching patterns while the comparison reads both.
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // A route missing from routes.txt ranks as UINT32_MAX and so goes to the end.
        auto routeRank = [&](const StopPattern& p) { return Find(routeIndex_, p.RouteId); };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const uint32_t ra = routeRank(patterns[a]), rb = routeRank(patterns[b]);
            return ra != rb ? ra < rb : firstTripOf[a] < firstTripOf[b];
        });
        std::vector<StopPattern> sorted;
        sorted.reserve(patterns.size());
        // Moving is left until the sort is over, since the comparison needs the RouteId of each
        // pattern.
        for (const size_t i : order)
            sorted.push_back(std::move(patterns[i]));
        return sorted;
    } catch (const FeedError& error) {
        return error.Problem();
    }
}

std::variant<std::vector<uint32_t>, FeedProblem> Feed::TripStops(const std::string& tripId) {
    const uint32_t trip = Find(tripIndex_, tripId);
    if (trip == UINT32_MAX) return FeedProblem{"trips.txt", 0, "there is no trip " + tripId};
    try {
        std::vector<std::pair<uint32_t, uint32_t>> run;
        // The callback does not stop after the trip's first run of lines, so a trip spread over
        // the file is still found whole. Each call appends the warnings of its stream to Warnings.
        StreamStopTimes(*files_, tripIndex_, stopIndex_, &Warnings, [&](const StopTime& time, const CsvTable& table) {
            if (time.Trip != trip) return true;
            // Bounds the memory one trip can take: 100000 stop times are accepted, the next one
            // fails the table.
            if (run.size() >= 100000) table.Fail("trip " + tripId + " has more than 100000 stop times");
            run.emplace_back(time.Sequence, time.Stop);
            return true;
        });
        if (run.empty()) return FeedProblem{"stop_times.txt", 0, "trip " + tripId + " has no stop times"};
        return InRunningOrder(run);
    } catch (const FeedError& error) {
        return error.Problem();
    }
}

}  // namespace tenlio::gtfs
