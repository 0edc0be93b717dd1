// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a feed: the CSV rules of its files, damaged files named with their lines, zip archives
// and folders, and the stop patterns streamed from stop_times.txt.
#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "feed_test_support.h"
#include "gtfs/csv_table.h"
#include "support/file_io.h"

namespace tenlio::gtfs {
namespace {

using Records = std::vector<std::vector<std::string>>;

// The records of a file whose header names the columns a, b and c, read by column name.
Records ReadAbc(const std::string& bytes) {
    // Damage makes the reading throw FeedError, which passes through here to the caller; the test
    // of damaged files relies on that.
    auto files = MemoryFeedFiles({{"x.txt", bytes}});
    CsvTable table = RequiredTable(*files, "x.txt");
    // Looking the columns up by name gives the order a, b, c whatever the header's order. A column
    // the header lacks reads as an empty field in every record.
    const int a = table.Column("a"), b = table.Column("b"), c = table.Column("c");
    Records records;
    while (table.Next())
        records.push_back({std::string(table.Field(a)), std::string(table.Field(b)), std::string(table.Field(c))});
    return records;
}

TEST(CsvTable, ReadsTheLayoutsFeedsComeIn) {
    // Blank lines make no record, and a short record is filled up with empty fields. Fields past
    // the header are accepted as long as they are empty: "1,2,3,," passes, while "1,2,3,4" is
    // damage in the test further down. The literal with the byte order mark is closed after \xBF
    // because the hex escape would otherwise take in the letter a.
    const struct {
        const char* What;
        std::string Bytes;
        Records Want;
    } cases[] = {
        {"LF", "a,b,c\n1,2,3\n4,5,6\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"byte order mark and CR LF",
         "\xEF\xBB\xBF"
         "a,b,c\r\n1,2,3\r\n",
         {{"1", "2", "3"}}},
        {"no line end at the end", "a,b,c\n1,2,3", {{"1", "2", "3"}}},
        {"columns in another order, unknown ones", "x,c,a,b\n0,3,1,2\n", {{"1", "2", "3"}}},
        {"a column missing from the header", "a,c\n1,3\n", {{"1", "", "3"}}},
        {"quotes holding commas, quotes and a line end",
         "a,b,c\n\"1,x\",\"say \"\"hi\"\"\",\"two\nlines\"\n",
         {{"1,x", "say \"hi\"", "two\nlines"}}},
        {"spaces around fields and names", " a , b ,c\n 1 , \"2\" ,3\n", {{"1", "2", "3"}}},
        {"blank lines", "a,b,c\n\n1,2,3\r\n\r\n\n4,5,6\n\n", {{"1", "2", "3"}, {"4", "5", "6"}}},
        {"fewer fields, and empty ones past the header", "a,b,c\n1\n1,2,3,,\n", {{"1", "", ""}, {"1", "2", "3"}}},
        {"empty quoted field", "a,b,c\n\"\",,\n", {{"", "", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAbc(c.Bytes), c.Want) << c.What;
}

TEST(CsvTable, RecordsAcrossTheReadBuffer) {
    // Far more than one buffer, with a long quoted field and a line end right at every boundary
    // the sizes lead to.
    std::string bytes = "a,b,c\n";
    // Long, but below the limit of 1 MiB for a record.
    const std::string longText(300000, 'x');
    // The long field comes at i = 7, 50007, 100007 and 150007. With the short records the file is
    // about 3.5 MB, and the growing width of the numbers shifts where the line ends fall.
    for (int i = 0; i < 200000; ++i)
        bytes += std::to_string(i) + (i % 50000 == 7 ? ",\"" + longText + "\"," : ",b,") + "c\r\n";
    const Records records = ReadAbc(bytes);
    // The count and the two indexes together show that no record was lost, split or joined: record
    // i must still be the one numbered i.
    ASSERT_EQ(records.size(), 200000u);
    EXPECT_EQ(records[199999], (std::vector<std::string>{"199999", "b", "c"}));
    EXPECT_EQ(records[50007][1], longText);
}

TEST(CsvTable, DamageIsNamedWithItsLine) {
    const struct {
        std::string Bytes;
        long Line;
        const char* Message;
    } cases[] = {
        {"a,b,c\n1,2,3\n\"open,2,3\n4,5,6\n", 3, "a quoted field is not closed"},
        {"a,b,c\n1,\"2\"x,3\n", 2, "text after the closing quote"},
        {"a,b,c\n1,2\"x,3\n", 2, "a quote inside a field"},
        {"a,b,c\n\"two\nlines\",2,3\n1,2,3,4\n", 4, "4 fields, but the header names 3 columns"},
        {"a,b,c\n\"1\"\r3\n", 2, "a carriage return inside a field"},
        {"a,b,c\n1," + std::string(1100000, 'y') + ",3\n", 2, "a record longer than 1 MiB"},
        {"a,b,c\n1,\"" + std::string(1100000, 'y') + "\",3\n", 2, "a record longer than 1 MiB"},
        {"", 0, "the file is empty"},
    };
    for (const auto& c : cases) {
        try {
            // The records are of no interest: getting past this call means that the damage went
            // unnoticed.
            ReadAbc(c.Bytes);
            ADD_FAILURE() << "accepted: " << c.Message;
        } catch (const FeedError& error) {
            EXPECT_EQ(error.Problem().File, "x.txt");
            EXPECT_EQ(error.Problem().Line, c.Line) << c.Message;
            // A part of the message is enough, so the wording around it is free to change.
            EXPECT_NE(error.Problem().Message.find(c.Message), std::string::npos) << error.what();
        }
    }
}

// Turns each pattern into one line: first trip, route, headsign, number of stops, first and last
// stop name, number of trips. A problem becomes the single line of the result, so callers compare
// the same type in both cases. The feed is not const because going through the stop times can add
// to its Warnings.
std::vector<std::string> PatternLines(Feed& feed) {
    auto patterns = feed.Patterns();
    if (auto* problem = std::get_if<FeedProblem>(&patterns)) return {problem->Describe()};
    std::vector<std::string> lines;
    // Stops holds indexes into feed.Stops, not ids. front() and back() need a pattern with at
    // least one stop.
    for (const StopPattern& p : std::get<std::vector<StopPattern>>(patterns))
        lines.push_back(p.FirstTripId + " " + p.RouteId + " " + p.Headsign + " " + std::to_string(p.Stops.size()) +
                        " " + feed.Stops[p.Stops.front()].Name + " " + feed.Stops[p.Stops.back()].Name + " " +
                        std::to_string(p.TripCount));
    return lines;
}

TEST(Feed, TheTestFeedFromAFolderAndFromZipArchives) {
    // Route R10 has two patterns, as its trips differ in their stops. The headsign of T20-1 keeps
    // the line end from its quoted field.
    const std::vector<std::string> want{
        "T10-1 R10 桜ヶ丘車庫 6 JR若葉台駅（１番のりば） 桜ヶ丘車庫 3",
        "T10-3 R10 JR若葉台駅 5 市役所前 JR若葉台駅（１番のりば） 1",
        "T20-1 R20 県立病院前経由\n本町 3 駅前通り 本町 1",
        "T30-1 R30 山手65丁目 65 山手1丁目 山手65丁目 1",
    };
    Feed folder = TestFeed();
    EXPECT_EQ(PatternLines(folder), want);
    EXPECT_EQ(folder.Agencies.at(0).Name, "若葉台交通株式会社");  // agency_jp's official name
    EXPECT_EQ(folder.FindRoute("R20")->LongName, "病院循環, 平日");
    EXPECT_EQ(folder.ReadingOf(folder.Stops.at(1)), "えきまえどおり");  // by the name's value
    EXPECT_EQ(folder.ReadingOf(folder.Stops.at(2)), "");                // only an English one

    TempFolder temp;
    // The files may lie at the top of the archive or inside one folder. The second round replaces
    // the archive of the first, since ZipFolder truncates an existing one.
    for (const std::string prefix : {"", "feed-2026/"}) {
        ZipFolder(TENLIO_TEST_FEED, temp / "feed.zip", prefix);
        Feed zipped = ReadOrFail(Feed::Read(temp / "feed.zip"));
        EXPECT_EQ(PatternLines(zipped), want) << prefix;
    }
}

TEST(Feed, StopTimesOfATripSpreadOverTheFileMakeTheSamePatterns) {
    const std::string stops = "stop_id,stop_name\nA,甲\nB,乙\nC,丙\n";
    Feed together = MemoryFeed(
        MinimalFeed(stops, "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,3\nT2,A,1\nT2,B,2\nT2,C,3\n"));
    // The lines of the two trips alternate, and those of T2 come as 3, 1, 2. They have to be
    // gathered by trip and ordered by stop_sequence, not by their place in the file.
    Feed spread = MemoryFeed(
        MinimalFeed(stops, "trip_id,stop_id,stop_sequence\nT1,A,1\nT2,C,3\nT1,B,2\nT2,A,1\nT1,C,3\nT2,B,2\n"));
    // Both trips fall into one pattern named after T1, with a count of 2. The two spaces after R
    // enclose an empty headsign, for which MinimalFeed has no column.
    const std::vector<std::string> want{"T1 R  3 甲 丙 2"};
    EXPECT_EQ(PatternLines(together), want);
    EXPECT_EQ(PatternLines(spread), want);
    // Indexes of A, B and C in stops.txt, in riding order although the file lists C first for T2.
    EXPECT_EQ(std::get<std::vector<uint32_t>>(spread.TripStops("T2")), (std::vector<uint32_t>{0, 1, 2}));
}

TEST(Feed, ReadingsInTheOlderLayoutOfTranslations) {
    auto files = MinimalFeed("stop_id,stop_name\nA,甲\nB,乙\n", "trip_id,stop_id,stop_sequence\n");
    // This layout has no table or field columns: the stop's name itself is the key. Only ja-Hrkt
    // counts as a reading, so the plain ja entry leaves 乙 without one.
    files["translations.txt"] = "trans_id,lang,translation\n甲,ja-Hrkt,こう\n甲,en,Ko\n乙,ja,おつ\n";
    const Feed feed = MemoryFeed(files);
    EXPECT_EQ(feed.ReadingOf(feed.Stops[0]), "こう");
    EXPECT_EQ(feed.ReadingOf(feed.Stops[1]), "");
}

TEST(Feed, DamagedOrIncompleteFeedsSayWhere) {
    const std::string stops = "stop_id,stop_name\nA,甲\nB,乙\n";
    const struct {
        std::map<std::string, std::string> Files;
        std::string Want;
    } cases[] = {
        {MinimalFeed("stop_name\n甲\n", ""), "stops.txt: line 1: the header has no column stop_id"},
        {MinimalFeed(stops + "A,again\n", ""), "stops.txt: line 4: stop A is defined twice"},
        {[&] {
             // Starts from a complete set, so that the missing trips.txt is the one thing wrong.
             auto files = MinimalFeed(stops, "");
             files.erase("trips.txt");
             return files;
         }(),
         "trips.txt: the feed has no trips.txt"},
    };
    for (const auto& c : cases) {
        const auto read = Feed::Read(MemoryFeedFiles(c.Files));
        ASSERT_TRUE(std::holds_alternative<FeedProblem>(read)) << c.Want;
        EXPECT_EQ(std::get<FeedProblem>(read).Describe(), c.Want);
    }

    // The feed opens despite the bad stop_sequence, or MemoryFeed would throw. The stop times are
    // read when patterns are asked for, and the problem comes out there.
    Feed feed = MemoryFeed(MinimalFeed(stops, "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,second\n"));
    EXPECT_EQ(PatternLines(feed),
              std::vector<std::string>{"stop_times.txt: line 3: stop_sequence \"second\" is not a whole number"});

    // Lines of unknown trips and stops are skipped and warned of.
    Feed odd = MemoryFeed(MinimalFeed(stops, "trip_id,stop_id,stop_sequence\nT1,A,1\nT9,A,1\nT1,Q,2\nT1,B,3\n"));
    EXPECT_EQ(PatternLines(odd), std::vector<std::string>{"T1 R  2 甲 乙 1"});
    // Keeps the index size() - 2 below from wrapping around when there are too few warnings.
    ASSERT_GE(odd.Warnings.size(), 2u);
    EXPECT_NE(odd.Warnings[odd.Warnings.size() - 2].find("stop_times.txt: line 3: trip T9 is not in trips.txt"),
              std::string::npos);
    // Streaming one trip warns of what it skips too: the route would lack that stop.
    const size_t warned = odd.Warnings.size();
    // Stop Q is left out, so the trip has two stops instead of three.
    EXPECT_EQ(std::get<std::vector<uint32_t>>(odd.TripStops("T1")).size(), 2u);
    EXPECT_NE(odd.Warnings.back().find("stop_times.txt: line 4: stop Q is not in stops.txt"), std::string::npos);
    // The growth shows that TripStops warned by itself; the last warning alone could be one left
    // by the earlier call.
    EXPECT_GT(odd.Warnings.size(), warned);

    TempFolder temp;
    // An archive whose stop times were damaged after it was made fails its check.
    for (const auto& [name, bytes] : MinimalFeed(stops, "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\n"))
        temp.Write(name, bytes);
    // Stored without compression, the text of stop_times.txt stands in the archive as it is and
    // can be found and changed below.
    ZipFolder(temp.Path(), temp / "stored.zip", "", ZIP_CM_STORE);
    std::string archive = *ReadWholeFile(temp / "stored.zip", SIZE_MAX);
    // One byte replaces another, so sizes and offsets still fit and the checksum alone tells.
    // Without that check the line would read as one of an unknown trip X1 and merely be skipped.
    archive[archive.find("T1,B,2")] = 'X';
    // Opening succeeds because the damaged entry is not read until PatternLines asks for the
    // patterns.
    Feed damaged = ReadOrFail(Feed::Read(ZipFeedFiles(archive)));
    const auto lines = PatternLines(damaged);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("stop_times.txt: cannot be read from the archive: CRC error")) << lines[0];

    const auto notFeed = Feed::Read(temp.Write("feed.zip", "not a zip"));
    ASSERT_TRUE(std::holds_alternative<FeedProblem>(notFeed));
    EXPECT_NE(std::get<FeedProblem>(notFeed).Message.find("not a feed folder or zip archive"), std::string::npos);
}

}  // namespace
}  // namespace tenlio::gtfs
