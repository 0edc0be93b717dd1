// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/broadcast_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "sound/csv_fields.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

// Turns broadcast data, one entry to a line, into a list of entries or a fault that says why it
// cannot. ParseBroadcastData cuts off a line at a time, ParseRecord splits it, and ParseFlag reads
// its two numbers. Each step returns its value or a reason as text. The first reason ends the
// parse, so a caller gets the whole list or none of it.
constexpr const char* kThreeFields = "an entry has three fields: text, step flag, sound flag";

// The flag's value, or why it is none.
std::variant<int16_t, std::string> ParseFlag(std::string_view field, const char* name) {
    field = TrimBlanks(field);
    if (field.empty()) return std::string("the ") + name + " is empty";
    std::string_view digits = field;
    // from_chars accepts a minus sign but no plus, so "+1" is read as "1".
    if (digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // A number too large for int is let through to the range message below: "99999999999" is a
    // whole number, only out of range. A lone "+" leaves no digits and stops here.
    if (digits.empty() || ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return std::string("the ") + name + " " + std::string(field) + " is not a whole number";
    if (ec != std::errc() || value < INT16_MIN || value > INT16_MAX)
        return std::string("the ") + name + " " + std::string(field) + " is outside -32768 to 32767";
    return static_cast<int16_t>(value);
}

std::variant<TapeEntry, std::string> ParseRecord(std::string_view line) {
    if (line.empty()) return std::string("an empty line; ") + kThreeFields;
    std::string_view rest;
    const auto text = TakeQuotableField(line, rest);
    // No field was taken, so the line is looked at again just to give the most fitting reason.
    if (!text) {
        const std::string_view start = TrimBlanks(line);
        if (!start.empty() && start.front() == '"') {
            if (start.find('"', 1) == std::string_view::npos)
                return std::string("the quoted text has no closing quote");
            return std::string("something other than a comma follows the quoted text");
        }
        return std::string("1 field; ") + kThreeFields;
    }
    // The rest holds what follows the text's comma. For "a,1,0" that is "1,0", with one comma;
    // "a,1,0,5" has two, which is reported as 4 fields.
    const auto commas = std::count(rest.begin(), rest.end(), ',');
    if (commas != 1) return std::to_string(commas + 2) + " fields; " + kThreeFields;
    const auto comma = rest.find(',');
    const auto step = ParseFlag(rest.substr(0, comma), "step flag");
    if (const auto* why = std::get_if<std::string>(&step)) return *why;
    const auto sound = ParseFlag(rest.substr(comma + 1), "sound flag");
    if (const auto* why = std::get_if<std::string>(&sound)) return *why;
    auto decoded = DecodeCp932(*text);
    if (!decoded) return std::string("the text is not valid code page 932");
    return TapeEntry{std::move(*decoded), std::get<int16_t>(step), std::get<int16_t>(sound)};
}

}  // namespace

std::string Describe(const BroadcastFault& fault) {
    return fault.Line > 0 ? "line " + std::to_string(fault.Line) + ": " + fault.Reason : fault.Reason;
}

std::variant<std::vector<TapeEntry>, BroadcastFault> ParseBroadcastData(std::string_view data) {
    if (data.empty()) return BroadcastFault{0, "the file is empty"};
    std::vector<TapeEntry> entries;
    for (std::string_view rest = data; !rest.empty();) {
        const std::string_view text = TakeLine(rest);
        // The line end of the last entry may be followed by one more, as editors leave it.
        if (text.empty() && rest.empty() && !entries.empty()) break;
        auto record = ParseRecord(text);
        if (auto* why = std::get_if<std::string>(&record)) {
            // A file saved in the wrong encoding is named as such, not by its first symptom.
            if (LooksLikeUtf8(data))
                return BroadcastFault{0, "the file looks like UTF-8; save it as code page 932 (Shift_JIS)"};
            return BroadcastFault{static_cast<int>(entries.size()) + 1, std::move(*why)};
        }
        entries.push_back(std::move(std::get<TapeEntry>(record)));
    }
    return entries;
}

}  // namespace tenlio
