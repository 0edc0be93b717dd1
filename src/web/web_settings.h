// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web server's own small settings file, beside the settings file: "Q58.web" beside
// "Q58.in4". Lines "key=value"; "#" starts a comment line; other keys are kept out. The token is
// made the first time it is needed and kept there, readable by its owner only.
#pragma once

#include <filesystem>
#include <string>

namespace tenlio {

struct WebSettings {
    std::string Listen;  // "[ADDRESS:]PORT"; empty: off unless the command line asks
    std::string Token;
};

struct WebSettingsRead {
    WebSettings Settings;
    std::string Problem;  // why the file could not be read or written; empty when all went well
};

// The web settings file that goes with a settings file.
std::filesystem::path WebSettingsFile(const std::filesystem::path& settingsFile);

// Reads the file (a missing one gives the defaults); when it holds no token, makes one and
// writes the file with it.
WebSettingsRead ReadWebSettings(const std::filesystem::path& file);

// Writes the file whole, replacing the old one only once the new one is written.
std::string WriteWebSettings(const std::filesystem::path& file, const WebSettings& settings);

}  // namespace tenlio
