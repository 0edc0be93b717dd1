// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A trip of a feed as a new route of the editor: the chart is the feed's, the zones become the
// fare rule only where the rule gives that same chart, the readings join the folder's.

#include "editor/gtfs_import.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tenlio {
namespace {

gtfs::ImportedRoute ImportFromTestFeed(const std::string& trip) {
    auto read = gtfs::Feed::Read(TENLIO_TEST_FEED);
    if (auto* problem = std::get_if<gtfs::FeedProblem>(&read)) throw std::runtime_error(problem->Describe());
    auto imported = gtfs::ImportTrip(std::get<gtfs::Feed>(read), trip);
    if (auto* problem = std::get_if<gtfs::FeedProblem>(&imported)) throw std::runtime_error(problem->Describe());
    return std::get<gtfs::ImportedRoute>(std::move(imported));
}

bool HasNote(const std::vector<std::string>& notes, const std::string& part) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& n) { return n.find(part) != n.npos; });
}

// Every cell of columns 1 to 60 as the feed gave it.
void ExpectFeedChart(const RouteModel& route, const gtfs::ImportedRoute& imported) {
    ASSERT_EQ(size_t(route.Count()), imported.Fares.size());
    for (int k = 0; k < route.Count(); ++k) {
        EXPECT_EQ(route.Stop(k).TicketNo, imported.Stops[size_t(k)].TicketNo) << k;
        for (int t = 1; t <= kFareCells; ++t)
            ASSERT_EQ(route.Stop(k).Column(t), imported.Fares[size_t(k)][size_t(t - 1)]) << k << " " << t;
    }
}

// The rule applied again to the route gives its chart.
void ExpectRuleGivesChart(const RouteModel& route, const FareRule& rule) {
    const auto filled = FaresFromRule(route, rule);
    ASSERT_EQ(filled.index(), 0u) << std::get<1>(filled);
    for (int k = 0; k < route.Count(); ++k)
        for (int t = 1; t <= kFareCells; ++t)
            ASSERT_EQ(std::get<0>(filled)[size_t(k)][size_t(t - 1)], route.Stop(k).Column(t)) << k << " " << t;
}

TEST(GtfsImport, ZonesOfOneFarePerZonesTravelledBecomeTheRule) {
    // 65 stops in 13 zones of five, sharing their zone's ticket; 100 yen and 20 more a zone.
    const gtfs::ImportedRoute imported = ImportFromTestFeed("T30-1");
    const GtfsRouteImport result = DocumentFromImport(imported, ReadingFile{});
    const RouteDocument& document = result.Document;
    ExpectFeedChart(document.Route, imported);
    ASSERT_TRUE(document.Rule);
    EXPECT_EQ(document.Rule->Basis, FareBasis::Zones);
    EXPECT_EQ(document.Rule->BaseFare, 100);
    EXPECT_EQ(document.Rule->Bands.size(), 12u);
    EXPECT_EQ(document.Rule->Bands[0], (FareBand{1, 120}));
    EXPECT_EQ(document.Route.Stop(64).Position, 13);
    ExpectRuleGivesChart(document.Route, *document.Rule);
    EXPECT_TRUE(HasNote(result.Notes, "became the route's fare rule (zones Y1 = 1, Y2 = 2")) << result.Notes.back();
    EXPECT_TRUE(HasNote(result.Notes, "13 numbers in all"));  // the feed's own notes come along
    EXPECT_EQ(document.Tape, imported.Announcements());
}

