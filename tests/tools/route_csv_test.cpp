// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "route_csv.h"

#include <gtest/gtest.h>

#include "route_fixtures.h"

namespace tenlio {
namespace {

using testing::CsvLine;
using testing::CsvWith;
using testing::Record;
using testing::Sjis;
using testing::ValidFields;

// Reads a CSV that should be good. An error is recorded as a failure and an empty list returned,
// so callers check the size or use at() before they look at a record.
std::vector<RouteRecord> ReadOk(const std::string& csv) {
    auto read = ReadRouteCsv(csv);
    if (auto* error = std::get_if<RouteCsvError>(&read)) ADD_FAILURE() << Describe(*error);
    // Index 0 of the result is the list of records and index 1 the error; the tests below rely on
    // the same order.
    return read.index() == 0 ? std::get<0>(read) : std::vector<RouteRecord>{};
}

// The counterpart of ReadOk for writing. It passes on the CSV text and drops the list of changed
// names, which has a test of its own at the end.
std::string WriteOk(const std::vector<RouteRecord>& records) {
    auto text = WriteRouteCsv(records);
    if (auto* error = std::get_if<RouteRecordError>(&text)) ADD_FAILURE() << error->Message;
    return text.index() == 0 ? std::get<0>(text).Csv : "";
}

TEST(RouteCsv, HeaderNamesTheFieldsInOrder) {
    const std::string& header = RouteCsvHeader();
    EXPECT_EQ(header.substr(0, 21), "name,ticket,c1,c2,c3,");
    EXPECT_EQ(header.substr(header.size() - 10), ",c149,c150");
    // One comma fewer than columns: 151 for the 152 columns name, ticket and c1 to c150.
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), kRouteCsvColumns - 1);
}

TEST(RouteCsv, EveryValueAndNameSurvivesTheRoundTrip) {
    const std::vector<RouteRecord> records = testing::EveryValueRecords();
    const std::string csv = WriteOk(records);
    // Compares the records, then the text written from them once more, so a second export gives
    // the same file.
    EXPECT_EQ(ReadOk(csv), records);
    EXPECT_EQ(WriteOk(ReadOk(csv)), csv);
}

TEST(RouteCsv, WritesOneLinePerRecordAndQuotesOnlyWhereNeeded) {
    RouteRecord plain = Record(Sjis("駅前"), 3, 0);
    plain.Cols[0] = 180;
    plain.Cols[149] = -1;
    std::string expected = RouteCsvHeader() + "\n駅前,3,180";
    // 180 is c1 and -1 is c150, so the 148 columns between them are zero: i runs from 2 to 149.
    for (int i = 2; i < kRouteColumns; ++i)
        expected += ",0";
    // The second name holds a comma and quotes, so it is put in quotes and each quote inside it is
    // doubled. The first name needs none and gets none.
    expected += ",-1\n\"市役所,\"\"東\"\"口\",4";
    for (int i = 1; i <= kRouteColumns; ++i)
        expected += ",0";
    EXPECT_EQ(WriteOk({plain, Record(Sjis("市役所,\"東\"口"), 4)}), expected + "\n");
}

TEST(RouteCsv, AcceptsByteOrderMarkCrLfBlankLinesAndSigns) {
    std::vector<std::string> fields = ValidFields();
    // Field 1 is the ticket and field 2 is c1, so Cols[i] comes from field i + 2, and field 151 is
    // Cols[149].
    fields[1] = "+5";
    fields[2] = "-32768";
    fields[151] = "32767";
    std::string line = CsvLine(fields);
    // CsvLine ends its line with a line feed; the carriage return goes in just before it.
    line.insert(line.size() - 1, "\r");
    // One blank line ends in CR LF and the other in LF alone; neither may count as a record.
    const auto records = ReadOk("\xEF\xBB\xBF" + RouteCsvHeader() + "\r\n\r\n" + line + "\n" + line);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].NameBytes, Sjis("停留所"));
    EXPECT_EQ(records[1].TicketNo, 5);
    EXPECT_EQ(records[1].Cols[0], -32768);
    // This column keeps the value from ValidFields, which shows that the changes around it did not
    // shift the columns.
    EXPECT_EQ(records[1].Cols[1], 20);
    EXPECT_EQ(records[1].Cols[149], 32767);
}

