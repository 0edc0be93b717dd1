// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A trip turned into a route: board names and readings, ticket numbers (past 60 too), fares from
// route-specific, general and contained-zone rules, and the broadcast data it announces with.
#include <gtest/gtest.h>

#include "feed_test_support.h"
#include "gtfs/board_names.h"
#include "gtfs/route_import.h"
#include "sound/broadcast_file.h"
#include "sound/broadcast_writer.h"

namespace tenlio::gtfs {
namespace {

ImportedRoute Import(Feed& feed, const std::string& trip) {
    auto imported = ImportTrip(feed, trip);
    if (auto* problem = std::get_if<FeedProblem>(&imported)) throw std::runtime_error(problem->Describe());
    return std::move(std::get<ImportedRoute>(imported));
}

// The fare cells of the tickets issued so far, row by row.
std::vector<std::vector<int>> Chart(const ImportedRoute& route) {
    std::vector<std::vector<int>> rows;
    for (size_t k = 0; k < route.Stops.size(); ++k)
        rows.emplace_back(route.Fares[k].begin(), route.Fares[k].begin() + route.Stops[k].TicketNo);
    return rows;
}

bool HasNote(const ImportedRoute& route, const std::string& text) {
    for (const std::string& note : route.Notes)
        if (note.find(text) != std::string::npos) return true;
    return false;
}

TEST(BoardNames, PlatformsDroppedAndCharactersMapped) {
    const struct {
        const char* Name;
        const char* Platform;
        const char* Board;
        const char* Dropped;
        size_t Mapped;
    } cases[] = {
        {"駅前（６番のりば）", "", "駅前", "（６番のりば）", 0},
        {"JR若葉台駅 (2番乗り場)", "", "JR若葉台駅", "(2番乗り場)", 0},
        {"中央（３）", "", "中央", "（３）", 0},
        {"中央（A）", "A", "中央", "（A）", 0},
        {"市役所（北口）", "", "市役所（北口）", "", 0},  // a part of the name, not a platform
        {"（臨時）", "", "（臨時）", "", 0},
        {"  ＪＲ駅前１  ", "", "ＪＲ駅前１", "", 0},  // full-width forms stay
        {"𠮷野町", "", "吉野町", "", 1},
        {"葛\U000E0100飾", "", "葛飾", "", 1},  // a variation selector
        {"Café ㉑", "", "Cafe (21)", "", 2},
        {"\"駅\"", "", "＂駅＂", "", 2},
        {"\xFF駅", "", "〓駅", "", 1},  // not UTF-8
        {"\U0001F68C前", "", "〓前", "", 1},
        {"\t本\r\n町 ", "", "本  町", "", 0},  // line ends cannot stand in the broadcast data
    };
    for (const auto& c : cases) {
        const BoardName board = MakeBoardName(c.Name, c.Platform);
        EXPECT_EQ(board.Name, c.Board) << c.Name;
        EXPECT_EQ(board.PlatformDropped, c.Dropped) << c.Name;
        EXPECT_EQ(board.Mapped.size(), c.Mapped) << c.Name;
    }
    EXPECT_EQ(MakeBoardName("𠮷野町").Mapped.at(0), "𠮷 → 吉");

    EXPECT_EQ(DictionaryReading("じぇいあーるわかばだいえき（1ばんのりば）"), "ジェイアールワカバダイエキ");
    EXPECT_EQ(DictionaryReading("ほん　まち・にし"), "ホンマチニシ");
    EXPECT_EQ(DictionaryReading("Honmachi"), "");
    EXPECT_EQ(DictionaryReading("ヷ"), "");  // no code page 932 form
}

TEST(RouteImport, ARouteOfItsOwnRulesOverAGeneralOne) {
    Feed feed = TestFeed();
    const ImportedRoute route = Import(feed, "T10-2");  // its stop times are written backwards
    std::vector<std::string> names, readings;
    for (const ImportedStop& stop : route.Stops) {
        names.push_back(stop.BoardName);
        readings.push_back(stop.Reading);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"JR若葉台駅", "駅前通り", "本町", "吉野町", "市役所前", "桜ヶ丘車庫"}));
    EXPECT_EQ(readings, (std::vector<std::string>{"ジェイアールワカバダイエキ", "エキマエドオリ", "", "ヨシノチョウ",
                                                  "シヤクショマエ", "サクラガオカシャコ"}));
    // Zones Z1 Z1 Z2 Z2 Z3 Z3; R10's Z1 → Z2 is 220 where the general rule says 150; Z3 → Z3 has
    // no rule.
    EXPECT_EQ(Chart(route), (std::vector<std::vector<int>>{{180},
                                                           {180, 180},
                                                           {220, 220, 180},
                                                           {220, 220, 180, 180},
                                                           {260, 260, 220, 220, 0},
                                                           {260, 260, 220, 220, 0, 0}}));
    EXPECT_TRUE(HasNote(route, "no fare rule for 1 pair of stops, left 0: 市役所前 → 桜ヶ丘車庫"))
        << route.Notes.size();
    EXPECT_TRUE(HasNote(route, "𠮷 → 吉"));
    EXPECT_TRUE(HasNote(route, "本町: no reading"));
    using ZoneFare = std::pair<std::pair<std::string, std::string>, int16_t>;
    EXPECT_EQ(
        route.ZoneFares,
        (std::vector<ZoneFare>{
            {{"Z1", "Z1"}, 180}, {{"Z1", "Z2"}, 220}, {{"Z1", "Z3"}, 260}, {{"Z2", "Z2"}, 180}, {{"Z2", "Z3"}, 220}}));

