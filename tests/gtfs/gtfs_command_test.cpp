// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hy3tool gtfs list and import, run in-process: the files they write, read back by the readers of
// the board, and the messages of a wrong command line or a refused write.
#include <gtest/gtest.h>

#include <sstream>

#include "../temp_folder.h"
#include "core/route_file.h"
#include "feed_test_support.h"
#include "hy3tool.h"
#include "sound/broadcast_file.h"
#include "sound/reading_dictionary.h"
#include "support/cp932.h"
#include "support/file_io.h"

namespace tenlio::gtfs {
namespace {

// The two streams are kept apart because results go to Out, while notes and errors go to Err. The
// tests expect status 0 for success, 1 for a run that failed or was refused, and 2 for a wrong
// command line.
struct ToolRun {
    int Status;
    std::string Out, Err;
};

// The arguments start after the program name.
ToolRun Hy3Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunHy3Tool(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<RouteRecord> RouteAt(const std::string& path) {
    const auto bytes = ReadWholeFile(path, SIZE_MAX);
    // ASSERT macros work only in functions returning void. The exception ends the test instead,
    // and GoogleTest reports it as a failure with this text.
    if (!bytes) throw std::runtime_error("no " + path);
    auto parsed = ParseRouteFile(*bytes);
    if (!std::holds_alternative<RouteFileContents>(parsed)) throw std::runtime_error("bad " + path);
    return std::get<RouteFileContents>(parsed).Records;
}

// The fare of a ride from stop j to stop k (from 1, j <= k) of the every-pair feed.
int PairFare(int j, int k) { return 150 + 10 * (k - j) + (j * 7 + k * 3) % 9; }

TEST(GtfsCommand, EveryFareCellOfA45StopTripIsTheFeedsFare) {
    constexpr int kStops = 45;
    std::string stops = "stop_id,stop_name,zone_id\n", times = "trip_id,stop_id,stop_sequence\n",
                fares = "fare_id,price,currency_type\n", rules = "fare_id,route_id,origin_id,destination_id\n";
    // Each stop gets a zone of its own, so every pair of stops can have its own fare. The pairs
    // with j <= k are written, 45 * 46 / 2 = 1035 in all, a stop with itself included. The
    // remainder in PairFare makes the fares uneven: 151 from 1 to 1, 164 from 1 to 2 and 152 from
    // 2 to 2, so a cell filled from the wrong pair is likely to show.
    for (int k = 1; k <= kStops; ++k) {
        const std::string n = std::to_string(k);
        stops += "P" + n + ",第" + n + "停留所,Z" + n + "\n";
        times += "T1,P" + n + "," + n + "\n";
        for (int j = 1; j <= k; ++j) {
            const std::string id = "F" + std::to_string(j) + "-" + n;
            fares += id + "," + std::to_string(PairFare(j, k)) + ",JPY\n";
            rules += id + ",R,Z" + std::to_string(j) + ",Z" + n + "\n";
        }
    }
    TempFolder feed, data;
    // Supplies route R and trip T1, to which the rules and stop times above refer.
    auto files = MinimalFeed(stops, times);
    files["fare_attributes.txt"] = fares;
    files["fare_rules.txt"] = rules;
    for (const auto& [name, bytes] : files)
        feed.Write(name, bytes);
    ZipFolder(feed.Path(), feed / "feed.zip");

    const ToolRun run =
        Hy3Tool({"gtfs", "import", feed / "feed.zip", "--trip", "T1", "--route", "045", "-o", data.Path()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err.find("no fare rule"), std::string::npos) << run.Err;
    // The route was given as 045, but the file name drops the leading zero.
    const std::vector<RouteRecord> records = RouteAt(data / "45.hy3");
    ASSERT_EQ(records.size(), size_t{kStops});
    for (int k = 1; k <= kStops; ++k) {
        const RouteRecord& row = records[k - 1];
        ASSERT_EQ(row.TicketNo, k);
        // Every stop issues a new ticket, so row k has fares for tickets 1 to k. The other cells
        // must be 0, including 46 to 60, which no stop of this route reaches. Ticket t lies in
        // Cols[t - 1].
        for (int t = 1; t <= 60; ++t)
            ASSERT_EQ(row.Cols[t - 1], t <= k ? PairFare(t, k) : 0) << "row " << k << " ticket " << t;
    }
}

TEST(GtfsCommand, ListShowsEachPatternOfEachRoute) {
    const ToolRun run = Hy3Tool({"gtfs", "list", TENLIO_TEST_FEED});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The whole output is compared, order included: a # line for each route, then its patterns.
    // The line end in the headsign of T20-1 becomes a space here, as it would otherwise break the
    // table row in two.
    EXPECT_EQ(run.Out,
              "trip\troute\theadsign\tstops\tfirst\tlast\ttrips\n"
              "# route R10: 10 駅前線, from JR若葉台駅 via 本町 to 桜ヶ丘車庫 (若葉台交通株式会社)\n"
              "T10-1\tR10\t桜ヶ丘車庫\t6\tJR若葉台駅（１番のりば）\t桜ヶ丘車庫\t3\n"
              "T10-3\tR10\tJR若葉台駅\t5\t市役所前\tJR若葉台駅（１番のりば）\t1\n"
              "# route R20: 20 病院循環, 平日 (若葉台交通株式会社)\n"
              "T20-1\tR20\t県立病院前経由 本町\t3\t駅前通り\t本町\t1\n"
              "# route R30: 30 山手長距離線 (若葉台交通株式会社)\n"
              "T30-1\tR30\t山手65丁目\t65\t山手1丁目\t山手65丁目\t1\n");
}

TEST(GtfsCommand, ImportWritesTheRouteItsBroadcastDataAndMergesTheReadings) {
    TempFolder data;
    // The user's own entries: one for a stop of the route, in the user's reading, and a comment.
    data.Write("yomi.csv", *EncodeCp932("# 読み\r\n駅前通り,エキマエトーリ\r\n放出,ハナテン"));
    // Kept in a variable because the same command runs again below, first unchanged and then with
    // --force.
    const std::vector<std::string> import{"gtfs", "import", TENLIO_TEST_FEED, "--trip", "T10-1", "--route",
                                          "7",    "-o",     data.Path()};
    const ToolRun run = Hy3Tool(import);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("route 7: 6 stops, trip T10-1 of route R10, tickets 1 to 6"), std::string::npos) << run.Out;
    // A pair without a fare is a note and not an error: the status is still 0 and the route is
    // written.
    EXPECT_NE(run.Err.find("hy3tool: note: no fare rule for 1 pair of stops"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("駅前通り keeps its reading エキマエトーリ"), std::string::npos) << run.Err;

    EXPECT_EQ(RouteAt(data / "7.hy3").size(), 6u);
    const auto parsed = ParseBroadcastData(*ReadWholeFile(data / "7tp.csv", SIZE_MAX));
    // Points into parsed, which therefore has to stay alive as long as tape is used.
    const auto* tape = std::get_if<std::vector<TapeEntry>>(&parsed);
    ASSERT_TRUE(tape);
    EXPECT_EQ(tape->size(), 6u);
    const ReadingDictionary dictionary = ParseReadingDictionary(*ReadWholeFile(data / "yomi.csv", SIZE_MAX));
    EXPECT_TRUE(dictionary.Problems.empty());
    // The old entries come first, unchanged. 放出 had no line end after it in the file, yet the
    // first new entry does not run into it. The new names lack the platform in brackets, and the
    // feed's hiragana has become katakana. Six stops add four entries: 駅前通り is there already, and
    // one more stop adds none.
    EXPECT_EQ(dictionary.Entries, (std::vector<ReadingEntry>{{"駅前通り", "エキマエトーリ"},
                                                             {"放出", "ハナテン"},
                                                             {"JR若葉台駅", "ジェイアールワカバダイエキ"},
                                                             {"吉野町", "ヨシノチョウ"},
                                                             {"市役所前", "シヤクショマエ"},
                                                             {"桜ヶ丘車庫", "サクラガオカシャコ"}}));
    EXPECT_TRUE(ReadWholeFile(data / "yomi.csv", SIZE_MAX)->starts_with(*EncodeCp932("# 読み\r\n")));

    // A second import asks before it replaces the route, and keeps the files as they are.
    data.Write("7tp.csv", "mine");
    // The marker "mine" shows that the refusal comes before the broadcast file is written, not
    // just before the route file.
    const ToolRun again = Hy3Tool(import);
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("7.hy3 exists"), std::string::npos) << again.Err;
    EXPECT_EQ(*ReadWholeFile(data / "7tp.csv", SIZE_MAX), "mine");
    std::vector<std::string> forced = import;
    forced.push_back("--force");
    ASSERT_EQ(Hy3Tool(forced).Status, 0);
    const auto reparsed = ParseBroadcastData(*ReadWholeFile(data / "7tp.csv", SIZE_MAX));
    ASSERT_TRUE(std::holds_alternative<std::vector<TapeEntry>>(reparsed));
    // Six entries again: --force has replaced the marker as well as the route.
    EXPECT_EQ(std::get<std::vector<TapeEntry>>(reparsed).size(), 6u);
    // Nothing new for the dictionary: it stays as it was.
    EXPECT_EQ(ParseReadingDictionary(*ReadWholeFile(data / "yomi.csv", SIZE_MAX)).Entries.size(), 6u);
}

TEST(GtfsCommand, AUtf8DictionaryStaysUtf8) {
    TempFolder data;
    // The byte order mark shows the encoding, and the name is in capitals to check that the file
    // is found all the same. A second dictionary beside it would appear in Names() below.
    data.Write("YOMI.CSV", "\xEF\xBB\xBF杁中,イリナカ\n");
    ASSERT_EQ(
        Hy3Tool({"gtfs", "import", TENLIO_TEST_FEED, "--trip", "T20-1", "--route", "20", "-o", data.Path()}).Status, 0);
    EXPECT_EQ(data.Names(), (std::vector<std::string>{"20.hy3", "20tp.csv", "YOMI.CSV"}));
    // The existing bytes stay, with their bare LF, and the added lines end in CR LF.
    EXPECT_EQ(*ReadWholeFile(data / "YOMI.CSV", SIZE_MAX),
              "\xEF\xBB\xBF杁中,イリナカ\n駅前通り,エキマエドオリ\r\n県立病院前,ケンリツビョウインマエ\r\n");
}

TEST(GtfsCommand, WrongCommandLinesAndFeeds) {
    TempFolder data;
    // Status 2 goes with a command line that cannot be run as written, such as a route of six
    // digits. Status 1 goes with a proper command that fails on its data: an unknown trip or a
    // feed that does not exist.
    const struct {
        std::vector<std::string> Args;
        int Status;
        const char* Message;
    } cases[] = {
        {{"gtfs"}, 2, "Usage: hy3tool gtfs list FEED"},
        {{"gtfs", "import", TENLIO_TEST_FEED, "--trip", "T10-1", "-o", data.Path()}, 2, "--route is needed"},
        {{"gtfs", "import", TENLIO_TEST_FEED, "--trip", "T10-1", "--route", "123456", "-o", data.Path()},
         2,
         "1 to 5 digits"},
        {{"gtfs", "import", TENLIO_TEST_FEED, "--trip"}, 2, "--trip needs a value"},
        {{"gtfs", "list", TENLIO_TEST_FEED, "--fast", "x"}, 2, "unknown option --fast"},
        {{"gtfs", "import", TENLIO_TEST_FEED, "--trip", "T99", "--route", "1", "-o", data.Path()},
         1,
         "trips.txt: there is no trip T99"},
        {{"gtfs", "list", data / "missing.zip"}, 1, "No such file or directory"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Hy3Tool(c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Message;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
    }
    // None of the failed runs may leave a file behind, not even the import that got as far as
    // looking for its trip.
    EXPECT_TRUE(data.Names().empty());
}

}  // namespace
}  // namespace tenlio::gtfs
