// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the feed tests share: feeds held in memory, the small feed of feed/ and zip archives made
// from folders.
#pragma once

#include <zip.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "gtfs/gtfs_feed.h"

namespace tenlio::gtfs {

inline Feed ReadOrFail(std::variant<Feed, FeedProblem> read) {
    if (auto* problem = std::get_if<FeedProblem>(&read)) throw std::runtime_error(problem->Describe());
    return std::move(std::get<Feed>(read));
}

inline Feed MemoryFeed(std::map<std::string, std::string> files) {
    return ReadOrFail(Feed::Read(MemoryFeedFiles(std::move(files))));
}

inline Feed TestFeed() { return ReadOrFail(Feed::Read(TENLIO_TEST_FEED)); }

// Zips every file of `folder` into `archive`, each under `prefix`, compressed by `method`.
inline void ZipFolder(const std::string& folder, const std::string& archive, const std::string& prefix = "",
                      zip_int32_t method = ZIP_CM_DEFAULT) {
    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw std::runtime_error("zip_open");
    if (!prefix.empty()) zip_dir_add(zip, prefix.substr(0, prefix.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        zip_source_t* source = zip_source_file(zip, entry.path().c_str(), 0, -1);
        const std::string name = prefix + entry.path().filename().string();
        const zip_int64_t index = source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0 || zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), method, 0) != 0)
            throw std::runtime_error("zip add");
    }
    if (zip_close(zip) != 0) throw std::runtime_error("zip_close");
}

// The files a feed needs, with these stops and stop times; fares as given.
inline std::map<std::string, std::string> MinimalFeed(const std::string& stops, const std::string& stopTimes) {
    return {{"agency.txt", "agency_name,agency_url,agency_timezone\nA,https://a.example/,Asia/Tokyo\n"},
            {"routes.txt", "route_id,route_short_name,route_type\nR,1,3\n"},
            {"trips.txt", "route_id,service_id,trip_id\nR,S,T1\nR,S,T2\n"},
            {"stops.txt", stops},
            {"stop_times.txt", stopTimes}};
}

}  // namespace tenlio::gtfs
