// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

using Action = CommandLine::Action;

// One table covers the accepted and the refused command lines. Help wins over --version and
// --web-token on either side of it, and --web-qr after --web-token gives WebCode.
TEST(CommandLine, ReadsTheOptionsAndRefusesTheRest) {
    const struct {
        std::vector<std::string> Args;
        Action What;
        // Read by the row's action: the exact problem text for Refuse, otherwise the settings
        // file, where "" means none was given.
        const char* SettingsOrProblem;
    } cases[] = {
        {{}, Action::Run, ""},
        {{"--settings", "work.in4"}, Action::Run, "work.in4"},
        {{"--settings=/tmp/夜間.in4"}, Action::Run, "/tmp/夜間.in4"},
        {{"--help"}, Action::Help, ""},
        {{"-h", "--settings", "a.in4"}, Action::Help, "a.in4"},
        {{"--version"}, Action::Version, ""},
        {{"--version", "--help"}, Action::Help, ""},
        {{"--settings"}, Action::Refuse, "--settings needs the settings file to use"},
        {{"--settings="}, Action::Refuse, "--settings needs the settings file to use"},
        {{"--settings", "a", "--settings", "b"}, Action::Refuse, "--settings is given twice"},
        {{"--setting", "a"}, Action::Refuse, "unknown option --setting"},
        {{"-platform", "xcb"}, Action::Refuse, "unknown option -platform"},
        {{"0.hy3"}, Action::Refuse, "unexpected argument 0.hy3; Q58 takes no file names"},
        {{"--web-token", "--settings", "b.in4"}, Action::WebToken, "b.in4"},
        {{"--web-token", "--help"}, Action::Help, ""},
        {{"--web-token", "--web-qr"}, Action::WebCode, ""},
        {{"--web"}, Action::Refuse, "--web needs [ADDRESS:]PORT"},
        {{"--web="}, Action::Refuse, "--web needs [ADDRESS:]PORT"},
        {{"--web", "8058", "--web=8059"}, Action::Refuse, "--web is given twice"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.Args);
        // The expected text is printed on a failure, since the loop alone would not tell which row
        // failed.
        EXPECT_EQ(line.What, c.What) << c.SettingsOrProblem;
        EXPECT_EQ(c.What == Action::Refuse ? line.Problem : line.SettingsFile.string(), c.SettingsOrProblem);
    }
}

// The parser hands the address on unchanged, brackets included, from both the "--web X" and the
// "--web=X" form. Without the option it is empty.
TEST(CommandLine, WebTakesTheAddressAsGiven) {
    EXPECT_EQ(ParseCommandLine({"--web", "8058"}).Web, "8058");
    EXPECT_EQ(ParseCommandLine({"--web=[::1]:8058", "--settings", "a.in4"}).Web, "[::1]:8058");
    EXPECT_EQ(ParseCommandLine({}).Web, "");
}

TEST(CommandLine, HelpNamesTheDefaultSettingsFile) {
    const std::string help = HelpText("/home/運転士/.config/tenlio/Q58.in4");
    // rfind with position 0 can match only at the start, so this checks that the help begins with
    // the usage line. The default path may stand anywhere after it.
    EXPECT_EQ(help.rfind("Usage: Q58 [--settings FILE] [--web [ADDRESS:]PORT] [--web-token | --web-qr]\n", 0), 0u);
    EXPECT_NE(help.find("without --settings: /home/運転士/.config/tenlio/Q58.in4\n"), std::string::npos);
}

// X11 through XWayland whenever an X server is offered, unless the user chose a platform.
TEST(QtPlatform, X11WhenTheSessionOffersItAndNothingIsChosen) {
    // nullptr stands for a variable that is not set and "" for one set to nothing; the rows expect
    // the same treatment for both. An empty Chosen means Qt is left to decide.
    const struct {
        const char* QpaPlatform;
        const char* Display;
        std::optional<std::string> Chosen;
    } cases[] = {
        {nullptr, ":0", "xcb"},           // a Wayland session with XWayland, or plain X11
        {"", ":1", "xcb"},                // an empty choice is none
        {"wayland", ":0", std::nullopt},  // the user's choice stands
        {"offscreen", nullptr, std::nullopt},
        {nullptr, nullptr, std::nullopt},  // Wayland without XWayland: Qt's own choice
        {nullptr, "", std::nullopt},
    };
    // The output names both inputs of the failing row. Null is replaced by "unset" there because a
    // null char pointer must not be streamed.
    for (const auto& c : cases)
        EXPECT_EQ(ChooseQtPlatform(c.QpaPlatform, c.Display), c.Chosen)
            << (c.QpaPlatform ? c.QpaPlatform : "unset") << " / " << (c.Display ? c.Display : "unset");
}

}  // namespace
}  // namespace tenlio
