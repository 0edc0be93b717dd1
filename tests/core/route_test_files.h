// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Route files for tests, written into a temporary folder.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "core/route_file.h"
#include "support/cp932.h"

namespace tenlio::testing {

// Stop k of a test route: name "停留所k", ticket number k, column j holding 100 * k + j.
inline RouteRecord TestRecord(int k) {
    RouteRecord r;
    r.NameBytes = *EncodeCp932("停留所" + std::to_string(k));
    r.TicketNo = static_cast<int16_t>(k);
    for (int j = 1; j <= kRouteColumns; ++j)
        r.Cols[static_cast<size_t>(j - 1)] = static_cast<int16_t>(100 * k + j);
    return r;
}

inline std::vector<RouteRecord> TestRecords(int count) {
    std::vector<RouteRecord> records;
    for (int k = 1; k <= count; ++k)
        records.push_back(TestRecord(k));
    return records;
}

using tenlio::TempFolder;

// The bytes of a file whose count field says `count`, followed by `records`.
inline std::string FileWithCount(int16_t count, const std::vector<RouteRecord>& records) {
    std::string bytes = SerializeRouteFile(records);
    bytes[0] = static_cast<char>(static_cast<uint16_t>(count) & 0xFF);
    bytes[1] = static_cast<char>(static_cast<uint16_t>(count) >> 8);
    return bytes;
}

// A route file of `count` records whose names are `nameBytes` NUL bytes and whose other fields
// are 0, written sparse: only the length fields take room on the disk.
inline std::string SparseRouteFile(const TempFolder& folder, const std::string& name, int16_t count,
                                   uint16_t nameBytes) {
    const std::string path = folder / name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const size_t record = 2 + size_t{nameBytes} + 2 + 2 * kRouteColumns;
    const unsigned char countBytes[2] = {static_cast<unsigned char>(count & 0xFF),
                                         static_cast<unsigned char>(static_cast<uint16_t>(count) >> 8)};
    const unsigned char lengthBytes[2] = {static_cast<unsigned char>(nameBytes & 0xFF),
                                          static_cast<unsigned char>(nameBytes >> 8)};
    bool written = ::pwrite(fd, countBytes, 2, 0) == 2;
    for (int k = 0; k < count; ++k)
        written = written && ::pwrite(fd, lengthBytes, 2, off_t(2 + size_t(k) * record)) == 2;
    written = written && ::ftruncate(fd, off_t(2 + size_t(count) * record)) == 0;
    ::close(fd);
    return written ? path : std::string();
}

// The bytes this process has read from files so far (rchar of /proc/self/io).
inline uint64_t BytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

}  // namespace tenlio::testing
