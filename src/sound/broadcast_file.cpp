#include "sound/broadcast_file.h"

#include <charconv>

#include "support/cp932.h"

namespace tenlio {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::optional<int16_t> ParseFlag(std::string_view field) {
    field = Trim(field);
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end || value < INT16_MIN || value > INT16_MAX) return std::nullopt;
    return static_cast<int16_t>(value);
}

// Splits off the text field; `rest` is left just after its comma.
std::optional<std::string_view> TakeText(std::string_view line, std::string_view& rest) {
    std::string_view s = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!s.empty() && s.front() == '"') {
        const auto close = s.find('"', 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view after = Trim(s.substr(close + 1));
        if (after.empty() || after.front() != ',') return std::nullopt;
        rest = after.substr(1);
        return s.substr(1, close - 1);
    }
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    rest = s.substr(comma + 1);
    return Trim(s.substr(0, comma));
}

std::optional<TapeEntry> ParseRecord(std::string_view line) {
    std::string_view rest;
    const auto text = TakeText(line, rest);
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
    // A line break cannot occur inside a double-byte character, so lines split on bytes.
    while (!data.empty()) {
        const auto lf = data.find('\n');
        std::string_view line = data.substr(0, lf);
        data = lf == std::string_view::npos ? std::string_view{} : data.substr(lf + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto entry = ParseRecord(line);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    if (entries.empty()) return std::nullopt;
    return entries;
}

}  // namespace tenlio
