#include "sound/broadcast_file.h"

#include <charconv>

#include "sound/csv_fields.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

std::optional<int16_t> ParseFlag(std::string_view field) {
    field = TrimBlanks(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end || value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

std::optional<TapeEntry> ParseRecord(std::string_view line) {
    std::string_view rest;
    const auto text = TakeQuotableField(line, rest);
    if (!text) return std::nullopt;
    const auto comma = rest.find(',');
    if (comma == std::string_view::npos || rest.find(',', comma + 1) != std::string_view::npos) return std::nullopt;
    const auto step = ParseFlag(rest.substr(0, comma));
    const auto sound = ParseFlag(rest.substr(comma + 1));
    auto decoded = DecodeCp932(*text);
    if (!step || !sound || !decoded) return std::nullopt;
    return TapeEntry{std::move(*decoded), *step, *sound};
}

}  // namespace

std::optional<std::vector<TapeEntry>> ParseBroadcastData(std::string_view data) {
    std::vector<TapeEntry> entries;
    while (!data.empty()) {
        auto entry = ParseRecord(TakeLine(data));
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

}  // namespace tenlio
