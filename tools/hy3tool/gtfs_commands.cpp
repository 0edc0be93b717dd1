// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs_commands.h"

#include <map>
#include <optional>
#include <ostream>

#include "gtfs/gtfs_feed.h"
#include "gtfs/route_folder.h"
#include "gtfs/route_import.h"
#include "hy3tool.h"

namespace tenlio {
namespace {

// RunGtfsCommand picks the subcommand, and List or Import does the work in the same order: split
// the words, read the feed, compute, print. Results go to the output stream; warnings, notes and
// errors go to the error stream, so a listing can be piped on. A bad command line returns
// kToolUsage, while trouble with the feed or with writing returns kToolFailed. The helpers print
// their own error and return nothing, so their callers only have to choose the code.
constexpr const char* kGtfsUsage = R"(Usage: hy3tool gtfs list FEED
       hy3tool gtfs import FEED --trip TRIP_ID --route N -o FOLDER [--force]
A GTFS-JP feed (a .zip archive or a folder) to route data.

  list     Print the stop patterns of every route, one line per distinct sequence of stops:
           the first trip's id, the route id, the headsign, the number of stops, the first and
           the last stop and the number of trips, tab-separated under a header line.
  import   Write the trip TRIP_ID as route N into FOLDER: N.hy3, Ntp.csv and the stops'
           readings added to FOLDER/yomi.csv. An existing N.hy3 or Ntp.csv is replaced only
           with --force. What the import changed or could not find goes to standard error.

The conventions: docs/gtfs-jp.md.
)";

// The words after "gtfs SUBCOMMAND": files, options with a value, and flags.
struct GtfsLine {
    std::vector<std::string> Files;
    // Keyed by the long name, so a value given with -o is found under --output. An option given
    // twice keeps the last value.
    std::map<std::string, std::string> Options;
    bool Force = false;
};

// Splits the words for both subcommands alike, so each of them has to check for itself which
// options it needs or refuses.
std::optional<GtfsLine> SplitLine(const std::vector<std::string>& args, std::ostream& err) {
    static const std::map<std::string, std::string> kNames{
        {"--trip", "--trip"}, {"--route", "--route"}, {"-o", "--output"}, {"--output", "--output"}};
    GtfsLine line;
    // The words at 0 and 1 are "gtfs" and the subcommand.
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--force") {
            line.Force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            const auto name = kNames.find(arg);
            // An option as the last word has no value left to take, so it is refused before the
            // read of args[i + 1] below.
            if (name == kNames.end() || i + 1 == args.size()) {
                err << "hy3tool: gtfs " << args[1] << ": "
                    << (name == kNames.end() ? "unknown option " + arg : arg + " needs a value")
                    << "; see hy3tool gtfs --help\n";
                return std::nullopt;
            }
            // The next word is taken as the value whatever it looks like, so a trip id may begin
            // with a dash. A lone "-" counts as a file.
            line.Options[name->second] = args[++i];
        } else {
            line.Files.push_back(arg);
        }
    }
    if (line.Files.size() != 1) {
        err << "hy3tool: gtfs " << args[1] << ": name one feed; see hy3tool gtfs --help\n";
        return std::nullopt;
    }
    return line;
}

std::optional<gtfs::Feed> ReadFeed(const std::string& path, std::ostream& err) {
    auto read = gtfs::Feed::Read(path);
    if (auto* problem = std::get_if<gtfs::FeedProblem>(&read)) {
        err << "hy3tool: " << path << ": " << problem->Describe() << "\n";
        return std::nullopt;
    }
    // The feed is moved out of the local variant, as a whole feed is costly to copy.
    return std::move(std::get<gtfs::Feed>(read));
}

