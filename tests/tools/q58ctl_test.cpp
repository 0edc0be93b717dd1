// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "q58ctl.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace tenlio {
namespace {

// Each command line must become one request: either a call with its method name and typed
// arguments, or one of the two kinds that carry no method.
TEST(Q58ctlArguments, NameTheCallAndItsArguments) {
    struct Case {
        QStringList Arguments;
        CtlRequest::Kind What;
        // Left empty, as Values is, for State and Watch.
        QString Method;
        QVariantList Values;
    };
    // reset passes two strings whatever is given, with empty ones for what is left out, and keeps
    // leading zeros: 00012 stays text and does not become 12. The switch words turn into booleans,
    // and off and on2 of the backlight into 0 and 2.
    const Case cases[] = {
        {{"reset"}, CtlRequest::Call, "Reset", {QString(), QString()}},
        {{"reset", "12"}, CtlRequest::Call, "Reset", {"12", QString()}},
        {{"reset", "00012", "003"}, CtlRequest::Call, "Reset", {"00012", "003"}},
        {{"next"}, CtlRequest::Call, "Next", {}},
        {{"back"}, CtlRequest::Call, "Back", {}},
        {{"clear", "on"}, CtlRequest::Call, "SetDisplayClear", {true}},
        {{"clear", "off"}, CtlRequest::Call, "SetDisplayClear", {false}},
        {{"late-night", "on"}, CtlRequest::Call, "SetLateNight", {true}},
        {{"backlight", "off"}, CtlRequest::Call, "SetBacklight", {0}},
        {{"backlight", "on2"}, CtlRequest::Call, "SetBacklight", {2}},
        {{"tape", "next"}, CtlRequest::Call, "TapeNext", {}},
        {{"tape", "back"}, CtlRequest::Call, "TapeBack", {}},
        {{"tape", "stop"}, CtlRequest::Call, "TapeStop", {}},
        {{"scroll", "200", "1500"}, CtlRequest::Call, "SetScroll", {200, 1500}},
        {{"state"}, CtlRequest::State, {}, {}},
        {{"watch"}, CtlRequest::Watch, {}, {}},
    };
    for (const Case& c : cases) {
        // Adds the command line to any failure message below, since the rows share the same
        // checks.
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const auto request = ParseCtlArguments(c.Arguments);
        // ASSERT, because the request is dereferenced on the next lines.
        ASSERT_TRUE(request);
        EXPECT_EQ(request->What, c.What);
        EXPECT_EQ(request->Method, c.Method);
        EXPECT_EQ(request->Arguments, c.Values);
    }
}

TEST(Q58ctlArguments, RefuseWhatNoCommandTakes) {
    // Covers words missing, one too many, unknown, or not a number where one is needed. The first
    // row is an empty command line.
    const QStringList wrong[] = {
        {},
        {"jump"},
        {"next", "2"},
        {"reset", "1", "2", "3"},
        {"clear"},
        {"clear", "yes"},
        {"backlight", "on3"},
        {"tape", "play"},
        {"scroll", "fast", "0"},
        {"scroll", "5"},
        {"state", "now"},
    };
    for (const QStringList& arguments : wrong)
        EXPECT_FALSE(ParseCtlArguments(arguments)) << arguments.join(' ').toStdString();
}

TEST(Q58ctlArguments, TheRefusalNamesTheWordAtFault) {
    // An empty command line is refused like the others but has no word to blame, so its problem is
    // empty. Where a word is missing the message says "not nothing", and where several are wrong
    // it quotes them together, as in "fast 0".
    const std::pair<QStringList, const char*> wrong[] = {
        {{}, ""},
        {{"jump"}, "unknown command jump"},
        {{"backlight", "on3"}, "backlight takes off, on1 or on2, not on3"},
        {{"clear"}, "clear takes on or off, not nothing"},
        {{"next", "2"}, "next takes nothing, not 2"},
        {{"scroll", "fast", "0"}, "scroll takes two numbers, SPEED and WAIT, not fast 0"},
        {{"reset", "1", "2", "3"}, "reset takes up to two numbers, ROUTE and SECTION, not 1 2 3"},
    };
    for (const auto& [arguments, problem] : wrong)
        EXPECT_EQ(CtlArgumentProblem(arguments).toStdString(), problem);
}

}  // namespace
}  // namespace tenlio