    const std::vector<RouteRecord> records = route.Records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[3].NameBytes, "\x8B\x67\x96\xEC\x92\xAC");  // 吉野町 in code page 932
    EXPECT_EQ(records[5].TicketNo, 6);
    EXPECT_EQ(records[5].Cols[60], 0);

    // Announcements: the destination at the first stop, then the next stop at each step.
    const auto parsed = ParseBroadcastData(*SerializeBroadcastData(route.Announcements()));
    const auto* tape = std::get_if<std::vector<TapeEntry>>(&parsed);
    ASSERT_TRUE(tape && tape->size() == 6u);
    EXPECT_EQ(
        (*tape)[0],
        (TapeEntry{"ご乗車ありがとうございます。このバスは、桜ヶ丘車庫行きです。整理券をお取りください。", 0, 1}));
    EXPECT_EQ((*tape)[3], (TapeEntry{"次は、吉野町。お降りの方は、お知らせください。", 1, 1}));
    EXPECT_EQ((*tape)[5], (TapeEntry{"次は、終点、桜ヶ丘車庫です。お忘れ物のないよう、ご注意ください。", 1, 2}));
}

TEST(RouteImport, GeneralAndContainedZoneRules) {
    Feed feed = TestFeed();
    // 駅前通り (Z1), 県立病院前 (Z4), 本町 (Z2): a ride through Z4 and Z2 is 200 by R20's rule; from
    // Z4 a general rule says 170; Z1 → Z4 passes only Z1 and Z4 and has no rule.
    const ImportedRoute route = Import(feed, "T20-1");
    EXPECT_EQ(Chart(route), (std::vector<std::vector<int>>{{0}, {0, 170}, {200, 200, 0}}));
    EXPECT_TRUE(HasNote(route, "1 pair of stops, left 0: 駅前通り → 県立病院前"));
}

