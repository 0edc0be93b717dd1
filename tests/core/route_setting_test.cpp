// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/route_setting.h"

#include <gtest/gtest.h>

#include "route_test_files.h"

namespace tenlio {
namespace {
using testing::FileWithCount;
using testing::TempFolder;
using testing::TestRecords;

// Leading zeros are dropped for the stem, but one digit remains, so no digits and all zeros both
// give 0. The section is held between 1 and 300, because a load wants more records than the
// section and the table has 301 rows.
TEST(RouteSetting, StemAndSection) {
    EXPECT_EQ(RouteStem("00123"), "123");
    EXPECT_EQ(RouteStem("123"), "123");
    EXPECT_EQ(RouteStem(""), "0");
    EXPECT_EQ(RouteStem("00000"), "0");
    EXPECT_EQ(RouteStem("99999"), "99999");

    EXPECT_EQ(SectionFromText(""), 1);
    EXPECT_EQ(SectionFromText("000"), 1);
    EXPECT_EQ(SectionFromText("012"), 12);
    EXPECT_EQ(SectionFromText("300"), 300);
    EXPECT_EQ(SectionFromText("301"), 300);
    EXPECT_EQ(SectionFromText("999"), 300);
}

// An item's index is its digit and -1 is skipped, not read as 0: {-1, 4, -1, 2, -1} gives 42. With
// nothing selected the text is empty, which RouteStem turns into 0 and SectionFromText into 1.
TEST(RouteSetting, ListDigitsSkipListsWithoutSelection) {
    const int route[] = {0, 0, 1, 2, 3};
    EXPECT_EQ(JoinListDigits(route), "00123");
    const int partial[] = {-1, 4, -1, 2, -1};
    EXPECT_EQ(JoinListDigits(partial), "42");
    const int none[] = {-1, -1, -1};
    EXPECT_EQ(JoinListDigits(none), "");
}

// A new keypad sends digits to the section; KeypadTarget is 0 for the section and -1 for the
// route. The route takes five digits and the section three.
TEST(Keypad, DigitsFillTheTargetUpToItsRoom) {
    Keypad keys;
    keys.Press(1);
    keys.Press(2);
    EXPECT_EQ(keys.SectionDisplay, "12");
    keys.Press(kKeyRoute);
    EXPECT_EQ(keys.KeypadTarget, -1);
    keys.Press(5);
    EXPECT_EQ(keys.RouteDisplay, "5");
    EXPECT_EQ(keys.SectionDisplay, "12");
    for (int d : {4, 3, 2, 1, 0})
        keys.Press(d);
    EXPECT_EQ(keys.RouteDisplay, "54321");  // a sixth digit is ignored

    // Choosing a target empties its own display only, so the 12 goes and a new number starts.
    keys.Press(kKeySection);
    EXPECT_EQ(keys.KeypadTarget, 0);
    EXPECT_EQ(keys.SectionDisplay, "");
    for (int d : {9, 8, 7, 6})
        keys.Press(d);
    EXPECT_EQ(keys.SectionDisplay, "987");  // a fourth digit is ignored

    keys.Press(kKeyRoute);  // "系統" empties the route display
    EXPECT_EQ(keys.RouteDisplay, "");
    EXPECT_EQ(keys.SectionDisplay, "987");
}

struct LoadCase {
    const char* name;
    int16_t count;  // the count field
    int records;    // records actually written
    int16_t section;
    RouteLoadOutcome outcome;
    int16_t dataCount;  // expected afterwards (previous value 77)
    // Section - 1 where the outcome is Loaded or Failed; the previous 5 where the section or an
    // empty file is refused.
    int16_t dataIndex;  // expected afterwards (previous value 5)
};

class LoadRouteOutcomes : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadRouteOutcomes, OutcomeAndSideEffects) {
    const LoadCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder.Write("r.hy3", FileWithCount(c.count, TestRecords(c.records)));

    RouteTable table;
    ClearRouteTable(table);
    table.Row(1).StopName = "前の路線";
    // 77 and 5 are values no case arrives at by loading, so seeing them afterwards means the field
    // was left alone.
    RouteState state{"1", c.section, 77, 5};
    RouteLoad result = LoadRoute(path, state, table);

    EXPECT_EQ(result.Outcome, c.outcome) << result.Error.Description;
    EXPECT_EQ(state.DataCount, c.dataCount);
    EXPECT_EQ(state.DataIndex, c.dataIndex);
    // A failure for too many rows comes with the table already filled, so its rows are new; a
    // cut-off file fails with the old rows still in place.
    const bool replaced = c.outcome == RouteLoadOutcome::Loaded || (c.count > kRouteRows && c.records >= c.count);
    EXPECT_EQ(table.Row(1).StopName, replaced ? "停留所1" : "前の路線");
}

// Loading needs more records than the section number: section 12 is refused with 12 records and
// loads with 13, at index 11. A count of 0 has its own outcome, while -3 falls under the section
// check.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LoadRouteOutcomes,
    ::testing::Values(LoadCase{"TwoRecordsSection1", 2, 2, 1, RouteLoadOutcome::Loaded, 2, 0},
                      LoadCase{"TwoRecordsSection2", 2, 2, 2, RouteLoadOutcome::SectionTooLarge, 2, 5},
                      LoadCase{"OneRecord", 1, 1, 1, RouteLoadOutcome::SectionTooLarge, 1, 5},
                      LoadCase{"NoRecords", 0, 0, 1, RouteLoadOutcome::NoRecords, 0, 5},
                      LoadCase{"NegativeCount", -3, 0, 1, RouteLoadOutcome::SectionTooLarge, -3, 5},
                      LoadCase{"SectionEqualsCount", 12, 12, 12, RouteLoadOutcome::SectionTooLarge, 12, 5},
                      LoadCase{"OneMoreThanSection", 13, 13, 12, RouteLoadOutcome::Loaded, 13, 11},
                      LoadCase{"FullTable", 301, 301, 300, RouteLoadOutcome::Loaded, 301, 299},
                      LoadCase{"OneRowTooMany", 302, 302, 1, RouteLoadOutcome::Failed, 302, 0},
                      LoadCase{"CutOffRecord", 10, 9, 3, RouteLoadOutcome::Failed, 10, 2}),
    [](const auto& info) { return info.param.name; });

