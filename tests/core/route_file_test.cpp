#include "core/route_file.h"

#include <gtest/gtest.h>

#include "route_test_files.h"

namespace tenlio {
namespace {
using testing::FileWithCount;
using testing::TempFolder;
using testing::TestRecord;
using testing::TestRecords;

TEST(RouteFile, LayoutMatchesTheDocumentedBytes) {
    RouteRecord r;
    r.NameBytes = *EncodeCp932("駅前");
    r.TicketNo = 3;
    r.Cols[0] = -1;
    r.Cols[149] = 0x1234;
    std::string bytes = SerializeRouteFile({r, TestRecord(2)});
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x02\x00\x04\x00\x89\x77\x91\x4F\x03\x00", 10));
    EXPECT_EQ(bytes.substr(10, 2), "\xFF\xFF");
    EXPECT_EQ(bytes.substr(308, 2), "\x34\x12");
    // The second record starts at 2 + 308; "停留所2" is 7 bytes.
    EXPECT_EQ(bytes.substr(310, 2), std::string("\x07\x00", 2));
    EXPECT_EQ(bytes.size(), 2u + 308u + 304u + 7u);
}

struct ReadCase {
    const char* name;
    int16_t count;     // the count field
    int records;       // records actually written
    int16_t section;
    RouteReadOutcome outcome;
    int16_t dataCount;  // expected afterwards (previous value 77)
    int16_t dataIndex;  // expected afterwards (previous value 5)
};

class RouteFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RouteFileRead, OutcomeAndSideEffects) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.Write("r.hy3", FileWithCount(c.count, TestRecords(c.records)));

    RouteTable table;
    ClearRouteTable(table);
    table.Row(1).StopName = "前の路線";
    RouteState state{"1", c.section, 77, 5};
    RouteReadResult result = ReadRouteFile(path, state, table);

    EXPECT_EQ(result.Outcome, c.outcome) << result.Error.Description;
    EXPECT_EQ(state.DataCount, c.dataCount);
    EXPECT_EQ(state.DataIndex, c.dataIndex);
    const bool replaced = c.outcome == RouteReadOutcome::Loaded || (c.count > kRouteRows && c.records >= c.count);
    EXPECT_EQ(table.Row(1).StopName, replaced ? "停留所1" : "前の路線");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RouteFileRead,
    ::testing::Values(ReadCase{"TwoRecordsSection1", 2, 2, 1, RouteReadOutcome::Loaded, 2, 0},
                      ReadCase{"TwoRecordsSection2", 2, 2, 2, RouteReadOutcome::SectionTooLarge, 2, 5},
                      ReadCase{"OneRecord", 1, 1, 1, RouteReadOutcome::SectionTooLarge, 1, 5},
                      ReadCase{"NoRecords", 0, 0, 1, RouteReadOutcome::NoRecords, 0, 5},
                      ReadCase{"NegativeCount", -3, 0, 1, RouteReadOutcome::SectionTooLarge, -3, 5},
                      ReadCase{"SectionEqualsCount", 12, 12, 12, RouteReadOutcome::SectionTooLarge, 12, 5},
                      ReadCase{"OneMoreThanSection", 13, 13, 12, RouteReadOutcome::Loaded, 13, 11},
                      ReadCase{"FullTable", 301, 301, 300, RouteReadOutcome::Loaded, 301, 299},
                      ReadCase{"OneRowTooMany", 302, 302, 1, RouteReadOutcome::Failed, 302, 0},
                      ReadCase{"CutOffRecord", 10, 9, 3, RouteReadOutcome::Failed, 10, 2}),
    [](const auto& info) { return info.param.name; });

TEST(RouteFile, FullTableAndOverflowFillEveryRow) {
    TempFolder folder;
    RouteTable table;
    RouteState state{"", 1, 0, 0};
    ASSERT_EQ(ReadRouteFile(folder.Write("a.hy3", SerializeRouteFile(TestRecords(302))), state, table).Outcome,
              RouteReadOutcome::Failed);
    EXPECT_EQ(table.Row(301).StopName, "停留所301");
    EXPECT_EQ(table.Row(301).Cols(150), 100 * 301 + 150);
}

