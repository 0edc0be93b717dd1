// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a feed, wherever they lie: a .zip archive, a folder, or bytes in memory. Each file is
// read as a stream, a chunk at a time, so a large file never has to fit in memory.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tenlio::gtfs {

// One file of the feed, read from its start.
class FeedFileStream {
public:
    virtual ~FeedFileStream() = default;
    // Reads up to `size` bytes into `buffer`; 0 at the end. Throws FeedError when the bytes cannot
    // be read (a damaged archive entry, an input/output error).
    virtual size_t Read(char* buffer, size_t size) = 0;
};

class FeedFiles {
public:
    virtual ~FeedFiles() = default;
    // The file of that name ("stops.txt"), or nullptr when the feed has none. Names match without
    // regard to letter case; in an archive, a file in one folder inside it is found too.
    virtual std::unique_ptr<FeedFileStream> Open(std::string_view name) = 0;
    // Where the feed is, for messages.
    virtual std::string Where() const = 0;
};

// The feed at `path`: a folder, or a zip archive. Throws FeedError when it is neither or cannot be
// opened.
std::unique_ptr<FeedFiles> OpenFeedFiles(const std::string& path);

// A zip archive held in memory (the bytes must outlive the files).
std::unique_ptr<FeedFiles> ZipFeedFiles(std::string_view archive, std::string where = "archive");

// Files given as bytes by name, for tests and the fuzz target.
std::unique_ptr<FeedFiles> MemoryFeedFiles(std::map<std::string, std::string> files);

}  // namespace tenlio::gtfs