// A field of the list on one line and in one column.
std::string OneCell(std::string text) {
    // A tab or line break inside a name would shift the columns or break the row, so each becomes
    // a space.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

void PrintWarnings(const gtfs::Feed& feed, std::ostream& err) {
    for (const std::string& warning : feed.Warnings)
        err << "hy3tool: warning: " << warning << "\n";
}

int List(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto line = SplitLine(args, err);
    if (!line) return kToolUsage;
    if (!line->Options.empty() || line->Force) {
        err << "hy3tool: gtfs list takes no options\n";
        return kToolUsage;
    }
    auto feed = ReadFeed(line->Files[0], err);
    if (!feed) return kToolFailed;
    auto patterns = feed->Patterns();
    // Printed before the result is checked, so the warnings are seen even when the patterns fail.
    PrintWarnings(*feed, err);
    if (auto* problem = std::get_if<gtfs::FeedProblem>(&patterns)) {
        err << "hy3tool: " << line->Files[0] << ": " << problem->Describe() << "\n";
        return kToolFailed;
    }
    std::map<std::string, std::string> agencies;
    // If an agency id comes twice, emplace keeps the first name.
    for (const gtfs::Agency& agency : feed->Agencies)
        agencies.emplace(agency.Id, agency.Name);
    out << "trip\troute\theadsign\tstops\tfirst\tlast\ttrips\n";
    std::string lastRoute;
    bool first = true;
    for (const gtfs::StopPattern& pattern : std::get<std::vector<gtfs::StopPattern>>(patterns)) {
        // A heading is written whenever the route id changes from the row before. The flag is
        // needed for the first row: lastRoute starts empty, and an empty route id would otherwise
        // get no heading.
        if (first || pattern.RouteId != lastRoute) {
            out << "# route " << OneCell(pattern.RouteId);
            if (const gtfs::Route* route = feed->FindRoute(pattern.RouteId)) {
                std::string name = route->ShortName;
                // Joins the two names with a space only when both are there: "12" and "Station
                // Line" give "12 Station Line".
                if (!route->LongName.empty()) name += (name.empty() ? "" : " ") + route->LongName;
                if (!name.empty()) out << ": " << OneCell(name);
                if (!route->Origin.empty() && !route->Destination.empty())
                    out << ", from " << OneCell(route->Origin)
                        << (route->Via.empty() ? "" : " via " + OneCell(route->Via)) << " to "
                        << OneCell(route->Destination);
                // A feed of one agency may leave agency_id out.
                auto agency = agencies.find(route->AgencyId);
                if (agency == agencies.end() && agencies.size() == 1) agency = agencies.begin();
                if (agency != agencies.end() && !agency->second.empty()) out << " (" << OneCell(agency->second) << ")";
            }
            out << "\n";
            lastRoute = pattern.RouteId;
            first = false;
        }
        // The pattern's stops are looked up in the feed's own list. front() and back() need a
        // pattern with at least one stop.
        out << OneCell(pattern.FirstTripId) << "\t" << OneCell(pattern.RouteId) << "\t" << OneCell(pattern.Headsign)
            << "\t" << pattern.Stops.size() << "\t" << OneCell(feed->Stops[pattern.Stops.front()].Name) << "\t"
            << OneCell(feed->Stops[pattern.Stops.back()].Name) << "\t" << pattern.TripCount << "\n";
    }
    return kToolOk;
}

int Import(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto line = SplitLine(args, err);
    if (!line) return kToolUsage;
    // All three are checked before the feed is read, and so is the route number below, so a
    // mistyped command fails at once. --force stays optional.
    for (const char* needed : {"--trip", "--route", "--output"}) {
        if (!line->Options.contains(needed)) {
            err << "hy3tool: gtfs import: " << needed << " is needed; see hy3tool gtfs --help\n";
            return kToolUsage;
        }
    }
    const std::string& routeNumber = line->Options.at("--route");
    if (!gtfs::RouteFileBase(routeNumber)) {
        err << "hy3tool: gtfs import: the route number must be 1 to 5 digits: " << routeNumber << "\n";
        return kToolUsage;
    }
    auto feed = ReadFeed(line->Files[0], err);
    if (!feed) return kToolFailed;
    auto imported = gtfs::ImportTrip(*feed, line->Options.at("--trip"));
    PrintWarnings(*feed, err);
    if (auto* problem = std::get_if<gtfs::FeedProblem>(&imported)) {
        err << "hy3tool: " << line->Files[0] << ": " << problem->Describe() << "\n";
        return kToolFailed;
    }
    const auto& route = std::get<gtfs::ImportedRoute>(imported);
    for (const std::string& note : route.Notes)
        err << "hy3tool: note: " << note << "\n";
    const auto written = gtfs::WriteRouteFolder(route, line->Options.at("--output"), routeNumber, line->Force);
    // Notes and written paths are printed before the error is looked at, so that a failure part of
    // the way still shows which files were written.
    for (const std::string& note : written.Notes)
        err << "hy3tool: note: " << note << "\n";
    for (const std::string& path : written.Written)
        out << "wrote " << path << "\n";
    if (written.Error) {
        err << "hy3tool: " << *written.Error << "\n";
        return kToolFailed;
    }
    out << "route " << routeNumber << ": " << route.Stops.size() << " stops, trip " << route.TripId << " of route "
        << route.RouteId << ", tickets 1 to " << route.Stops.back().TicketNo << "\n";
    return kToolOk;
}

}  // namespace

// Help that was asked for goes to the output and counts as success; a missing or unknown
// subcommand gets the same text on the error stream, with the usage code.
int RunGtfsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string sub = args.size() > 1 ? args[1] : "";
    if (sub == "--help" || sub == "-h" || sub == "help") {
        out << kGtfsUsage;
        return kToolOk;
    }
    if (sub == "list") return List(args, out, err);
    if (sub == "import") return Import(args, out, err);
    err << kGtfsUsage;
    return kToolUsage;
}

}  // namespace tenlio