TEST(RouteFile, CutOffFileNamesTheRecordAndKeepsTheTable) {
    TempFolder folder;
    RouteTable table;
    table.Row(4).StopName = "前";
    RouteState state{"", 1, 0, 0};

    std::string bytes = SerializeRouteFile(TestRecords(5));
    bytes.resize(bytes.size() - 1);  // the last column of record 5 is half there
    RouteReadResult result = ReadRouteFile(folder.Write("a.hy3", bytes), state, table);
    EXPECT_EQ(result.Outcome, RouteReadOutcome::Failed);
    EXPECT_NE(result.Error.Description.find("5 件目"), std::string::npos) << result.Error.Description;
    EXPECT_EQ(table.Row(4).StopName, "前");

    result = ReadRouteFile(folder.Write("b.hy3", std::string("\x05", 1)), state, table);
    EXPECT_EQ(result.Outcome, RouteReadOutcome::Failed);
    EXPECT_NE(result.Error.Description.find("レコード数"), std::string::npos);
}

TEST(RouteFile, MissingFileChangesNothing) {
    TempFolder folder;
    RouteTable table;
    RouteState state{"", 1, 9, 4};
    EXPECT_EQ(ReadRouteFile(folder.Path() + "/none.hy3", state, table).Outcome, RouteReadOutcome::Missing);
    EXPECT_EQ(ReadRouteFile(folder.Path(), state, table).Outcome, RouteReadOutcome::Missing);  // a folder
    EXPECT_EQ(state.DataCount, 9);
    EXPECT_EQ(state.DataIndex, 4);
}

TEST(RouteFile, NamesAndShorterRoutes) {
    TempFolder folder;
    std::vector<RouteRecord> records = TestRecords(50);
    records[0].NameBytes.clear();                         // L = 0
    records[1].NameBytes = *EncodeCp932("JRﾊﾞｽ駅前2番");  // single- and double-byte characters
    records[2].NameBytes = *EncodeCp932("表参道ソ能");      // trail bytes 0x5C
    RouteTable table;
    RouteState state{"", 1, 0, 0};
    ASSERT_EQ(ReadRouteFile(folder.Write("a.hy3", SerializeRouteFile(records)), state, table).Outcome,
              RouteReadOutcome::Loaded);
    EXPECT_EQ(table.Row(1).StopName, "");
    EXPECT_EQ(table.Row(1).TicketNo, 1);
    EXPECT_EQ(table.Row(1).Cols(1), 101);
    EXPECT_EQ(table.Row(2).StopName, "JRﾊﾞｽ駅前2番");
    EXPECT_EQ(table.Row(3).StopName, "表参道ソ能");
    EXPECT_EQ(table.Row(50).StopName, "停留所50");

    ASSERT_EQ(ReadRouteFile(folder.Write("b.hy3", SerializeRouteFile(TestRecords(10))), state, table).Outcome,
              RouteReadOutcome::Loaded);
    EXPECT_EQ(table.Row(10).StopName, "停留所10");
    for (int row = 11; row <= 50; ++row) EXPECT_EQ(table.Row(row), RouteRow{}) << row;
}

TEST(RouteFile, BytesAfterTheLastRecordAreIgnored) {
    TempFolder folder;
    RouteTable table;
    RouteState state{"", 1, 0, 0};
    EXPECT_EQ(ReadRouteFile(folder.Write("a.hy3", SerializeRouteFile(TestRecords(3)) + "junk"), state, table).Outcome,
              RouteReadOutcome::Loaded);
}

TEST(RouteTable, SetRouteCellChecksItsRanges) {
    RouteTable table;
    EXPECT_FALSE(SetRouteCell(table, 301, 152, int32_t{-1}));
    EXPECT_EQ(table.Row(301).Cols(150), -1);
    EXPECT_FALSE(SetRouteCell(table, 1, 2, std::string("42")));
    EXPECT_EQ(table.Row(1).TicketNo, 42);
    EXPECT_FALSE(SetRouteCell(table, 1, 1, std::string("駅前")));
    EXPECT_EQ(table.Row(1).StopName, "駅前");

    EXPECT_EQ(SetRouteCell(table, 0, 1, std::string("x"))->Code, kErrOutOfRange);
    EXPECT_EQ(SetRouteCell(table, 302, 1, std::string("x"))->Code, kErrOutOfRange);
    EXPECT_EQ(SetRouteCell(table, 1, 153, int32_t{1})->Code, kErrOutOfRange);
    EXPECT_EQ(SetRouteCell(table, 1, 0, int32_t{1})->Code, kErrOutOfRange);
    EXPECT_EQ(SetRouteCell(table, 1, 3, int32_t{32768})->Code, kErrOverflow);
    EXPECT_EQ(SetRouteCell(table, 1, 3, std::string("abc"))->Code, kErrTypeMismatch);
    EXPECT_EQ(table.Row(1).Cols(1), 0);
}

}  // namespace
}  // namespace tenlio
