// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The line and field rules shared by the files beside a route's broadcast data: lines end in
// CR LF or LF; a field may be enclosed in double quotes to hold commas.
#pragma once

#include <optional>
#include <string_view>

namespace tenlio {

inline std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Takes the next line off `data`, without its line end. A line break cannot occur inside a
// double-byte character of code page 932, so lines split on bytes.
inline std::string_view TakeLine(std::string_view& data) {
    const auto lf = data.find('\n');
    std::string_view line = data.substr(0, lf);
    data = lf == std::string_view::npos ? std::string_view{} : data.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Splits off a field that a comma ends, quoted or not; `rest` is left just after the comma.
// Nullopt when there is no comma or a quote is not closed right before one.
inline std::optional<std::string_view> TakeQuotableField(std::string_view line, std::string_view& rest) {
    std::string_view s = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
    if (!s.empty() && s.front() == '"') {
        const auto close = s.find('"', 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view after = TrimBlanks(s.substr(close + 1));
        if (after.empty() || after.front() != ',') return std::nullopt;
        rest = after.substr(1);
        return s.substr(1, close - 1);
    }
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    rest = s.substr(comma + 1);
    return TrimBlanks(s.substr(0, comma));
}

}  // namespace tenlio