TEST(LoadRoute, FullTableAndOverflowFillEveryRow) {
    TempFolder folder;
    RouteTable table;
    RouteState state{"", 1, 0, 0};
    // The load fails because record 302 finds no row; rows 1 to 301 are filled all the same.
    ASSERT_EQ(LoadRoute(folder.Write("a.hy3", SerializeRouteFile(TestRecords(302))), state, table).Outcome,
              RouteLoadOutcome::Failed);
    EXPECT_EQ(table.Row(301).StopName, "停留所301");
    EXPECT_EQ(table.Row(301).Cols(150), 100 * 301 + 150);
}

TEST(LoadRoute, CutOffFileGivesTheReadersFailureAndKeepsTheTable) {
    TempFolder folder;
    RouteTable table;
    // Record 4 is whole in the cut file, so the old name survives only if a failed read leaves
    // even the complete records out of the table.
    table.Row(4).StopName = "前";
    RouteState state{"", 1, 0, 0};

    std::string bytes = SerializeRouteFile(TestRecords(5));
    bytes.resize(bytes.size() - 1);  // the last column of record 5 is half there
    RouteLoad result = LoadRoute(folder.Write("a.hy3", bytes), state, table);
    EXPECT_EQ(result.Outcome, RouteLoadOutcome::Failed);
    EXPECT_NE(result.Error.Description.find("5 件目"), std::string::npos) << result.Error.Description;
    EXPECT_EQ(table.Row(4).StopName, "前");

    result = LoadRoute(folder.Write("b.hy3", std::string("\x05", 1)), state, table);
    EXPECT_EQ(result.Outcome, RouteLoadOutcome::Failed);
    EXPECT_NE(result.Error.Description.find("レコード数"), std::string::npos);
}

TEST(LoadRoute, MissingFileChangesNothing) {
    TempFolder folder;
    RouteTable table;
    RouteState state{"", 1, 9, 4};
    EXPECT_EQ(LoadRoute(folder.Path() + "/none.hy3", state, table).Outcome, RouteLoadOutcome::Missing);
    EXPECT_EQ(LoadRoute(folder.Path(), state, table).Outcome, RouteLoadOutcome::Missing);  // a folder
    EXPECT_EQ(state.DataCount, 9);
    EXPECT_EQ(state.DataIndex, 4);
}

TEST(LoadRoute, NamesAndShorterRoutes) {
    TempFolder folder;
    std::vector<RouteRecord> records = TestRecords(50);
    // With no name bytes the ticket number follows the length directly; the checks on row 1 show
    // that the fields after it still line up.
    records[0].NameBytes.clear();                         // L = 0
    records[1].NameBytes = *EncodeCp932("JRﾊﾞｽ駅前2番");  // single- and double-byte characters
    // 0x5C is a backslash in ASCII; as a second byte it belongs to its character and must not be
    // handled alone.
    records[2].NameBytes = *EncodeCp932("表参道ソ能");    // trail bytes 0x5C
    RouteTable table;
    RouteState state{"", 1, 0, 0};
    ASSERT_EQ(LoadRoute(folder.Write("a.hy3", SerializeRouteFile(records)), state, table).Outcome,
              RouteLoadOutcome::Loaded);
    EXPECT_EQ(table.Row(1).StopName, "");
    EXPECT_EQ(table.Row(1).TicketNo, 1);
    EXPECT_EQ(table.Row(1).Cols(1), 101);
    EXPECT_EQ(table.Row(2).StopName, "JRﾊﾞｽ駅前2番");
    EXPECT_EQ(table.Row(3).StopName, "表参道ソ能");
    EXPECT_EQ(table.Row(50).StopName, "停留所50");

    // Ten records after fifty: the rows beyond the new route have to return to RouteRow{}, or
    // stops of the old one would linger.
    ASSERT_EQ(LoadRoute(folder.Write("b.hy3", SerializeRouteFile(TestRecords(10))), state, table).Outcome,
              RouteLoadOutcome::Loaded);
    EXPECT_EQ(table.Row(10).StopName, "停留所10");
    for (int row = 11; row <= 50; ++row)
        EXPECT_EQ(table.Row(row), RouteRow{}) << row;
}

}  // namespace
}  // namespace tenlio
