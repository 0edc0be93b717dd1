// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/route_file.h"

#include <gtest/gtest.h>

#include "route_test_files.h"

namespace tenlio {
namespace {
using testing::FileWithCount;
using testing::TempFolder;
using testing::TestRecord;
using testing::TestRecords;

// Pins the bytes for two records: a 2-byte count, then per record a 2-byte name length, the name,
// a 2-byte ticket number and 150 columns of 2 bytes, low byte first.
TEST(RouteFile, LayoutMatchesTheDocumentedBytes) {
    RouteRecord r;
    r.NameBytes = *EncodeCp932("駅前");
    r.TicketNo = 3;
    r.Cols[0] = -1;
    r.Cols[149] = 0x1234;
    std::string bytes = SerializeRouteFile({r, TestRecord(2)});
    // The length 10 is passed because the literal holds zero bytes, at which a plain C string
    // would end: count 2, length 4, the four name bytes, ticket number 3.
    EXPECT_EQ(bytes.substr(0, 10), std::string("\x02\x00\x04\x00\x89\x77\x91\x4F\x03\x00", 10));
    EXPECT_EQ(bytes.substr(10, 2), "\xFF\xFF");
    // Column index 149 lies at 10 + 149 * 2 = 308, the last two bytes of the first record.
    EXPECT_EQ(bytes.substr(308, 2), "\x34\x12");
    // The second record starts at 2 + 308; "停留所2" is 7 bytes.
    EXPECT_EQ(bytes.substr(310, 2), std::string("\x07\x00", 2));
    EXPECT_EQ(bytes.size(), 2u + 308u + 304u + 7u);
}

// What the reader makes of a file: the count once read, and the records or why they are not all
// there.
struct ReaderCase {
    const char* name;
    std::string bytes;
    std::optional<int16_t> count;
    int records;              // records read, -1 for a failure
    const char* failureText;  // part of the failure's description
};

TEST(RouteFile, ReaderReportsHowFarTheFileReads) {
    std::string cutInRecord5 = SerializeRouteFile(TestRecords(5));
    cutInRecord5.resize(cutInRecord5.size() - 1);  // the last column of record 5 is half there
    // A count of -3 is no failure but gives no records. 302 records give the first 301 with the
    // count left at 302, yet the records past the table still have to be there: with 400 announced
    // and 399 written, the failure names record 400.
    const ReaderCase cases[] = {
        {"Three", SerializeRouteFile(TestRecords(3)), 3, 3, ""},
        {"BytesAfterTheLastRecord", SerializeRouteFile(TestRecords(3)) + "junk", 3, 3, ""},
        {"NoRecords", SerializeRouteFile({}), 0, 0, ""},
        {"NegativeCount", FileWithCount(-3, TestRecords(2)), -3, 0, ""},
        {"OverTheTable", SerializeRouteFile(TestRecords(302)), 302, 301, ""},  // the table's rows
        {"CutPastTheTable", FileWithCount(400, TestRecords(399)), 400, -1, "400 件目"},
        {"CutInTheCount", std::string("\x05", 1), std::nullopt, -1, "レコード数"},
        {"CutInRecord5", cutInRecord5, 5, -1, "5 件目"},
        {"RecordMissing", FileWithCount(10, TestRecords(9)), 10, -1, "10 件目"},
    };
    TempFolder folder;
    for (const ReaderCase& c : cases) {
        const RouteFileRead read = ReadRouteFile(folder.Write("r.hy3", c.bytes));
        EXPECT_TRUE(read.Exists) << c.name;
        EXPECT_EQ(read.Count, c.count) << c.name;
        if (c.records < 0) {
            // ASSERT leaves the test here, since std::get on the other alternative would throw.
            ASSERT_TRUE(std::holds_alternative<Failure>(read.Records)) << c.name;
            const Failure& failure = std::get<Failure>(read.Records);
            EXPECT_EQ(failure.Code, kErrPastEndOfFile) << c.name;
            EXPECT_NE(failure.Description.find(c.failureText), std::string::npos) << failure.Description;
        } else {
            ASSERT_TRUE(std::holds_alternative<std::vector<RouteRecord>>(read.Records)) << c.name;
            EXPECT_EQ(std::get<std::vector<RouteRecord>>(read.Records), TestRecords(c.records)) << c.name;
        }
    }
}

TEST(RouteFile, ALargeLegalFileIsReadOnlyAsFarAsTheTableNeeds) {
    TempFolder folder;
    // 32767 records of 65,535-byte names: 2.2 GB, sparse on the disk.
    const std::string path = testing::SparseRouteFile(folder, "r.hy3", 32767, 65535);
    ASSERT_FALSE(path.empty());
    // Taken right before and after the read, so the difference leaves out the making of the file.
    const uint64_t before = testing::BytesReadByProcess();
    const RouteFileRead read = ReadRouteFile(path);
    // The bound below comes to 301 * 65839 + 65534 + 4096 = 19,887,169 bytes, under 1 % of the
    // file; reading all the skipped names would exceed it.
    const uint64_t bytesRead = testing::BytesReadByProcess() - before;
    EXPECT_EQ(read.Count, 32767);
    ASSERT_TRUE(std::holds_alternative<std::vector<RouteRecord>>(read.Records));
    EXPECT_EQ(std::get<std::vector<RouteRecord>>(read.Records).size(), 301u);
    // 301 whole records and two bytes of each of the others.
    EXPECT_LE(bytesRead, 301u * (4 + 65535 + 300) + 2u * 32767 + 4096);
}

TEST(RouteFile, ReaderFindsNoFileWhereThereIsNoneOrAFolder) {
    TempFolder folder;
    EXPECT_FALSE(ReadRouteFile(folder.Path() + "/none.hy3").Exists);
    EXPECT_FALSE(ReadRouteFile(folder.Path()).Exists);
}

// An empty result means the value was stored. Column 1 is the name, 2 the ticket number, and 3 to
// 152 are Cols 1 to 150, so column 152 lands in Cols(150). Text is converted for a numeric column.
TEST(RouteTable, SetRouteCellChecksItsRanges) {
    RouteTable table;
    EXPECT_FALSE(SetRouteCell(table, 301, 152, int32_t{-1}));
    EXPECT_EQ(table.Row(301).Cols(150), -1);
    EXPECT_FALSE(SetRouteCell(table, 1, 2, std::string("42")));
    EXPECT_EQ(table.Row(1).TicketNo, 42);
    EXPECT_FALSE(SetRouteCell(table, 1, 1, std::string("駅前")));
    EXPECT_EQ(table.Row(1).StopName, "駅前");

    // One step outside each end: rows run from 1 to 301 and columns from 1 to 152.
    EXPECT_EQ(SetRouteCell(table, 0, 1, std::string("x"))->Code, kErrOutOfRange);
    EXPECT_EQ(SetRouteCell(table, 302, 1, std::string("x"))->Code, kErrOutOfRange);
    EXPECT_EQ(SetRouteCell(table, 1, 153, int32_t{1})->Code, kErrOutOfRange);
    EXPECT_EQ(SetRouteCell(table, 1, 0, int32_t{1})->Code, kErrOutOfRange);
    // One above the 16-bit maximum of 32767.
    EXPECT_EQ(SetRouteCell(table, 1, 3, int32_t{32768})->Code, kErrOverflow);
    EXPECT_EQ(SetRouteCell(table, 1, 3, std::string("abc"))->Code, kErrTypeMismatch);
    // Column 3 is Cols(1): the two refused writes above left it at 0.
    EXPECT_EQ(table.Row(1).Cols(1), 0);
}

}  // namespace
}  // namespace tenlio