TEST(GtfsImport, FaresThatDoNotFitKeepTheFeedsChartAndSayWhy) {
    // Zones Z1 Z1 Z2 Z2 Z3 Z3; the feed has no fare within Z3, so those cells are 0.
    const gtfs::ImportedRoute imported = ImportFromTestFeed("T10-2");
    ReadingFile folder = ReadingFile::Parse("\xEF\xBB\xBF駅前通り,エキマエトオリ\r\n");  // UTF-8
    const GtfsRouteImport result = DocumentFromImport(imported, folder);
    const RouteDocument& document = result.Document;
    ExpectFeedChart(document.Route, imported);
    EXPECT_FALSE(document.Rule);
    EXPECT_TRUE(HasNote(result.Notes,
                        "do not fit a fare rule of zones travelled (from Z1 to Z1 is 180 yen, but "
                        "from Z3 to Z3, within a zone as well, 0 yen)"))
        << result.Notes.back();
    // The zones' places stay for a rule of the user's own.
    EXPECT_EQ(document.Route.Stop(0).Position, 1);
    EXPECT_EQ(document.Route.Stop(5).Position, 3);

    // Names as the board shows them; the feed's readings as entries, but the folder's entry wins.
    EXPECT_EQ(document.Route.Stop(0).Name, "JR若葉台駅");
    EXPECT_EQ(document.Route.Stop(3).Name, "吉野町");
    const auto reading = [&](const std::string& name) {
        const int line = document.Readings.Find(name);
        return line < 0 ? std::string("-") : document.Readings.Lines()[size_t(line)].Entry->Reading;
    };
    EXPECT_EQ(reading("駅前通り"), "エキマエトオリ");
    EXPECT_EQ(reading("JR若葉台駅"), "ジェイアールワカバダイエキ");
    EXPECT_EQ(reading("吉野町"), "ヨシノチョウ");
    EXPECT_EQ(reading("本町"), "-");  // the feed has none
    EXPECT_TRUE(HasNote(result.Notes, "1 stop keeps its reading from yomi.csv"));
}

TEST(GtfsImport, FittingZonesToARule) {
    // Fares 100 yen plus 50 a zone by the zones' numbers, or as given.
    struct Case {
        const char* What;
        std::vector<std::string> Zones;
        std::vector<std::vector<int>> Fares;  // empty: 100 + 50 per zone number between
        bool Fits;
        std::string Description;
    };
    const std::vector<Case> cases = {
        {"one fare, no zones", {"", "", ""}, {{200}, {200, 200}, {200, 200, 200}}, true, "one fare of 200 yen"},
        {"numbered zones out of running order", {"Z1", "Z3", "Z2"}, {}, true, "zones Z1 = 1, Z3 = 3, Z2 = 2"},
        {"named zones in running order",
         {"北", "中", "南"},
         {{100}, {150, 100}, {200, 150, 100}},
         true,
         "zones 北 = 1, 中 = 2, 南 = 3; 100 yen within a zone, 150 yen for 1 zone travelled, 200 yen for 2 zones "
         "travelled"},
        {"a stop without a zone",
         {"A", "", "B"},
         {{100}, {150, 100}, {200, 150, 100}},
         false,
         "stop 2 (s2) has no fare zone"},
        {"zones as far apart with other fares",
         {"A", "B", "C"},
         {{100}, {150, 100}, {200, 170, 100}},
         false,
         "from A to B is 150 yen, but from B to C, 1 zone travelled as well, 170 yen"},
    };
    for (const Case& c : cases) {
        RouteDraft draft;
        for (size_t k = 0; k < c.Zones.size(); ++k) {
            draft.Stops.push_back({"s" + std::to_string(k + 1), "", 0, std::nullopt});
            std::vector<int> row;
            for (size_t j = 0; j <= k; ++j) {
                const auto number = [&](size_t s) { return c.Zones[s].empty() ? 0 : c.Zones[s].back() - '0'; };
                row.push_back(c.Fares.empty() ? 100 + 50 * std::abs(number(k) - number(j)) : c.Fares[k][j]);
            }
            draft.Fares.push_back(row);
        }
        RouteModel route = DocumentFromDraft(draft).Route;
        const ZoneRuleFit fit = FitZoneRule(route, c.Zones);
        EXPECT_EQ(fit.Rule.has_value(), c.Fits) << c.What;
        EXPECT_NE(fit.Description.find(c.Description), std::string::npos) << c.What << ": " << fit.Description;
        if (!fit.Rule) continue;
        for (int k = 0; k < route.Count(); ++k)
            route.SetPosition(k, fit.Positions[size_t(k)]);
        ExpectRuleGivesChart(route, *fit.Rule);
    }
}

}  // namespace
}  // namespace tenlio
