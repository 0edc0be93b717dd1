// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/route_model.h"

#include <gtest/gtest.h>

#include "support/cp932.h"

namespace tenlio {
namespace {

// Stops with these ticket numbers; the fare for ticket j at stop k is 100 * (k + 1) + j where
// the ticket is issued, 0 elsewhere, so every cell tells where it came from.
RouteModel Route(const std::vector<int>& tickets) {
    std::vector<RouteStop> stops;
    int issued = 0;
    for (size_t k = 0; k < tickets.size(); ++k) {
        RouteStop& s = stops.emplace_back();
        s.Name = "S" + std::to_string(k + 1);
        s.TicketNo = int16_t(tickets[k]);
        issued = std::max(issued, tickets[k]);
        for (int j = 1; j <= issued; ++j)
            s.Column(j) = int16_t(100 * (k + 1) + j);
        s.Column(70) = int16_t(k + 1);
    }
    return RouteModel(std::move(stops));
}

std::vector<int> Tickets(const RouteModel& route) {
    std::vector<int> tickets;
    for (const RouteStop& s : route.Stops())
        tickets.push_back(s.TicketNo);
    return tickets;
}

// Every issued cell holds a fare and every cell not issued is empty.
void ExpectChartWhole(const RouteModel& route) {
    for (int k = 0; k < route.Count(); ++k)
        for (int j = 1; j <= kFareCells; ++j)
            EXPECT_EQ(route.Stop(k).Column(j) != 0, route.Issued(k, j)) << "stop " << k + 1 << ", ticket " << j;
}

TEST(RouteModel, InsertedStopWithANewTicketGetsItsRowAndColumn) {
    RouteModel route = Route({1, 2, 3});
    route.InsertStop(1, "New", true);
    EXPECT_EQ(Tickets(route), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(route.Stop(1).Name, "New");
    ExpectChartWhole(route);
    // The old ticket 2 is now column 3 in every row; the new column 2 takes the fare of the
    // ticket after it.
    EXPECT_EQ(route.Stop(2).Column(3), 202);
    EXPECT_EQ(route.Stop(3).Column(4), 303);
    EXPECT_EQ(route.Stop(3).Column(2), route.Stop(3).Column(3));
    EXPECT_EQ(route.Stop(0).Column(2), 0);
    // The columns past the fare chart are the row's own.
    EXPECT_EQ(route.Stop(2).Column(70), 2);
}

TEST(RouteModel, InsertedStopWithoutANewTicketSharesThePreviousOne) {
    RouteModel route = Route({1, 2, 3});
    route.InsertStop(2, "Shared", false);
    EXPECT_EQ(Tickets(route), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(route.Stop(2).Cols, route.Stop(1).Cols);
    ExpectChartWhole(route);
    route.InsertStop(0, "First", false);
    EXPECT_EQ(Tickets(route), (std::vector<int>{1, 1, 2, 2, 3}));
}

TEST(RouteModel, InsertingAndRemovingAStopGivesTheRouteBack) {
    for (bool newTicket : {true, false})
        for (int at = 0; at <= 4; ++at) {
            const RouteModel before = Route({1, 2, 2, 3});
            RouteModel route = before;
            route.InsertStop(at, "X", newTicket);
            ExpectChartWhole(route);
            route.RemoveStop(at);
            EXPECT_EQ(route, before) << "at " << at << (newTicket ? ", new ticket" : "");
        }
}

TEST(RouteModel, RemovingTheOnlyIssuerOfATicketTakesItsColumn) {
    RouteModel route = Route({1, 2, 3, 4});
    route.RemoveStop(1);
    EXPECT_EQ(Tickets(route), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(route.Stop(1).Column(2), 303);  // old ticket 3
    EXPECT_EQ(route.Stop(2).Column(3), 404);
    ExpectChartWhole(route);

    RouteModel shared = Route({1, 2, 2, 3});
    shared.RemoveStop(1);
    EXPECT_EQ(Tickets(shared), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shared.Stop(1).Column(2), 302);
}

TEST(RouteModel, ColumnSixtyFallsOffAndComesBackEmpty) {
    std::vector<int> sixty;
    for (int t = 1; t <= 60; ++t)
        sixty.push_back(t);
    RouteModel route = Route(sixty);
    route.InsertStop(10, "X", true);
    EXPECT_EQ(route.Stop(60).TicketNo, 61);
    EXPECT_EQ(route.Stop(60).Column(60), 6059);  // old ticket 59
    route.RemoveStop(10);
    EXPECT_EQ(route.Stop(59).Column(60), 0);
    EXPECT_EQ(route.Stop(59).TicketNo, 60);
}

TEST(RouteModel, MovedStopsKeepTheTicketNumbersRising) {
    RouteModel route = Route({1, 2, 3, 4});
    route.MoveStop(1, 3);  // S2 to the end
    EXPECT_EQ(route.Stop(3).Name, "S2");
    EXPECT_EQ(Tickets(route), (std::vector<int>{1, 2, 3, 4}));
    ExpectChartWhole(route);
    EXPECT_EQ(route.Stop(3).Column(70), 2);

    RouteModel shared = Route({1, 2, 2, 3});
    shared.MoveStop(2, 0);
    EXPECT_EQ(Tickets(shared), (std::vector<int>{1, 1, 2, 3}));
    ExpectChartWhole(shared);
}

TEST(RouteModel, DuplicateSharesTheTicket) {
    RouteModel route = Route({1, 2});
    route.DuplicateStop(0);
    EXPECT_EQ(Tickets(route), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(route.Stop(1).Cols, route.Stop(0).Cols);
}

TEST(RouteModel, NamesKeepTheirBytesUntilTheyChange) {
    // 纊 in the NEC-selected IBM row; its preferred code is 0xFA5C.
    RouteRecord record;
    record.NameBytes = "\xED\x40";
    record.TicketNo = 1;
    RouteModel route = RouteModel::FromRecords({record, record});
    EXPECT_EQ(route.Stop(0).Name, "纊");
    route.SetName(1, "纊前");
    const auto records = route.Records();
    ASSERT_TRUE(records);
    EXPECT_EQ((*records)[0].NameBytes, "\xED\x40");
    EXPECT_EQ((*records)[1].NameBytes, *EncodeCp932("纊前"));

    route.SetName(1, "😀");
    int bad = -1;
    EXPECT_FALSE(route.Records(&bad));
    EXPECT_EQ(bad, 1);
}

}  // namespace
}  // namespace tenlio