TEST(RouteImport, MoreStopsThanTicketNumbers) {
    // 65 stops in 13 zones of five: the stops of a zone share a number.
    Feed feed = TestFeed();
    const ImportedRoute route = Import(feed, "T30-1");
    ASSERT_EQ(route.Stops.size(), 65u);
    for (size_t k = 0; k < 65; ++k) {
        const int zone = static_cast<int>(k / 5) + 1;
        ASSERT_EQ(route.Stops[k].TicketNo, zone) << k;
        for (int t = 1; t <= zone; ++t)
            ASSERT_EQ(route.Fares[k][t - 1], 100 + 20 * (zone - t)) << k << " " << t;
    }
    EXPECT_TRUE(HasNote(route, "13 numbers in all"));

    // 70 stops of a zone each: numbers past 60 are not there, so the stops from the 60th on issue 60.
    std::string stops = "stop_id,stop_name,zone_id\n", times = "trip_id,stop_id,stop_sequence\n",
                fares = "fare_id,price,currency_type\n", rules = "fare_id,origin_id,destination_id\n";
    for (int i = 1; i <= 70; ++i) {
        stops += "P" + std::to_string(i) + ",停留所" + std::to_string(i) + ",Z" + std::to_string(i) + "\n";
        times += "T1,P" + std::to_string(i) + "," + std::to_string(i) + "\n";
        for (int j = 1; j <= i; ++j) {
            const std::string id = "F" + std::to_string(j) + "_" + std::to_string(i);
            fares += id + "," + std::to_string(100 + 10 * (i - j) + j) + ",JPY\n";
            rules += id + ",Z" + std::to_string(j) + ",Z" + std::to_string(i) + "\n";
        }
    }
    auto files = MinimalFeed(stops, times);
    files["fare_attributes.txt"] = fares;
    files["fare_rules.txt"] = rules;
    Feed many = MemoryFeed(files);
    const ImportedRoute capped = Import(many, "T1");
    EXPECT_EQ(capped.Stops[58].TicketNo, 59);
    EXPECT_EQ(capped.Stops[59].TicketNo, 60);
    EXPECT_EQ(capped.Stops[69].TicketNo, 60);
    EXPECT_EQ(capped.Fares[69][59], 100 + 10 * (70 - 60) + 60);  // the fare from the 60th stop
    EXPECT_EQ(capped.Fares[69][0], 100 + 10 * 69 + 1);
    EXPECT_TRUE(
        HasNote(capped, "the trip needs 70 ticket numbers; the board has 60: the stops from 停留所60 (stop 60) on"));
}

TEST(RouteImport, TripsThatCannotBeARoute) {
    std::string stops = "stop_id,stop_name\n", times = "trip_id,stop_id,stop_sequence\n";
    for (int i = 0; i < 302; ++i) {
        stops += "P" + std::to_string(i) + ",x\n";
        times += "T1,P" + std::to_string(i) + "," + std::to_string(i) + "\n";
    }
    Feed feed = MemoryFeed(MinimalFeed(stops, times));
    const auto tooLong = ImportTrip(feed, "T1");
    ASSERT_TRUE(std::holds_alternative<FeedProblem>(tooLong));
    EXPECT_EQ(std::get<FeedProblem>(tooLong).Describe(),
              "stop_times.txt: trip T1 has 302 stops; a route holds at most 301");
    const auto noTimes = ImportTrip(feed, "T2");
    ASSERT_TRUE(std::holds_alternative<FeedProblem>(noTimes));
    EXPECT_EQ(std::get<FeedProblem>(noTimes).Describe(), "stop_times.txt: trip T2 has no stop times");
    EXPECT_TRUE(std::holds_alternative<FeedProblem>(ImportTrip(feed, "T3")));
}

TEST(BroadcastWriter, WritesWhatReadsBackAndRefusesWhatCannot) {
    const std::vector<TapeEntry> entries{{"次は、駅前。", 1, 1}, {"言う\"はい\"", 0, 0}, {"", -3, 32767}};
    const auto bytes = SerializeBroadcastData(entries);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(ParseBroadcastData(*bytes), (std::variant<std::vector<TapeEntry>, BroadcastFault>(entries)));
    EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n");
    for (const char* text : {"a\"b,c", "two\nlines", "𠮷", " \"x"})
        EXPECT_FALSE(SerializeBroadcastData({{text, 0, 0}})) << text;
}

}  // namespace
}  // namespace tenlio::gtfs
