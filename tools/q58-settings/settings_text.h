// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file as text: one "Name = value" line per field, in the file's order, which builds
// the same file again byte for byte. The form is described in docs/settings-file.md.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace tenlio {

// Every field of the settings file `bytes`, with a comment line before each record. A short file
// ends with an "End" line naming the field it ends in; bytes after the last field give a
// "Trailing" line.
std::string ShowSettings(std::string_view bytes);

// Why a text cannot be built: the line (counted from 1) and what is wrong with it.
struct SettingsTextError {
    int Line;
    std::string Message;
};

// The settings file that `text` describes; fields it leaves out take their defaults.
std::variant<std::string, SettingsTextError> BuildSettings(std::string_view text);

}  // namespace tenlio
