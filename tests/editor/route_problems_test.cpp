// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/route_problems.h"

#include <gtest/gtest.h>

#include <functional>

#include "drafts.h"

namespace tenlio {
namespace {

using Severity = RouteProblem::Severity;
using Place = RouteProblem::Place;

// Three stops issuing tickets 1 to 3 with rising fares, one announcement: no problems.
RouteDocument Good() {
    // Row k of the draft holds k fares, one for each ticket issued by stop k. Ticket 1 then costs
    // 180, 200 and 220 along the route, so it never falls.
    RouteDocument document =
        DocumentFromDraft(testing::Draft({"駅前", "本町", "終点"}, {{180}, {200, 180}, {220, 200, 180}}));
    document.Tape = {{"次は、本町です。", 1, 1}};
    return document;
}

// The baseline for the cases below: they count problems after one change, so a finding in the
// unchanged route would spoil each of those counts.
TEST(RouteProblems, AGoodRouteHasNone) { EXPECT_EQ(FindProblems(Good()), std::vector<RouteProblem>{}); }

TEST(RouteProblems, EachFaultAtItsPlace) {
    // Rows in Expected count from 0 and ticket columns from 1, while the texts count stops from 1:
    // row 2 is "stop 3". Column 0 stands for a problem of the whole stop, and row -1 for one of
    // the whole route.
    const struct {
        const char* What;
        std::function<void(RouteDocument&)> Change;
        RouteProblem Expected;
    } cases[] = {
        {"a fare over 9999",
         [](RouteDocument& d) { d.Route.SetColumn(2, 1, 12345); },
         {Severity::Error, Place::Fare, 2, 1,
          "stop 3 (終点), ticket 1: 12345 is over 9999; the cell shows only its last four digits"}},
        {"a negative fare",
         [](RouteDocument& d) { d.Route.SetColumn(2, 3, -5); },
         {Severity::Error, Place::Fare, 2, 3, "stop 3 (終点), ticket 3: -5 is negative; only -1 has a meaning"}},
        {"a fare not issued yet",
         [](RouteDocument& d) { d.Route.SetColumn(0, 2, 180); },
         {Severity::Warning, Place::Fare, 0, 2, "stop 1 (駅前), ticket 2: a fare for a ticket not issued yet"}},
        {"a falling fare",
         [](RouteDocument& d) { d.Route.SetColumn(2, 1, 190); },
         {Severity::Warning, Place::Fare, 2, 1, "stop 3 (終点), ticket 1: the fare falls from 200 to 190"}},
        {"a ticket number that falls",
         [](RouteDocument& d) {
             // The tickets become 1, 2, 1. Nothing issues ticket 3 any more, so its fare of 180
             // has to go too, or it would add a warning for a ticket not issued yet.
             d.Route.SetTicket(2, 1);
             d.Route.SetColumn(2, 3, 0);
         },
         {Severity::Error, Place::Stop, 2, 0, "stop 3 (終点): the ticket number falls from 2 to 1"}},
        {"a ticket number past 60",
         [](RouteDocument& d) { d.Route.SetTicket(2, 61); },
         {Severity::Error, Place::Stop, 2, 0, "stop 3 (終点): ticket number 61 has no fare cell (1 to 60)"}},
        {"an empty name",
         [](RouteDocument& d) { d.Route.SetName(1, ""); },
         {Severity::Error, Place::Stop, 1, 0, "stop 2: the name is empty"}},
        {"a name without code page 932",
         [](RouteDocument& d) { d.Route.SetName(0, "駅前🚌"); },
         {Severity::Error, Place::Stop, 0, 0, "stop 1 (駅前🚌): the name has a character without a code page 932 form"}},
        {"one stop",
         [](RouteDocument& d) {
             // The last stop goes first, so that index 1 still names the second stop.
             d.Route.RemoveStop(2);
             d.Route.RemoveStop(1);
         },
         {Severity::Error, Place::Route, -1, 0, "a route needs at least 2 stops; the board accepts no section of 1"}},
        {"an announcement the file cannot hold",
         [](RouteDocument& d) { d.Tape[0].Text = "次は\n本町"; },
         {Severity::Error, Place::Announcement, 0, 0,
          "announcement 1: the text holds a line break; the file would be refused"}},
        {"a reading line the voice skips",
         [](RouteDocument& d) { d.Readings = ReadingFile::Parse("# readings\r\nabc\r\n"); },
         {Severity::Warning, Place::Reading, 1, 0,
          "yomi.csv line 2: expected the written form, a comma and the reading; the voice skips it"}},
    };
    for (const auto& c : cases) {
        // A fresh route for every case keeps the changes from adding up.
        RouteDocument document = Good();
        c.Change(document);
        const auto problems = FindProblems(document);
        // The size is asserted before problems[0] is read. A failure here ends the whole test, so
        // later cases do not run until it is mended.
        ASSERT_EQ(problems.size(), 1u) << c.What << (problems.empty() ? "" : ": " + problems[0].Text);
        EXPECT_EQ(problems[0], c.Expected) << c.What << ": " << problems[0].Text;
    }
}

TEST(RouteProblems, TooManyStops) {
    RouteDocument document = Good();
    // 3 + 299 = 302 stops, one more than the board holds. The copies share ticket 1, so the ticket
    // numbers stay in order.
    for (int k = 0; k < 299; ++k)
        document.Route.DuplicateStop(0);
    ASSERT_EQ(document.Route.Count(), 302);
    const auto problems = FindProblems(document);
    ASSERT_FALSE(problems.empty());
    // The list may hold further problems; the check is that the stop count comes first.
    EXPECT_EQ(problems[0].Text, "302 stops; the board holds 301");
}

TEST(RouteProblems, WhatTheVoiceCannotRead) {
    // Returns the part of a text that cannot be read, or an empty string when there is none. Here
    // it objects to the second stop's name and to the announcement that contains it, which gives
    // two problems, the stop before the announcement.
    const UnreadPart unread = [](const std::string& text) {
        return text.find("本町") != std::string::npos ? std::string("本町") : std::string();
    };
    const auto problems = FindProblems(Good(), unread);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].Text, "stop 2 (本町): the voice cannot read 本町; give it a reading");
    EXPECT_EQ(problems[1].Text, "announcement 1: the voice cannot read 本町; add it to yomi.csv");
}

TEST(RouteProblems, TheListStopsAtItsLimit) {
    RouteDocument document = Good();
    // Stop 1 has issued ticket 1 alone, so columns 4 to 60 make 57 warnings.
    for (int j = 4; j <= 60; ++j)
        document.Route.SetColumn(0, j, 100);
    const auto problems = FindProblems(document, {}, 10);
    // Ten problems are listed and one closing entry counts the rest: 57 - 10 = 47.
    ASSERT_EQ(problems.size(), 11u);
    EXPECT_EQ(problems.back().Text, "47 more problems");
}

}  // namespace
}  // namespace tenlio