TEST(RouteCsv, NameLengthLimitIsInCodePage932Bytes) {
    std::vector<std::string> fields = ValidFields();
    std::string longest;
    // Each あ takes two bytes in code page 932 but three in UTF-8. 32767 of them are 65534 bytes,
    // and the A brings that to 65535, the longest name allowed. Counted in UTF-8 the same name
    // would be 98302 bytes and be refused.
    for (int i = 0; i < 32767; ++i)
        longest += "あ";
    fields[0] = longest + "A";  // 65535 bytes
    ASSERT_EQ(ReadOk(CsvWith({CsvLine(fields)})).at(0).NameBytes.size(), 65535u);

    fields[0] = longest + "あ";  // 65536 bytes
    auto read = ReadRouteCsv(CsvWith({CsvLine(fields)}));
    ASSERT_EQ(read.index(), 1u);
    EXPECT_EQ(Describe(std::get<1>(read)), "line 2, column 1 (name): 65536 bytes in code page 932, at most 65535");
}

struct BadCsv {
    const char* What;
    std::string Csv;
    std::string Expected;  // Describe() of the error
};

// GoogleTest finds this function through the namespace of BadCsv and prints the short name in
// place of the whole CSV.
void PrintTo(const BadCsv& c, std::ostream* os) { *os << c.What; }

std::string Spoilt(size_t field, const std::string& value) {
    std::vector<std::string> fields = ValidFields();
    fields[field] = value;
    return CsvWith({CsvLine(ValidFields()), CsvLine(fields)});
}

std::string Resized(size_t count) {
    std::vector<std::string> fields = ValidFields();
    fields.resize(count, "0");
    return CsvWith({CsvLine(fields)});
}

// Line 1 the header, lines 2 and 3 one record whose name holds a line end, line 4 blank,
// line 5 a good record, line 6 a bad one.
std::string QuotedLineEndThenBadLine() {
    std::vector<std::string> twoLines = ValidFields();
    // The quotes are part of the value, since CsvLine joins the fields as they are given. The
    // spoilt quotes in the cases below depend on that too.
    twoLines[0] = "\"上\n下\"";
    std::vector<std::string> bad = ValidFields();
    // Field 4 is c3, reported as column 5.
    bad[4] = "x";
    return CsvWith({CsvLine(twoLines), "\n", CsvLine(ValidFields()), CsvLine(bad)});
}

class RouteCsvRefuses : public ::testing::TestWithParam<BadCsv> {};

TEST_P(RouteCsvRefuses, NamingLineAndColumn) {
    auto read = ReadRouteCsv(GetParam().Csv);
    // ASSERT keeps the next line from asking for an error that is not there.
    ASSERT_EQ(read.index(), 1u) << "accepted";
    EXPECT_EQ(Describe(std::get<1>(read)), GetParam().Expected);
}

// The common end of every message about the header, whichever column is wrong or even if the file
// is empty.
const std::string kHeaderRule = "the first line must be the header name,ticket,c1,...,c150";

// The misspelt header is built from 17 characters, name to c3, and the real header from position
// 17 on, so that c2 alone is wrong. A number too long for 64 bits must give the same message as
// one just out of range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteCsvRefuses,
    ::testing::Values(
        BadCsv{"too few columns", Resized(151),
               "line 2, column 152 (c150): missing; a line has 152 columns but this one has 151"},
        BadCsv{"too many columns", Resized(153),
               "line 2, column 153: too many columns; a line has 152 but this one has 153"},
        BadCsv{"column above 16 bits", Spoilt(3, "32768"),
               "line 3, column 4 (c2): \"32768\" is outside -32768 to 32767"},
        BadCsv{"ticket below 16 bits", Spoilt(1, "-32769"),
               "line 3, column 2 (ticket): \"-32769\" is outside -32768 to 32767"},
        BadCsv{"beyond 64 bits", Spoilt(151, "99999999999999999999"),
               "line 3, column 152 (c150): \"99999999999999999999\" is outside -32768 to 32767"},
        BadCsv{"fraction", Spoilt(2, "1.5"), "line 3, column 3 (c1): \"1.5\" is not a whole number"},
        BadCsv{"two signs", Spoilt(2, "+-5"), "line 3, column 3 (c1): \"+-5\" is not a whole number"},
        BadCsv{"padded", Spoilt(2, " 5"), "line 3, column 3 (c1): \" 5\" is not a whole number"},
        BadCsv{"empty number", Spoilt(2, ""), "line 3, column 3 (c1): empty; write a number (0 for none)"},
        BadCsv{"no code page 932 form", Spoilt(0, "バス🚌停"),
               "line 3, column 1 (name): the character U+1F68C \"🚌\" has no code page 932 form"},
        BadCsv{"Hangul", Spoilt(0, "한"),
               "line 3, column 1 (name): the character U+D55C \"한\" has no code page 932 form"},
        BadCsv{"saved as Shift_JIS", Spoilt(0, "\x89\x77\x91\x4F"),
               "line 3, column 1 (name): not valid UTF-8 text; save the CSV as UTF-8"},
        BadCsv{"unclosed quote", Spoilt(0, "\"駅前"), "line 3, column 1 (name): the quoted field has no closing quote"},
        BadCsv{"text after a quote", Spoilt(0, "\"駅\"前"),
               "line 3, column 1 (name): text after the closing quote; quote the whole field"},
        BadCsv{"bare quote", Spoilt(0, "駅\"前"),
               "line 3, column 1 (name): a quote inside an unquoted field; quote the whole field and write the quote "
               "twice"},
        BadCsv{"lines counted through a quoted line end and a blank line", QuotedLineEndThenBadLine(),
               "line 6, column 5 (c3): \"x\" is not a whole number"},
        BadCsv{"no header", CsvLine(ValidFields()), "line 1, column 1 (name): " + kHeaderRule},
        BadCsv{"a misspelt header", "name,ticket,c1,c3" + RouteCsvHeader().substr(17) + "\n",
               "line 1, column 4 (c2): " + kHeaderRule},
        BadCsv{"empty file", "", "line 1: the file is empty; " + kHeaderRule}),
    [](const auto& info) {
        std::string name;
        // Test names may hold letters, digits and underscores, so "too few columns" becomes
        // too_few_columns. Two descriptions that differ in other characters alone would clash.
        for (char c : std::string(info.param.What))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RouteCsv, MoreRecordsThanTheCountHoldsIsRefused) {
    std::string csv = RouteCsvHeader() + "\n";
    const std::string line = CsvLine(ValidFields());
    // 32768 records are one more than a signed 16-bit count can hold.
    for (int i = 0; i < 32768; ++i)
        csv += line;
    auto read = ReadRouteCsv(csv);
    ASSERT_EQ(read.index(), 1u);
    EXPECT_EQ(Describe(std::get<1>(read)), "line 32769: more than 32767 stop records");
}

