#include "route_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#include "support/cp932.h"
#include "support/file_names.h"

namespace tenlio {
namespace {

constexpr size_t kColumnBytes = 2 * kRouteColumns;

int16_t ReadInt16(std::string_view bytes, size_t at) {
    auto lo = static_cast<uint8_t>(bytes[at]);
    auto hi = static_cast<uint8_t>(bytes[at + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void AppendInt16(std::string& out, int16_t value) {
    auto v = static_cast<uint16_t>(value);
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

Failure CutOff(const std::string& what) {
    return Failure{kErrPastEndOfFile, "ファイルが途中で切れています（" + what + "）。"};
}

// Walks the records of a route file, calling visit(k, record) for k = 1 to the count; the record's
// name is left empty and its bytes are given apart, so a caller that only counts copies nothing.
template <typename Visit>
std::optional<Failure> WalkRecords(std::string_view bytes, Visit visit) {
    if (bytes.size() < 2) return CutOff("レコード数");
    const int16_t count = ReadInt16(bytes, 0);
    size_t at = 2;
    RouteRecord record;
    for (int k = 1; k <= count; ++k) {
        auto cutOff = [k] { return CutOff(std::to_string(k) + " 件目のレコード"); };
        if (bytes.size() - at < 2) return cutOff();
        auto length = static_cast<uint16_t>(ReadInt16(bytes, at));
        at += 2;
        if (bytes.size() - at < size_t{length} + 2 + kColumnBytes) return cutOff();
        const std::string_view name = bytes.substr(at, length);
        at += length;
        record.TicketNo = ReadInt16(bytes, at);
        at += 2;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(record.Cols.data(), bytes.data() + at, kColumnBytes);
            at += kColumnBytes;
        } else {
            for (size_t i = 0; i < record.Cols.size(); ++i, at += 2) record.Cols[i] = ReadInt16(bytes, at);
        }
        if (auto failure = visit(k, name, record)) return failure;
    }
    return std::nullopt;
}

}  // namespace

std::variant<RouteFileContents, Failure> ParseRouteFile(std::string_view bytes) {
    RouteFileContents contents;
    auto failure = WalkRecords(bytes, [&](int, std::string_view name, const RouteRecord& r) {
        contents.Records.push_back(r);
        contents.Records.back().NameBytes.assign(name);
        return std::optional<Failure>();
    });
    if (failure) return *failure;
    contents.Count = ReadInt16(bytes, 0);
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
        for (int16_t c : r.Cols) AppendInt16(out, c);
    }
    return out;
}

RouteReadResult ReadRouteFile(const std::string& path, RouteState& state, RouteTable& table) {
    if (!FileExists(path)) return {RouteReadOutcome::Missing, {}};

    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return {RouteReadOutcome::Failed, MakeFailure(kErrPermissionDenied)};
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return {RouteReadOutcome::Failed, MakeFailure(kErrDeviceIo)};
    file.close();

    if (bytes.size() < 2) return {RouteReadOutcome::Failed, std::get<Failure>(ParseRouteFile(bytes))};
    const int16_t count = ReadInt16(bytes, 0);
    state.DataCount = count;
    if (count == 0) return {RouteReadOutcome::NoRecords, {}};
    if (count - 1 < state.SectionNo) return {RouteReadOutcome::SectionTooLarge, {}};
    state.DataIndex = static_cast<int16_t>(state.SectionNo - 1);

    // The whole file is checked before the table is touched, so a damaged file leaves it as it was.
    auto noop = [](int, std::string_view, const RouteRecord&) { return std::optional<Failure>(); };
    if (auto failure = WalkRecords(bytes, noop)) return {RouteReadOutcome::Failed, *failure};

    // Rows 1 to N are replaced, the rest emptied: the table ends as if cleared and then filled.
    auto store = [&](int k, std::string_view name, const RouteRecord& r) {
        return SetRouteRow(table, k, DecodeCp932Lenient(name), r.TicketNo, r.Cols);
    };
    auto failure = WalkRecords(bytes, store);
    for (int row = std::max<int>(count, 0) + 1; row <= kRouteRows; ++row) ClearRouteRow(table, row);
    if (failure) return {RouteReadOutcome::Failed, *failure};
    return {RouteReadOutcome::Loaded, {}};
}

const char* OutcomeName(RouteReadOutcome outcome) {
    switch (outcome) {
        case RouteReadOutcome::Loaded: return "Loaded";
        case RouteReadOutcome::Missing: return "Missing";
        case RouteReadOutcome::NoRecords: return "NoRecords";
        case RouteReadOutcome::SectionTooLarge: return "SectionTooLarge";
        case RouteReadOutcome::Failed: return "Failed";
    }
    return "Failed";
}

}  // namespace tenlio
