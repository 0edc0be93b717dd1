// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Q58's command line and the choices made before the application object exists.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tenlio {

struct CommandLine {
    enum class Action { Run, Help, Version, WebToken, WebCode, Refuse };
    Action What = Action::Run;
    std::filesystem::path SettingsFile;  // --settings FILE; empty for the default file
    std::string Web;                     // --web [ADDRESS:]PORT; empty for the web settings file's
    std::string Problem;                 // why the line is refused
};

// Reads the arguments after the program name: --settings FILE (or --settings=FILE), --web
// [ADDRESS:]PORT (or --web=...), --web-token, --web-qr, --help (-h) and --version. Anything else is
// refused.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help, naming the settings file used when none is given.
std::string HelpText(const std::filesystem::path& defaultSettings);
// The text of --version: the version the version box shows.
std::string VersionLine();

// The Qt platform to ask for, from the environment's QT_QPA_PLATFORM and DISPLAY (null when
// unset): X11 whenever an X server is offered, so that under Wayland the windows still go to the
// places the board keeps (a Wayland client cannot place its own windows); nothing when the user
// chose a platform or there is no X server.
std::optional<std::string> ChooseQtPlatform(const char* qpaPlatform, const char* display);

}  // namespace tenlio