TEST(RouteCsv, ExportRefusesNamesThatAreNotCodePage932) {
    struct Case {
        std::string Bytes;
        std::string Message;
    };
    // The positions count bytes from 1: 駅 takes two, so the lone lead byte after it is byte 3. For
    // 81 20 both bytes are shown, because it is the pair that has no meaning.
    for (const Case& c : {Case{"A\xFF", "at byte 2 (FF)"}, Case{Sjis("駅") + "\x82", "at byte 3 (82)"},
                          Case{"\x81\x20", "at byte 1 (81 20)"}, Case{"\x80", "at byte 1 (80)"}}) {
        // The good first record makes sure that the error gives the number of the bad one, counted
        // from 1.
        auto text = WriteRouteCsv({Record(Sjis("本町"), 1), Record(c.Bytes, 2)});
        ASSERT_EQ(text.index(), 1u) << c.Message;
        const auto& error = std::get<RouteRecordError>(text);
        EXPECT_EQ(error.Record, 2);
        EXPECT_EQ(error.Message, "the stop name is not valid code page 932 " + c.Message);
    }
}

TEST(RouteCsv, ExportTellsWhichNamesUseDuplicateCodes) {
    // 0xED40 (NEC-selected IBM) and 0xFA5C (IBM) are the same character; 0x8790 (NEC) spells
    // the JIS symbol at 0x81E0; 0xFA4A (IBM) the NEC numeral at 0x8754. The preferred codes go
    // back as they came.
    auto text = WriteRouteCsv({Record("\xFA\x5C", 1), Record("\xED\x40", 2), Record("\x87\x90", 3),
                               Record("\x81\xE0", 4), Record("\xFA\x4A", 5), Record("\x87\x54", 6)});
    ASSERT_EQ(text.index(), 0u);
    // Records 2, 3 and 5 use the codes that are not preferred. UTF-8 has one character for both
    // spellings, so reading the CSV back gives the preferred code and the name bytes differ from
    // the original.
    EXPECT_EQ(std::get<RouteCsvText>(text).ChangedNames, (std::vector<int>{2, 3, 5}));
    auto back = ReadRouteCsv(std::get<RouteCsvText>(text).Csv);
    ASSERT_EQ(back.index(), 0u);
    // What each name becomes after export and import. The six form pairs, and both names of a pair
    // end up with the same code.
    const std::vector<std::string> preferred = {"\xFA\x5C", "\xFA\x5C", "\x81\xE0", "\x81\xE0", "\x87\x54", "\x87\x54"};
    for (size_t i = 0; i < preferred.size(); ++i)
        EXPECT_EQ(std::get<0>(back)[i].NameBytes, preferred[i]) << i;
}

}  // namespace
}  // namespace tenlio
