// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "route_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "support/file_io.h"
#include "support/file_names.h"
#include "support/file_reader.h"
#include "support/little_endian.h"

namespace tenlio {
namespace {

constexpr size_t kColumnBytes = 2 * kRouteColumns;

int16_t ReadInt16(std::string_view bytes, size_t at) { return ReadLittleEndian<int16_t>(bytes, at); }

void AppendInt16(std::string& out, int16_t value) { AppendLittleEndian(out, value); }

Failure CutOff(const std::string& what) {
    return Failure{kErrPastEndOfFile, "ファイルが途中で切れています（" + what + "）。"};
}

// The records of a file of `size` bytes, the first `keep` of them read whole; of the others only
// the length fields are read, to find that they are all there. `fetch(at, n, ahead)` gives n bytes
// at offset at, or nothing when they cannot be read; `ahead` when the bytes after them are wanted
// next.
template <class Fetch>
std::variant<RouteFileContents, Failure> ParseRecords(Fetch fetch, uint64_t size, size_t keep) {
    const auto countBytes = fetch(0, 2, keep > 0);
    if (size < 2 || !countBytes) return CutOff("レコード数");
    RouteFileContents contents;
    contents.Count = ReadInt16(*countBytes, 0);
    // No more than the count announces, the table keeps, or the file has room for.
    const uint64_t room = (size - 2) / (4 + kColumnBytes);
    contents.Records.reserve(size_t(std::min<uint64_t>({uint64_t(std::max<int16_t>(contents.Count, 0)), keep, room})));
    uint64_t at = 2;
    for (int k = 1; k <= contents.Count; ++k) {
        auto cutOff = [k] { return CutOff(std::to_string(k) + " 件目のレコード"); };
        const bool kept = contents.Records.size() < keep;
        const auto lengthBytes = size - at >= 2 ? fetch(at, 2, kept) : std::nullopt;
        if (!lengthBytes) return cutOff();
        const auto length = static_cast<uint16_t>(ReadInt16(*lengthBytes, 0));
        at += 2;
        const size_t rest = size_t{length} + 2 + kColumnBytes;
        if (size - at < rest) return cutOff();
        if (kept) {
            const auto bytes = fetch(at, rest, true);
            if (!bytes) return cutOff();
            RouteRecord& record = contents.Records.emplace_back();
            record.NameBytes.assign(bytes->substr(0, length));
            record.TicketNo = ReadInt16(*bytes, length);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(record.Cols.data(), bytes->data() + length + 2, kColumnBytes);
            } else {
                for (size_t i = 0; i < record.Cols.size(); ++i)
                    record.Cols[i] = ReadInt16(*bytes, length + 2 + 2 * i);
            }
        }
        at += rest;
    }
    return contents;
}

}  // namespace

std::variant<RouteFileContents, Failure> ParseRouteFile(std::string_view bytes, size_t keep) {
    const auto fetch = [bytes](uint64_t at, size_t n, bool) -> std::optional<std::string_view> {
        return bytes.substr(size_t(at), n);
    };
    return ParseRecords(fetch, bytes.size(), keep);
}

std::string SerializeRouteFile(const std::vector<RouteRecord>& records) {
    std::string out;
    out.reserve(2 + records.size() * (4 + kColumnBytes + 16));
    AppendInt16(out, static_cast<int16_t>(records.size()));
    for (const RouteRecord& r : records) {
        AppendInt16(out, static_cast<int16_t>(static_cast<uint16_t>(r.NameBytes.size())));
        out += r.NameBytes;
        AppendInt16(out, r.TicketNo);
        for (int16_t c : r.Cols)
            AppendInt16(out, c);
    }
    return out;
}

RouteFileRead ReadRouteFile(const std::string& path) {
    RouteFileRead read;
    if (!FileExists(path)) return read;
    read.Exists = true;

    FileReader file(path);
    if (!file.IsOpen()) {
        // A folder, a device or a named pipe in the route's place is no route file.
        const bool ordinary = file.Error() != EISDIR && file.Error() != kNotOrdinaryFile;
        read.Records = MakeFailure(ordinary ? kErrPermissionDenied : kErrPathFileAccess);
        return read;
    }
    // Only what the table takes is read: a file may hold 32767 records of 64 KB names. The
    // records that are kept are read in large pieces, of the others just the length fields.
    const auto fetch = [&file](uint64_t at, size_t n, bool ahead) { return file.Read(at, n, ahead); };
    if (const auto count = fetch(0, 2, true)) read.Count = ReadInt16(*count, 0);
    std::variant<RouteFileContents, Failure> parsed =
        ParseRecords(fetch, file.RegularFileSize().value_or(0), kRouteRows);
    if (file.Failed()) parsed = MakeFailure(kErrDeviceIo);

    if (auto* contents = std::get_if<RouteFileContents>(&parsed)) {
        read.Records = std::move(contents->Records);
    } else {
        read.Records = std::get<Failure>(std::move(parsed));
    }
    return read;
}

}  // namespace tenlio
