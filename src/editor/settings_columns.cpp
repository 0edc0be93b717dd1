// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/settings_columns.h"

#include <charconv>

#include "settings_text.h"

namespace tenlio {
namespace {

// The value of "Name = value" lines, quotes taken off a text.
std::map<std::string, std::string> Fields(const std::string& text) {
    std::map<std::string, std::string> fields;
    size_t at = 0;
    while (at < text.size()) {
        // The last line may lack a line feed: find then gives npos, which min turns into the end
        // of the text. `at` then lands one past the size and ends the loop.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        const auto equals = line.find(" = ");
        if (equals == std::string_view::npos || line.starts_with("#")) continue;
        std::string value(line.substr(equals + 3));
        // The size test keeps a value that is a single quote mark from being taken for an empty
        // quoted text.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // emplace leaves an entry that is already there, so the first line of a repeated name
        // wins.
        fields.emplace(std::string(line.substr(0, equals)), value);
    }
    return fields;
}

// Zero stands for a missing name as well as for text that does not start with a number, since
// from_chars leaves `value` alone when it fails. Callers thus read an absent option as not
// selected.
int Number(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    int value = 0;
    if (found != fields.end())
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), value);
    return value;
}

}  // namespace

std::optional<RouteSettings> RouteSettingsOf(std::string_view settingsFile) {
    const auto fields = Fields(ShowSettings(settingsFile));
    if (!fields.contains("Text2[0]")) return std::nullopt;
    RouteSettings settings;
    settings.FareFolder = fields.at("Text2[0]");
    if (fields.contains("Text2[1]")) settings.BroadcastFolder = fields.at("Text2[1]");
    // The step sound comes from a column when the sound page says so (Option2(1) selected).
    if (Number(fields, "Option2[1]") != 0) settings.ColumnPurposes[Number(fields, "Combo1") + 1] = "step sound";
    if (Number(fields, "Check3[3]") != 0) {
        // Both purposes can fall on one column. With Combo1 and Combo4[4] both 4, column 5 becomes
        // "step sound, information cell".
        std::string& purpose = settings.ColumnPurposes[Number(fields, "Combo4[4]") + 1];
        purpose += purpose.empty() ? "information cell" : ", information cell";
    }
    return settings;
}

}  // namespace tenlio
