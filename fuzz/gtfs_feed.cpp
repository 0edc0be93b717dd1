// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A GTFS-JP feed: a zip archive (an input starting with "PK"), or the files of a feed one after
// another, separated by NUL bytes. A feed is read or refused with the file it names; the stop
// patterns of a feed read are listed and the first one imported, giving a route the board can
// hold: at most 301 stops, ticket numbers 1 to 60 that never go down, names with a code page 932
// form, and broadcast data that can be written.
#include "gtfs/gtfs_feed.h"
#include "fuzz_support.h"
#include "gtfs/route_import.h"
#include "sound/broadcast_writer.h"
#include "support/cp932.h"

using namespace tenlio;
using namespace tenlio::gtfs;

namespace {

constexpr const char* kFiles[] = {"agency.txt",     "routes.txt",       "trips.txt",           "stops.txt",
                                  "stop_times.txt", "translations.txt", "fare_attributes.txt", "fare_rules.txt"};

void CheckProblem(const FeedProblem& problem) {
    fuzz::Check(!problem.Message.empty(), "a refusal says why");
    fuzz::Check(problem.Line >= 0, "a refusal's line counts from 1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    std::unique_ptr<FeedFiles> files;
    if (bytes.starts_with("PK")) {
        try {
            files = ZipFeedFiles(bytes);
        } catch (const FeedError& error) {
            CheckProblem(error.Problem());
            return 0;
        }
    } else {
        std::map<std::string, std::string> parts;
        std::string_view rest = bytes;
        for (const char* name : kFiles) {
            const size_t end = rest.find('\0');
            parts[name] = std::string(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        files = MemoryFeedFiles(std::move(parts));
    }
    auto read = Feed::Read(std::move(files));
    if (const auto* problem = std::get_if<FeedProblem>(&read)) {
        CheckProblem(*problem);
        return 0;
    }
    Feed& feed = std::get<Feed>(read);
    auto patterns = feed.Patterns();
    if (const auto* problem = std::get_if<FeedProblem>(&patterns)) {
        CheckProblem(*problem);
        return 0;
    }
    const auto& list = std::get<std::vector<StopPattern>>(patterns);
    if (list.empty()) return 0;
    for (const StopPattern& pattern : list)
        fuzz::Check(!pattern.Stops.empty() && pattern.TripCount > 0, "a pattern has stops and trips");
    auto imported = ImportTrip(feed, list.front().FirstTripId);
    if (const auto* problem = std::get_if<FeedProblem>(&imported)) {
        CheckProblem(*problem);
        fuzz::Check(list.front().Stops.size() > kMaxImportedStops, "only a trip too long for a route is refused");
        return 0;
    }
    const ImportedRoute& route = std::get<ImportedRoute>(imported);
    fuzz::Check(route.Stops.size() == list.front().Stops.size(), "the route has the stops of its pattern");
    int16_t last = 1;
    for (const ImportedStop& stop : route.Stops) {
        fuzz::Check(stop.TicketNo >= last && stop.TicketNo <= 60, "ticket numbers 1 to 60 that never go down");
        last = stop.TicketNo;
        fuzz::Check(EncodeCp932(stop.BoardName).has_value() && !stop.BoardName.empty(),
                    "a board name has a code page 932 form");
    }
    fuzz::Check(route.Stops.front().TicketNo == 1, "the first stop issues ticket 1");
    fuzz::Check(SerializeBroadcastData(route.Announcements()).has_value(), "the announcements can be written");
    return 0;
}
