// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/ticket_plugin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../temp_folder.h"
#include "support/file_io.h"
#include "ticket/plugin_file.h"
#include "ticket/plugin_info.h"

namespace tenlio {
namespace {
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A plug-in of these lines between the format line and "end".
std::string Plugin(const std::string& body) { return "tenlio-ticket 1\n" + body + "end\n"; }

// The folder is joined to the names of pictures, so "logo.png" reads back as "/plugins/logo.png".
ReadPlugin Parse(const std::string& bytes) { return ParseTicketPlugin(bytes, "/plugins"); }

// A doubled brace stands for one printed brace, so "{{{ticket:3}}}" is a brace, the field and a
// brace: "{007}". A width pads with zeros, and a part without one loses its leading zero: day 05
// prints as 5 while month:2 stays 03.
TEST(TicketFields, ExpandEveryFieldWithWidthsAndDateForms) {
    std::string error;
    const auto text = ParseFieldTemplate(
        "{{{ticket:3}}} {route} {row:2} {stop} {company} {year}/{month:2}/{day} {hour:2}:{minute}:{second}", error);
    ASSERT_TRUE(text) << error;
    // The four numbers are the route, the ticket, the row and the company's index in the list,
    // counted from 0, so 1 picks the second company.
    TicketValues v{"市役所前", "03-05-2026", "09:05:07", 12, 7, 3, 1};
    EXPECT_EQ(ExpandFields(*text, v, {"A社", "B社"}), "{007} 12 03 市役所前 B社 2026/03/5 09:5:7");
    // The fixed date's form gives the same parts; no choice or a choice past the list gives the first company.
    v.Date = "2026/03/05";
    v.Company = -1;
    EXPECT_EQ(ExpandFields(*text, v, {"A社", "B社"}), "{007} 12 03 市役所前 A社 2026/03/5 09:5:7");
    v.Company = 5;
    // A date that cannot be split leaves its three parts empty, the one with a width too, so only
    // the slashes remain.
    v.Date = "tomorrow";
    // The width counts digits and not the sign: -4 in three places is "-004".
    v.Ticket = -4;
    EXPECT_EQ(ExpandFields(*text, v, {"A社"}), "{-004} 12 03 市役所前 A社 // 09:5:7");
}

// Only a fragment of each message is checked, the part that tells the reasons apart. Widths are
// tried just outside both ends, 0 and 11, and as a letter; a field of text such as {stop} takes
// none.
TEST(TicketFields, RefusedTemplates) {
    struct Case {
        const char* Text;
        const char* Why;
    };
    for (const Case& c : {Case{"{place}", "unknown field {place}"}, Case{"{ticket", "without its"}, Case{"a}b", "lone"},
                          Case{"{stop:3}", "takes no width"}, Case{"{ticket:0}", "1 to 10"},
                          Case{"{ticket:11}", "1 to 10"}, Case{"{ticket:x}", "1 to 10"}}) {
        std::string error;
        EXPECT_FALSE(ParseFieldTemplate(c.Text, error)) << c.Text;
        EXPECT_THAT(error, HasSubstr(c.Why)) << c.Text;
    }
}

TEST(TicketPlugin, ReadsEveryStatement) {
    // The input also varies its form: a byte order mark, a comment ahead of the format line, both
    // kinds of line ending, and a last "end" without one. A "#" after a space starts a comment,
    // but the one in color=#FFF0E0 belongs to the value.
    const ReadPlugin read = Parse(
        "\xEF\xBB\xBF# a comment\r\n"
        "tenlio-ticket 1\r\n"
        "size 200 90   # trailing comment\r\n"
        "paper color=#FFF0E0\n"
        "prints date stop\n"
        "barcode-scheme route-and-return\nhighest-route 500\nstops 2 80\n"
        "company \"ひかり交通\"\ncompany \"say \\\"hi\\\" \\\\\"\n"
        "remark \"一行目\"\nremark \"\"\nremark \"三行目\"\n"
        "text 0 0 200 40 \"{ticket} {stop}\" size=30 weight=bold align=right valign=top face=mincho color=#FF0000 "
        "stretch=80 spacing=2\n"
        "line 0 45 200 45 width=2\nbox 1 1 198 88 width=0 fill=#000000\n"
        "barcode NW-7 0 50 200 40 \"A{ticket:3}B\" module=1\n"
        "picture 150 0 50 40 \"logo.png\"\n"
        "end");
    ASSERT_TRUE(read.Plugin) << read.Error.Describe();
    const TicketPlugin& p = *read.Plugin;
    EXPECT_EQ(p.Width, 200);
    EXPECT_EQ(p.Paper, 0xFFF0E0u);
    EXPECT_TRUE(p.PrintsDate && p.PrintsStop && !p.PrintsTime && !p.PrintsRoute);
    // Inside quotes a backslash makes the next quote or backslash literal.
    EXPECT_THAT(p.Companies, ElementsAre("ひかり交通", "say \"hi\" \\"));
    // Remarks are joined by line breaks, and an empty one keeps its place as a blank line.
    EXPECT_EQ(p.Remarks, "一行目\n\n三行目");
    // The items keep the order of the file: text, line, box, barcode, picture. The indexes 0, 3
    // and 4 below rely on that, and std::get throws if an item is of another kind.
    ASSERT_EQ(p.Items.size(), 5u);
    const auto& text = std::get<TextItem>(p.Items[0]);
    EXPECT_EQ(text.Weight, 700);
    EXPECT_EQ(text.Align, TextAlign::Right);
    EXPECT_EQ(text.Face, TicketFace::Mincho);
    EXPECT_EQ(text.Stretch, 80);
    EXPECT_EQ(std::get<BarcodeItem>(p.Items[3]).Kind, Symbology::Nw7);
    EXPECT_EQ(std::get<PictureItem>(p.Items[4]).File, "/plugins/logo.png");

    // The summary is worked out from the parsed plug-in: the one barcode item gives both the count
    // and the flag, and the two company statements give the company count.
    const PluginInfo info = InfoOf(p);
    EXPECT_EQ(info.Reserved, 0);
    EXPECT_EQ(info.BarcodeCount, 1);
    EXPECT_EQ(info.PrintsBarcode, 1);
    EXPECT_EQ(info.BarcodeScheme, 2);
    EXPECT_EQ(info.FirstStop, 2);
    EXPECT_EQ(info.LastStop, 80);
    EXPECT_EQ(info.CompanyCount, 2);
}

TEST(TicketPlugin, RefusedFilesSayWhereAndWhy) {
    const std::string size = "size 100 60\n";
    struct Case {
        std::string Bytes;
        int Line;
        const char* Why;
    };
    // Some cases also fix the order of the checks. The text at 90 with width 20 ends at 110, past
    // the ticket's 100. Sixteen letters in Code 128 need 211 modules with start, check and stop,
    // far more than a box 100 wide. The line of 3000 "#" is refused though it is only a comment,
    // so length is checked before comments are dropped, and the oversized file is one long line
    // too, yet is reported for its size.
    const Case cases[] = {
        {"", 0, "empty"},
        {"P6\n100 60\n", 1, "not a ticket plug-in"},
        {"[ticket]\nsize=100\n", 1, "not a ticket plug-in"},
        {"tenlio-ticket 2\nsize 100 60\nend\n", 1, "version 2 is not supported"},
        {"tenlio-ticket one\nend\n", 1, "the format line is"},
        {Plugin(""), 0, "size is missing"},
        {Plugin("size 100\n"), 2, "size WIDTH HEIGHT"},
        {Plugin("size 100 0\n"), 2, "out of bounds"},
        {Plugin("size 5000 60\n"), 2, "out of bounds"},
        {Plugin("size 100 99999999999\n"), 2, "too large"},
        {Plugin("size 100 60\nsize 100 60\n"), 3, "given twice"},
        {Plugin("text 0 0 10 10 \"a\"\n" + size), 2, "after \"size\""},
        {Plugin(size + "barcode ean13 0 0 100 60 \"123\"\n"), 3, "unknown symbology \"ean13\""},
        {Plugin(size + "barcode itf 0 0 100 60 \"12AB\"\nbarcode-scheme serial\nhighest-route 9\nstops 1 9\n"), 3,
         "cannot be written as itf"},
        {Plugin(size + "barcode nw-7 0 0 100 60 \"1234\"\nbarcode-scheme serial\nhighest-route 9\nstops 1 9\n"), 3,
         "cannot be written as nw-7"},
        {Plugin(size + "prints stop\nbarcode code128 0 0 100 60 \"{stop}\"\n"), 4, "cannot carry the field {stop}"},
        {Plugin(size + "prints date\nbarcode itf 0 0 100 60 \"{date}\"\n"), 4, "cannot carry the field {date}"},
        {Plugin(size + "barcode code128 0 0 100 60 \"ABCDEFGHIJKLMNOP\"\nbarcode-scheme serial\nhighest-route 9\n"
                       "stops 1 9\n"),
         3, "does not fit its box"},
        {Plugin(size + "barcode nw-7 0 0 100 60 \"A1B\"\n"), 0, "needs \"barcode-scheme\""},
        {Plugin(size + "picture 0 0 10 10 \"../secret.png\"\n"), 3, "not a plain file name"},
        {Plugin(size + "picture 0 0 10 10 \"/etc/passwd\"\n"), 3, "not a plain file name"},
        {Plugin(size + "picture 0 0 10 10 \"sub\\\\x.png\"\n"), 3, "not a plain file name"},
        {"tenlio-ticket 1\nsize 100 60\ntext 0 0 10 10 \"cut", 3, "closing quote"},
        {"tenlio-ticket 1\nsize 100 60\ntext 0 0 10 10 \"whole\"\n", 3, "without its \"end\""},
        {"tenlio-ticket 1\nsize 100 60\nremark \"\xE6\x97\"\nend\n", 3, "not UTF-8"},
        {"tenlio-ticket 1\nsize 100 60\nremark \"a\x01\"\nend\n", 3, "control character"},
        {Plugin(size) + "size 1 1\n", 4, "nothing may follow"},
        {Plugin(size + "circle 0 0 10\n"), 3, "unknown statement \"circle\""},
        {Plugin(size + "text 0 0 10 10 \"a\" colour=#000000\n"), 3, "unknown setting colour="},
        {Plugin(size + "text 0 0 10 10 \"a\" size=9 size=10\n"), 3, "given twice"},
        {Plugin(size + "text 0 0 10 10 \"a\" align=middle\n"), 3, "left, center, right"},
        {Plugin(size + "text 0 0 10 10 \"a\" color=red\n"), 3, "takes a colour"},
        {Plugin(size + "paper color=#12345\n"), 3, "not a colour"},
        {Plugin(size + "text 0 0 10 10 a\n"), 3, "text in double quotes"},
        {Plugin(size + "text 90 0 20 10 \"a\"\n"), 3, "lies outside the 100 x 60 ticket"},
        {Plugin(size + "text 0 0 10 10 \"{route}\"\n"), 3, "prints the route"},
        {Plugin(size + "text 0 0 10 10 \"{company}\"\n"), 3, "names no company"},
        {Plugin(size + "prints date date\n"), 3, "twice"},
        {Plugin(size + "text 0 0 10 10\"a\"\n"), 3, "separated by spaces"},
        {Plugin(size + "remark \"a\\n\"\n"), 3, "backslash"},
        {Plugin(std::string(3000, '#') + "\n"), 2, "longer than"},
        {std::string(kMaxPluginBytes + 1, '#'), 0, "larger than"},
    };
    for (const Case& c : cases) {
        const ReadPlugin read = Parse(c.Bytes);
        EXPECT_FALSE(read.Plugin) << c.Bytes;
        // The description is printed on a mismatch, since a wrong line often means that another
        // check fired first.
        EXPECT_EQ(read.Error.Line, c.Line) << c.Bytes << "\n" << read.Error.Describe();
        EXPECT_THAT(read.Error.Message, HasSubstr(c.Why)) << c.Bytes;
    }
}

// The loops run up to and including the limit, so each file holds exactly one statement too many.
TEST(TicketPlugin, CountsAreBounded) {
    std::string items = "size 100 60\n";
    for (int i = 0; i <= kMaxItems; ++i)
        items += "line 0 0 10 10\n";
    EXPECT_THAT(Parse(Plugin(items)).Error.Message, HasSubstr("more than 256 drawing items"));
    std::string companies = "size 100 60\n";
    for (int i = 0; i <= kMaxCompanies; ++i)
        companies += "company \"c\"\n";
    EXPECT_THAT(Parse(Plugin(companies)).Error.Message, HasSubstr("more than 32 companies"));
    // This body has no size statement either; the overlong remark is reported, not the missing
    // size.
    EXPECT_THAT(Parse(Plugin("remark \"" + std::string(600, 'a') + "\"\n")).Error.Message,
                HasSubstr("longer than 512"));
}

// The first five lines and the company line are always there. The four about barcodes come between
// them only when barcodes are printed, so the company line moves from index 5 to 9.
TEST(PluginProperties, WithoutBarcodesSixLinesWithTenAndTheCompanySwitchLast) {
    PluginInfo info;
    info.PrintsDate = 1;
    info.PrintsStop = 1;
    EXPECT_THAT(PluginPropertyLines(info),
                ElementsAre("日付の印字 ---> 可能", "時刻の印字 ---> 不可", "系統番号の印字 ---> 不可",
                            "停名の印字 ---> 可能", "バーコード印字 ---> 不可", "社名切り替え:---> 不可"));
    info.PrintsBarcode = 1;
    info.BarcodeCount = 2;
    info.BarcodeScheme = 1;
    info.HighestRoute = 999;
    // A negative first stop is printed as it is. The route range has no lower field; its line
    // starts at 1.
    info.FirstStop = -1;
    info.LastStop = 99;
    // One company is enough for the switch to read as available; with the default count above it
    // did not.
    info.CompanyCount = 1;
    const auto lines = PluginPropertyLines(info);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "バーコード本数 ---> 2");
    EXPECT_EQ(lines[6], "バーコード系統方式 ---> 連番式");
    EXPECT_EQ(lines[7], "設定可能な系統範囲 ---> 1 ～ 999");
    EXPECT_EQ(lines[8], "停留所認識範囲 ---> -1 ～ 99");
    EXPECT_EQ(lines[9], "社名切り替え:---> 可能");
    // Only the scheme changes here: 1 reads as serial, 0 as route number plus return flag.
    info.BarcodeScheme = 0;
    EXPECT_EQ(PluginPropertyLines(info)[6], "バーコード系統方式 ---> 系統番号＋往復フラグ");
}

TEST(PluginFile, SamplesAreValidAndDescribeThemselves) {
    struct Sample {
        const char* Name;
        PluginInfo Expected;
    };
    // The values follow the order in which PluginInfo declares its fields, so a field added or
    // moved there must be changed in each row too.
    const Sample samples[] = {
        {"plain.4SP", {0, 220, 93, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"dated.4SP", {0, 220, 93, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0}},
        {"barcode.4SP", {0, 220, 118, 0, 0, 1, 0, 1, 1, 999, 1, 1, 99, 2}},
    };
    for (const Sample& s : samples) {
        const ReadPlugin read = LoadTicketPlugin(std::string(TENLIO_SAMPLE_PLUGINS) + "/" + s.Name);
        ASSERT_TRUE(read.Plugin) << s.Name << ": " << read.Error.Describe();
        const PluginInfo info = InfoOf(*read.Plugin);
        // Compares the structs byte by byte, so a difference in a single field fails, and padding
        // bytes would count as well.
        EXPECT_EQ(std::memcmp(&s.Expected, &info, sizeof(PluginInfo)), 0) << s.Name;
        EXPECT_FALSE(read.Plugin->Remarks.empty()) << s.Name;
    }
}

// Loading from a path also looks at the picture on the disk. The steps share one plug-in file and
// change only what "logo.png" is: absent, a link leading outside, too large, then acceptable.
TEST(PluginFile, PicturesMustBeOrdinaryFilesOfTheFolder) {
    TempFolder folder, outside;
    const std::string body = Plugin("size 100 60\npicture 0 0 50 50 \"logo.png\"\n");
    const std::string plugin = folder.Write("logo.4SP", body);
    EXPECT_THAT(LoadTicketPlugin(plugin).Error.Describe(), HasSubstr("line 3: the picture logo.png is not in"));

    // The link's target exists and is small, so the refusal can only be about where it leads.
    std::filesystem::create_symlink(outside.Write("logo.png", "x"), folder / "logo.png");
    EXPECT_THAT(LoadTicketPlugin(plugin).Error.Message, HasSubstr("leads out of the plug-in's folder"));

    // The link has to go first: writing through it would change the file in the other folder and
    // leave the link in place.
    std::filesystem::remove(folder / "logo.png");
    folder.Write("logo.png", std::string(kMaxPictureBytes + 1, 'x'));
    EXPECT_THAT(LoadTicketPlugin(plugin).Error.Message, HasSubstr("larger than 1024 KiB"));

    // Writing again replaces the oversized content. These five bytes are no image, so loading a
    // plug-in does not depend on the picture being decodable.
    folder.Write("logo.png", "small");
    EXPECT_TRUE(LoadTicketPlugin(plugin).Plugin);
    EXPECT_THAT(LoadTicketPlugin(folder / "none.4SP").Error.Message, HasSubstr("no such plug-in file"));
    // A folder given as the plug-in is reported just like a path that does not exist.
    EXPECT_THAT(LoadTicketPlugin(folder.Path()).Error.Message, HasSubstr("no such plug-in file"));
}

}  // namespace
}  // namespace tenlio
