// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/fare_rule.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

// Follows a fare rule from a single price to a whole chart and into its text file. FareAt prices
// one distance, FaresFromRule applies that to the stops of a route, and the file carries the rule
// together with the stops' positions. Positions belong to the stops and not to the rule, so
// ApplyPositions has to match them to a route by name. Charts and parsed files come back as
// variants that hold either the result or the reason there is none.
TEST(FareRule, FareAtADistance) {
    FareRule uniform;
    uniform.BaseFare = 220;
    FareRule kilometres;  // 180 yen up to 2 km, then 10 yen more for each 0.5 km started
    kilometres.Basis = FareBasis::Kilometres;
    kilometres.BaseFare = 180;
    kilometres.StepAfter = 2;
    kilometres.StepSize = 0.5;
    // Distance 2.6 is 0.6 past StepAfter, or 1.2 steps, which counts as 2 started ones: 180 + 2 *
    // 10 = 200. At 2.5 the first step is exactly full and still counts as one, 190.
    kilometres.StepFare = 10;
    FareRule zones;
    zones.BaseFare = 150;
    // A band holds from its own distance up to the next one, so distance 2 still costs 200. Below
    // the first band BaseFare applies, and MinimumFare lifts its 150 to 170.
    zones.Bands = {{1, 200}, {3, 260}};
    zones.MinimumFare = 170;
    FareRule rounded = zones;
    rounded.MinimumFare = 0;
    // RoundTo keeps its default, which the expected fares need to be 10. 205 lies halfway and
    // Nearest takes it up to 210, while 214 goes down to 210.
    rounded.Bands = {{1, 205}, {2, 214}};
    const struct {
        const FareRule* Rule;
        FareRounding Rounding;
        double Distance;
        int Fare;
    } cases[] = {
        {&uniform, FareRounding::Up, 0, 220},      {&uniform, FareRounding::Up, 7, 220},
        {&kilometres, FareRounding::Up, 2, 180},   {&kilometres, FareRounding::Up, 2.1, 190},
        {&kilometres, FareRounding::Up, 2.5, 190}, {&kilometres, FareRounding::Up, 2.6, 200},
        {&kilometres, FareRounding::Up, -3, 200},  // the other way along
        {&zones, FareRounding::Up, 0, 170},        // the minimum
        {&zones, FareRounding::Up, 2, 200},        {&zones, FareRounding::Up, 3, 260},
        {&rounded, FareRounding::Up, 1, 210},      {&rounded, FareRounding::Down, 1, 200},
        {&rounded, FareRounding::Nearest, 1, 210}, {&rounded, FareRounding::Nearest, 2, 210},
    };
    for (const auto& c : cases) {
        FareRule rule = *c.Rule;
        rule.Rounding = c.Rounding;
        EXPECT_EQ(FareAt(rule, c.Distance), c.Fare) << "distance " << c.Distance;
    }
}

RouteModel Stops(const std::vector<std::pair<int, std::optional<double>>>& ticketsAndZones) {
    std::vector<RouteStop> stops;
    for (const auto& [ticket, zone] : ticketsAndZones) {
        RouteStop& s = stops.emplace_back();
        s.Name = "S" + std::to_string(stops.size());
        s.TicketNo = int16_t(ticket);
        s.Position = zone;
    }
    return RouteModel(std::move(stops));
}

TEST(FareRule, FillsTheChartFromWhereEachTicketIsIssued) {
    FareRule rule;
    rule.BaseFare = 100;
    rule.Bands = {{1, 150}, {2, 200}};
    // Stops 2 and 3 share ticket 2; stop 4 skips to ticket 4, so ticket 3 boards there too.
    const RouteModel route = Stops({{1, 0}, {2, 1}, {2, 1}, {4, 2}});
    const auto chart = FaresFromRule(route, rule);
    // The message is evaluated only on failure; on success std::get would throw, as the variant
    // then holds the chart.
    ASSERT_EQ(chart.index(), 0u) << std::get<std::string>(chart);
    const auto& fares = std::get<0>(chart);
    // A cell is priced by the distance from where its ticket is issued. Stop 4 lies 2 zones from
    // ticket 1 (200), 1 from ticket 2 (150) and 0 from tickets 3 and 4 (100). The 0 ending a row
    // is the next ticket, not yet issued there.
    const std::vector<std::vector<int>> expected = {{100, 0}, {150, 100, 0}, {150, 100, 0}, {200, 150, 100, 100, 0}};
    for (size_t k = 0; k < expected.size(); ++k)
        for (size_t j = 0; j < expected[k].size(); ++j)
            EXPECT_EQ(fares[k][j], expected[k][j]) << "stop " << k + 1 << ", ticket " << j + 1;
}

