#include "route_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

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

}  // namespace

std::variant<RouteFileContents, Failure> ParseRouteFile(std::string_view bytes) {
    RouteFileContents contents;
    if (bytes.size() < 2) return CutOff("レコード数");
    contents.Count = ReadInt16(bytes, 0);
    size_t at = 2;
    for (int k = 1; k <= contents.Count; ++k) {
        const std::string where = std::to_string(k) + " 件目のレコード";
        if (bytes.size() - at < 2) return CutOff(where);
        auto length = static_cast<uint16_t>(ReadInt16(bytes, at));
        at += 2;
        if (bytes.size() - at < size_t{length} + 2 + kColumnBytes) return CutOff(where);
        RouteRecord record;
        record.NameBytes.assign(bytes.substr(at, length));
        at += length;
        record.TicketNo = ReadInt16(bytes, at);
        at += 2;
        for (size_t i = 0; i < record.Cols.size(); ++i, at += 2) record.Cols[i] = ReadInt16(bytes, at);
        contents.Records.push_back(std::move(record));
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
        for (int16_t c : r.Cols) AppendInt16(out, c);
    }
    return out;
}

RouteReadResult ReadRouteFile(const std::string& path, RouteState& state, RouteTable& table) {
    if (!FileExists(path)) return {RouteReadOutcome::Missing, {}};

    std::ifstream file(path, std::ios::binary);
    if (!file) return {RouteReadOutcome::Failed, MakeFailure(kErrPermissionDenied)};
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return {RouteReadOutcome::Failed, MakeFailure(kErrDeviceIo)};
    file.close();

    if (bytes.size() < 2) return {RouteReadOutcome::Failed, std::get<Failure>(ParseRouteFile(bytes))};
    const int16_t count = ReadInt16(bytes, 0);
    state.DataCount = count;
    if (count == 0) return {RouteReadOutcome::NoRecords, {}};
    if (count - 1 < state.SectionNo) return {RouteReadOutcome::SectionTooLarge, {}};
    state.DataIndex = static_cast<int16_t>(state.SectionNo - 1);

    // All records are read before the table is touched, so a damaged file leaves it as it was.
    auto parsed = ParseRouteFile(bytes);
    if (auto* failure = std::get_if<Failure>(&parsed)) return {RouteReadOutcome::Failed, *failure};
    const auto& records = std::get<RouteFileContents>(parsed).Records;

    ClearRouteTable(table);
    for (size_t i = 0; i < records.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const RouteRecord& r = records[i];
        std::optional<Failure> failure = SetRouteCell(table, row, kFieldStopName, DecodeCp932Lenient(r.NameBytes));
        if (!failure) failure = SetRouteCell(table, row, kFieldTicketNo, int32_t{r.TicketNo});
        for (int j = kFieldFirstColumn; !failure && j <= kFieldLastColumn; ++j)
            failure = SetRouteCell(table, row, j, int32_t{r.Cols[static_cast<size_t>(j - kFieldFirstColumn)]});
        if (failure) return {RouteReadOutcome::Failed, *failure};
    }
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
