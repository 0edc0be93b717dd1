// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include "support/version.h"

namespace tenlio {

// Turns the arguments into one CommandLine in a single pass from left to right, and supplies the
// texts and the Qt platform that main uses next. The first bad argument ends the pass with Refuse,
// while the actions that only show something let it go on, so --help followed by an unknown option
// is still refused. When several actions are given their order does not matter: Help outranks
// Version, then WebCode, then WebToken, then Run.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // Returns a copy of the line, so values read before the bad argument stay in it beside the
    // problem.
    const auto refuse = [&line](std::string problem) {
        line.What = CommandLine::Action::Refuse;
        line.Problem = std::move(problem);
        return line;
    };
    const std::string settings = "--settings";
    const std::string web = "--web";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.What = CommandLine::Action::Help;
        } else if (arg == "--version") {
            if (line.What != CommandLine::Action::Help) line.What = CommandLine::Action::Version;
        } else if (arg == "--web-token" || arg == "--web-qr") {
            if (line.What == CommandLine::Action::Run || line.What == CommandLine::Action::WebToken)
                line.What = arg == "--web-qr" ? CommandLine::Action::WebCode : CommandLine::Action::WebToken;
        } else if (arg == web || arg.rfind(web + "=", 0) == 0) {
            // The bound is tested before ++i takes the next argument, which is taken whatever it
            // looks like: --web --help makes --help the address.
            if (arg == web && i + 1 == args.size()) return refuse("--web needs [ADDRESS:]PORT");
            const std::string address = arg == web ? args[++i] : arg.substr(web.size() + 1);
            if (address.empty()) return refuse("--web needs [ADDRESS:]PORT");
            // Empty addresses are refused above, so a non-empty value can only come from an
            // earlier --web.
            if (!line.Web.empty()) return refuse("--web is given twice");
            line.Web = address;
        } else if (arg == settings || arg.rfind(settings + "=", 0) == 0) {
            std::string file;
            if (arg == settings) {
                if (i + 1 == args.size()) return refuse("--settings needs the settings file to use");
                file = args[++i];
            } else {
                file = arg.substr(settings.size() + 1);
            }
            // An empty SettingsFile stands for the default file, so --settings= must not pass as a
            // choice.
            if (file.empty()) return refuse("--settings needs the settings file to use");
            if (!line.SettingsFile.empty()) return refuse("--settings is given twice");
            line.SettingsFile = file;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone dash has size 1 and falls through to the unexpected arguments.
            return refuse("unknown option " + arg);
        } else {
            return refuse("unexpected argument " + arg + "; Q58 takes no file names");
        }
    }
    return line;
}

std::string HelpText(const std::filesystem::path& defaultSettings) {
    return "Usage: Q58 [--settings FILE] [--web [ADDRESS:]PORT] [--web-token | --web-qr]\n"
           "The fare display board of a Japanese route bus and the driver's control panel that operates it.\n"
           "\n"
           "  --settings FILE  keep the settings in FILE: read it at the start, write it at a\n"
           "                   confirmed close (a file that does not exist yet starts from the defaults)\n"
           "  --web [ADDRESS:]PORT\n"
           "                   serve the board and a control panel to browsers on PORT, on 127.0.0.1\n"
           "                   unless ADDRESS is given (pages /board and /panel; see docs/web.md)\n"
           "  --web-token      show the token that drives the board over the web server, and exit\n"
           "  --web-qr         show the control panel's address with the token, and its QR code for a\n"
           "                   phone, and exit\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Settings file without --settings: " +
           defaultSettings.string() +
           "\n"
           "Under a Wayland session Q58 runs on X11 through XWayland, where it can place its windows;\n"
           "set QT_QPA_PLATFORM to choose another platform. See man Q58.\n";
}

std::string VersionLine() { return "Q58 " + TenlioVersionNumber() + "\n"; }

// An empty variable counts as unset. With no platform set and DISPLAY at :0 the answer is xcb;
// with QT_QPA_PLATFORM at wayland it is nothing, and main leaves the environment alone.
std::optional<std::string> ChooseQtPlatform(const char* qpaPlatform, const char* display) {
    if (qpaPlatform && *qpaPlatform) return std::nullopt;
    if (!display || !*display) return std::nullopt;
    return "xcb";
}

}  // namespace tenlio
