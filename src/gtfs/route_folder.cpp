// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/route_folder.h"

#include <cstring>
#include <filesystem>
#include <set>

#include "sound/broadcast_writer.h"
#include "sound/reading_dictionary.h"
#include "support/cp932.h"
#include "support/file_io.h"
#include "support/file_names.h"

namespace tenlio::gtfs {
namespace {

// Puts an imported route on disk as a route file, a broadcast data file and additions to the
// reading dictionary. WriteRouteFolder does its checks on the number, the folder, existing files
// and the broadcast text first, then writes the files one after another and stops at the first
// error. NewDictionaryLines only works out what to append, and the caller writes the old content
// and the new lines back together. The result lists what was written up to that point.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The entries the folder's dictionary lacks, as lines in the file's encoding.
std::string NewDictionaryLines(const ImportedRoute& route, const std::string& existing, bool utf8,
                               std::vector<std::string>& notes) {
    std::set<std::string> written;
    // emplace keeps the first entry when the dictionary has several for one name, and that is the
    // reading a note compares with.
    std::map<std::string, std::string> known;
    for (const ReadingEntry& entry : ParseReadingDictionary(existing).Entries)
        known.emplace(entry.Written, entry.Reading);
    std::string lines;
    for (const ImportedStop& stop : route.Stops) {
        // The empty reading is tested first, so a stop without one does not use up its name: a
        // later stop with the same board name can still supply the reading. After that each name
        // is handled once.
        if (stop.Reading.empty() || !written.insert(stop.BoardName).second) continue;
        if (const auto it = known.find(stop.BoardName); it != known.end()) {
            if (it->second != stop.Reading)
                notes.push_back("yomi.csv: " + stop.BoardName + " keeps its reading " + it->second +
                                " (the feed says " + stop.Reading + ")");
            continue;
        }
        // A comma in the name would otherwise end the first field too early.
        const bool quote = stop.BoardName.find(',') != std::string::npos;
        const std::string line = (quote ? "\"" + stop.BoardName + "\"" : stop.BoardName) + "," + stop.Reading + "\r\n";
        lines += utf8 ? line : EncodeCp932Lenient(line);
    }
    return lines;
}

std::string Failed(const std::string& path, int error) { return "cannot write " + path + ": " + std::strerror(error); }

}  // namespace

std::optional<std::string> RouteFileBase(const std::string& routeNumber) {
    // The length counts before leading zeros are dropped, so "000123" is refused although its
    // number has three digits.
    if (routeNumber.size() > 5 || routeNumber.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const size_t first = routeNumber.find_first_not_of('0');
    return first == std::string::npos ? "0" : routeNumber.substr(first);
}

RouteFolderResult WriteRouteFolder(const ImportedRoute& route, const std::string& folder,
                                   const std::string& routeNumber, bool replace) {
    RouteFolderResult result;
    const auto base = RouteFileBase(routeNumber);
    if (!base) {
        result.Error = "the route number must be 1 to 5 digits: " + routeNumber;
        return result;
    }
    std::error_code made;
    if (!folder.empty()) std::filesystem::create_directories(folder, made);
    // A folder that is already there is no error for create_directories, so only a real failure
    // ends here.
    if (made) {
        result.Error = "cannot make the folder " + folder + ": " + made.message();
        return result;
    }
    const std::string routePath = ResolveFileName(folder, *base + ".hy3");
    const std::string tapePath = ResolveFileName(folder, *base + "tp.csv");
    // Both names are checked before either file is written, so a refusal leaves the two as they
    // were.
    for (const std::string& path : {routePath, tapePath}) {
        if (!replace && FileExists(path)) {
            result.Error = path + " exists; it is replaced only when asked to";
            return result;
        }
    }
    // Built before the route file is written, so that a name it cannot hold does not leave a new
    // route file beside old broadcast data.
    const auto tape = SerializeBroadcastData(route.Announcements());
    if (!tape) {
        result.Error = "a stop name cannot be written into the broadcast data";
        return result;
    }
    if (auto error = ReplaceFileAtomically(routePath, SerializeRouteFile(route.Records()))) {
        result.Error = Failed(routePath, *error);
        return result;
    }
    result.Written.push_back(routePath);
    if (auto error = ReplaceFileAtomically(tapePath, *tape)) {
        result.Error = Failed(tapePath, *error);
        return result;
    }
    result.Written.push_back(tapePath);

    const std::string dictionaryPath = ResolveFileName(folder, kReadingDictionaryName);
    std::string dictionary;
    if (FileExists(dictionaryPath)) {
        auto bytes = ReadWholeFile(dictionaryPath, kMaxReadingDictionaryBytes);
        // Going on with an empty dictionary would replace the user's entries with the new lines
        // alone.
        if (!bytes) {
            result.Error = dictionaryPath + " cannot be read; no readings added";
            return result;
        }
        dictionary = std::move(*bytes);
    }
    // A missing or empty dictionary has no mark, so a new one is written in code page 932.
    const bool utf8 = dictionary.starts_with(kByteOrderMark);
    const std::string lines = NewDictionaryLines(route, dictionary, utf8, result.Notes);
    if (lines.empty()) return result;
    // Without a line break the first new entry would run into the last old one: "A,a" and "B,b"
    // would become "A,aB,b".
    if (!dictionary.empty() && dictionary.back() != '\n') dictionary += "\r\n";
    if (auto error = ReplaceFileAtomically(dictionaryPath, dictionary + lines)) {
        result.Error = Failed(dictionaryPath, *error);
        return result;
    }
    result.Written.push_back(dictionaryPath);
    return result;
}

}  // namespace tenlio::gtfs
