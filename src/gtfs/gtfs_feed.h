// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A GTFS-JP feed as the importer needs it: its agencies, routes, trips, stops, the stops' readings
// and the fares. stop_times.txt, by far the largest file, is never held whole: it is streamed, once
// for the stop patterns of the whole feed and once for the stops of one trip.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "gtfs/feed_error.h"
#include "gtfs/feed_files.h"

namespace tenlio::gtfs {

// Ids looked up by string_view, without building a string for each of millions of lines.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using TextIndex = std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>>;

struct Agency {
    std::string Id, Name;
};

struct Route {
    std::string Id, AgencyId, ShortName, LongName;
    // From routes_jp.txt when the feed has it: the first, a middle and the last stop as named there.
    std::string Origin, Via, Destination;
};

struct Trip {
    std::string Id, RouteId, Headsign;
};

struct Stop {
    std::string Id, Name, ZoneId, PlatformCode;
};

// A fare of fare_attributes.txt: its price in whole units of its currency, when it is one.
struct Fare {
    std::string Id;
    std::optional<int64_t> Price;  // nullopt: not a whole number
    std::string Currency;
    long Line = 0;
};

// A line of fare_rules.txt; an empty id matches anything.
struct FareRule {
    std::string FareId, RouteId, OriginId, DestinationId, ContainsId;
    long Line = 0;
};

// One distinct sequence of stops of a route, with the trips that run it.
struct StopPattern {
    std::string RouteId;
    std::string FirstTripId;      // the first of its trips in trips.txt
    std::string Headsign;         // of the first trip
    std::vector<uint32_t> Stops;  // indexes into Feed::Stops, in running order
    size_t TripCount = 0;
};

class Feed {
public:
    std::vector<Agency> Agencies;
    std::vector<Route> Routes;
    std::vector<Trip> Trips;
    std::vector<Stop> Stops;
    std::vector<Fare> Fares;
    std::vector<FareRule> FareRules;
    // Readings (ja-Hrkt) of the stops' names, by stop id and by the name itself.
    std::unordered_map<std::string, std::string> ReadingsByStop, ReadingsByName;
    // What is odd in the feed but does not stop it from being read, as "file: line N: ...".
    std::vector<std::string> Warnings;

    // Reads every file but stop_times.txt, which stays in `files` to be streamed.
    static std::variant<Feed, FeedProblem> Read(std::unique_ptr<FeedFiles> files);
    static std::variant<Feed, FeedProblem> Read(const std::string& path);

    // The stop patterns of every route, in the order of routes.txt and then of their first trips.
    // Streams stop_times.txt once (twice when a trip's lines are not together).
    std::variant<std::vector<StopPattern>, FeedProblem> Patterns();
    // The stops of one trip in running order (indexes into Stops). Streams stop_times.txt once.
    std::variant<std::vector<uint32_t>, FeedProblem> TripStops(const std::string& tripId);

    const Trip* FindTrip(const std::string& id) const;
    const Route* FindRoute(const std::string& id) const;
    // The reading of a stop's name: by its id first, then by its name; empty when there is none.
    std::string ReadingOf(const Stop& stop) const;

private:
    std::unique_ptr<FeedFiles> files_;
    TextIndex stopIndex_, tripIndex_, routeIndex_;
};

}  // namespace tenlio::gtfs