TEST(FareRule, AStopWithoutAZoneIsNamed) {
    FareRule rule;
    rule.Bands = {{1, 150}};
    const auto chart = FaresFromRule(Stops({{1, 0}, {2, std::nullopt}}), rule);
    ASSERT_TRUE(std::holds_alternative<std::string>(chart));
    EXPECT_EQ(std::get<std::string>(chart), "stop 2 (S2) has no fare zone");
    // A uniform fare needs none.
    rule.Bands.clear();
    rule.BaseFare = 210;
    EXPECT_EQ(std::get<0>(FaresFromRule(Stops({{1, {}}, {2, {}}}), rule))[1][0], 210);
}

TEST(FareRule, FileRoundTrip) {
    FareRuleFile file;
    file.Rule.Basis = FareBasis::Kilometres;
    file.Rule.BaseFare = 180;
    file.Rule.Bands = {{0.5, 190}, {12.25, 400}};
    file.Rule.StepAfter = 2;
    file.Rule.StepSize = 0.5;
    file.Rule.StepFare = 10;
    file.Rule.MinimumFare = 170;
    // 180 and 190 are no multiples of 50, so the file has to keep the fares as given and leave
    // rounding to FareAt.
    file.Rule.RoundTo = 50;
    file.Rule.Rounding = FareRounding::Nearest;
    // A name with a space inside, or with the leading # that otherwise starts a comment, has to
    // come back whole.
    file.Positions = {{"JR若葉台駅", 0}, {"駅前 通り", 1.2}, {"#3 乗り場", 2}};
    const std::string text = WriteFareRuleFile(file);
    const auto read = ParseFareRuleFile(text);
    ASSERT_TRUE(std::holds_alternative<FareRuleFile>(read)) << text;
    EXPECT_EQ(std::get<FareRuleFile>(read), file) << text;
}

TEST(FareRule, FileFaultsNameTheirLine) {
    const struct {
        const char* Text;
        int Line;
        const char* Start;
    } cases[] = {
        {"basis = zones\nbasis = miles\n", 2, "basis is"},
        {"# comment\n\nfare 180\n", 3, "expected"},
        {"fare = -5\n", 1, "fare takes"},
        {"band = 2 200\nband = 1 150\n", 2, "bands go"},
        {"step = 2 0 10\n", 1, "step takes"},
        {"round = 10 sideways\n", 1, "round takes"},
        {"stop = 1\n", 1, "stop takes"},
        {"colour = red\n", 1, "unknown key"},
    };
    for (const auto& c : cases) {
        const auto read = ParseFareRuleFile(c.Text);
        ASSERT_TRUE(std::holds_alternative<FareRuleError>(read)) << c.Text;
        EXPECT_EQ(std::get<FareRuleError>(read).Line, c.Line) << c.Text;
        EXPECT_TRUE(std::get<FareRuleError>(read).Message.starts_with(c.Start))
            << std::get<FareRuleError>(read).Message;
    }
}

TEST(FareRule, PositionsFollowTheNamesOfALoop) {
    // A loop passes 駅前 twice; the file's order gives each pass its own distance.
    RouteModel route = Stops({{1, {}}, {2, {}}, {3, {}}, {4, {}}});
    route.SetName(0, "駅前");
    route.SetName(1, "病院");
    route.SetName(2, "新しい停留所");
    route.SetName(3, "駅前");
    // Entries are matched in running order: the new stop at index 2 finds none and stays without a
    // position, and the second 駅前 still gets 3, not 0. The last entry has no stop and changes
    // nothing.
    ApplyPositions(route, {{"駅前", 0}, {"病院", 1.5}, {"駅前", 3}, {"なくなった停留所", 9}});
    EXPECT_EQ(route.Stop(0).Position, 0);
    EXPECT_EQ(route.Stop(1).Position, 1.5);
    EXPECT_EQ(route.Stop(2).Position, std::nullopt);
    EXPECT_EQ(route.Stop(3).Position, 3);
}

}  // namespace
}  // namespace tenlio
