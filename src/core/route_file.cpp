#include "route_file.h"

#include <bit>
#include <cstring>

#include "support/file_io.h"
#include "support/file_names.h"
#include "support/little_endian.h"

namespace tenlio {
namespace {

constexpr size_t kColumnBytes = 2 * kRouteColumns;

int16_t ReadInt16(std::string_view bytes, size_t at) { return ReadLittleEndian<int16_t>(bytes, at); }

void AppendInt16(std::string& out, int16_t value) { AppendLittleEndian(out, value); }

Failure CutOff(const std::string& what) {
    return Failure{kErrPastEndOfFile, "ファイルが途中で切れています（" + what + "）。"};
}

}  // namespace

std::variant<RouteFileContents, Failure> ParseRouteFile(std::string_view bytes) {
    if (bytes.size() < 2) return CutOff("レコード数");
    RouteFileContents contents;
    contents.Count = ReadInt16(bytes, 0);
    size_t at = 2;
    for (int k = 1; k <= contents.Count; ++k) {
        auto cutOff = [k] { return CutOff(std::to_string(k) + " 件目のレコード"); };
        if (bytes.size() - at < 2) return cutOff();
        auto length = static_cast<uint16_t>(ReadInt16(bytes, at));
        at += 2;
        if (bytes.size() - at < size_t{length} + 2 + kColumnBytes) return cutOff();
        RouteRecord& record = contents.Records.emplace_back();
        record.NameBytes.assign(bytes.substr(at, length));
        at += length;
        record.TicketNo = ReadInt16(bytes, at);
        at += 2;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(record.Cols.data(), bytes.data() + at, kColumnBytes);
            at += kColumnBytes;
        } else {
            for (size_t i = 0; i < record.Cols.size(); ++i, at += 2)
                record.Cols[i] = ReadInt16(bytes, at);
        }
    }
    return contents;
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

    FileReadError why;
    const std::optional<std::string> bytes = ReadWholeFile(path, &why);
    if (!bytes) {
        read.Records = MakeFailure(why.Opened ? kErrDeviceIo : kErrPermissionDenied);
        return read;
    }

    if (bytes->size() >= 2) read.Count = ReadInt16(*bytes, 0);
    auto parsed = ParseRouteFile(*bytes);
    if (auto* contents = std::get_if<RouteFileContents>(&parsed))
        read.Records = std::move(contents->Records);
    else
        read.Records = std::get<Failure>(std::move(parsed));
    return read;
}

}  // namespace tenlio
