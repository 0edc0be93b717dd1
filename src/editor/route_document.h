// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything the editor keeps of one route: its stops and fare chart, its announcements, the
// reading dictionary of its broadcast-data folder and its fare rule; and the route's files in the
// folders, read and written through the formats' own readers and writers. A save writes only the
// files whose contents changed, each replaced in one step. No Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "editor/fare_rule.h"
#include "editor/route_model.h"
#include "sound/broadcast_file.h"
#include "sound/broadcast_writer.h"
#include "sound/reading_dictionary.h"

namespace tenlio {

// The reading dictionary (yomi.csv) as its lines, so that entries change without losing the
// file's comments or the lines the voice skips.
class ReadingFile {
public:
    struct Line {
        std::string Bytes;                  // as in the file, without the line end
        std::optional<ReadingEntry> Entry;  // none for a comment, a blank or a bad line
        std::string Problem;                // why a bad line is skipped
        bool operator==(const Line&) const = default;
    };

    static ReadingFile Parse(std::string_view bytes);
    std::string Bytes() const;

    bool Utf8() const { return utf8_; }
    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<ReadingEntry> Entries() const;
    // The line of the entry for this written form; -1 when there is none.
    int Find(std::string_view written) const;
    // Gives the written form this reading: the entry's line changes, or a line is added. An
    // empty reading removes the entry. The reason when the entry cannot be written.
    std::optional<std::string> Set(const std::string& written, const std::string& reading);
    // Changes the entry on line `line`; the reason when it cannot be written.
    std::optional<std::string> SetLine(int line, const ReadingEntry& entry);
    void RemoveLine(int line);

    bool operator==(const ReadingFile&) const = default;

private:
    bool utf8_ = false;
    std::vector<Line> lines_;
};

struct RouteDocument {
    RouteModel Route;
    std::vector<TapeEntry> Tape;  // in tape order
    ReadingFile Readings;
    std::optional<FareRule> Rule;
    bool operator==(const RouteDocument&) const = default;
};

// A new route from a draft: the stops with their ticket numbers (0 in the draft: the next
// number), the fares, and each reading given as a reading dictionary entry.
RouteDocument DocumentFromDraft(const RouteDraft& draft);

// The fare-data folder and the folder of the broadcast data and yomi.csv ("" : the same).
struct RouteFolders {
    std::string Fares;
    std::string Broadcast;
    const std::string& BroadcastFolder() const { return Broadcast.empty() ? Fares : Broadcast; }
};

std::string RouteFileName(int route);  // "12.hy3"
std::string TapeFileName(int route);   // "12tp.csv"
std::string RuleFileName(int route);   // "12fare.txt"

// A file that cannot be read or written: which, and why (with the line or record).
struct FileFault {
    std::string Path;
    std::string Message;
};
std::string Describe(const FileFault& fault);

// A route of a folder as the list of routes shows it.
struct RouteListing {
    int Route = 0;
    std::string Path;
    int Stops = 0;
    std::string First, Last;
    std::string Problem;  // why it cannot be opened; empty when it can
};
// The routes of the fare-data folder ("N.hy3"), in route number order.
std::vector<RouteListing> ListRoutes(const std::string& folder);

// One route's files: what was read from them (or last written), to tell what a save must write.
class RouteFiles {
public:
    RouteFiles(RouteFolders folders, int route) : folders_(std::move(folders)), route_(route) {}

    // Reads the route. The reading dictionary alone is read for a route with no route file
    // yet, which reads as a route of no stops.
    std::variant<RouteDocument, FileFault> Load();
    // Writes each file whose contents differ from what is on disk as far as this knows: the
    // route file, the broadcast data (when there are entries or a file was there), the fare rule
    // (when there is one) and the reading dictionary. What it wrote counts as on disk even when a
    // later file fails.
    std::optional<FileFault> Save(const RouteDocument& document);
    // True when a save would write something.
    bool Differs(const RouteDocument& document) const;
    // The same folders under another route number: none of its files counts as on disk but
    // the reading dictionary, which the routes of the folder share.
    RouteFiles As(int route) const;

    int Route() const { return route_; }
    const RouteFolders& Folders() const { return folders_; }
    std::string RoutePath() const;
    std::string TapePath() const;
    std::string RulePath() const;
    std::string ReadingsPath() const;
    bool RouteFileExists() const { return onDisk_.RouteFile; }

private:
    struct OnDisk {
        bool RouteFile = false, TapeFile = false, RuleFile = false, ReadingsFile = false;
        RouteDocument Document;
        std::vector<std::pair<std::string, double>> Positions;  // as the rule file holds them
    };
    struct Writes {
        bool Route = false, Tape = false, Readings = false, Rule = false;
    };
    Writes Needed(const RouteDocument& document) const;
    RouteFolders folders_;
    int route_;
    OnDisk onDisk_;
};

// The route CSV of hy3tool: reading it replaces the stops; writing it needs every name in code
// page 932.
std::variant<RouteModel, std::string> ImportRouteCsv(std::string_view csv);
std::optional<std::string> ExportRouteCsv(const RouteModel& route, std::string* problem);

}  // namespace tenlio
