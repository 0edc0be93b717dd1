// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "sound/broadcast_file.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

using Entries = std::vector<TapeEntry>;

// Checks how broadcast data in code page 932 becomes a list of entries or a single fault with a
// line number and a reason. Texts written in UTF-8 go through this helper, which encodes them
// before parsing; cases about raw bytes call the parser directly. The result is a variant, so each
// test first asks for the alternative it expects and stops if the other came back.
std::variant<Entries, BroadcastFault> Parse(const std::string& utf8) { return ParseBroadcastData(*EncodeCp932(utf8)); }

// The lines differ on purpose: quoted text, blanks around fields, a leading plus sign, empty text,
// and a last line without a line ending that holds both ends of the 16-bit range.
TEST(BroadcastFile, ReadsTheThreeFieldsOfEveryLine) {
    const auto parsed = Parse(
        "次は、市役所前です。,1,2\r\n"
        "\"次は、駅前。お降りの方はお知らせください\",0,1\r\n"
        "  空白は除く  , -5 , +3\r\n"
        ",0,0\r\n"
        "最後の行,32767,-32768");
    const auto* entries = std::get_if<Entries>(&parsed);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 5u);
    EXPECT_EQ((*entries)[0], (TapeEntry{"次は、市役所前です。", 1, 2}));  // 、 is not a separator
    EXPECT_EQ((*entries)[1], (TapeEntry{"次は、駅前。お降りの方はお知らせください", 0, 1}));
    EXPECT_EQ((*entries)[2], (TapeEntry{"空白は除く", -5, 3}));
    EXPECT_EQ((*entries)[3], (TapeEntry{"", 0, 0}));
    EXPECT_EQ((*entries)[4], (TapeEntry{"最後の行", 32767, -32768}));
}

TEST(BroadcastFile, AcceptsLineFeedsAloneAndOneEmptyLineAtTheEnd) {
    // The second and third data end in one empty line, which adds no entry. Two such lines are
    // refused, as the fault cases below show.
    for (const char* data : {"一,1,0\n二,0,3\n", "一,1,0\r\n二,0,3\r\n\r\n", "一,1,0\n二,0,3\n\n"}) {
        const auto parsed = Parse(data);
        const auto* entries = std::get_if<Entries>(&parsed);
        ASSERT_TRUE(entries) << data;
        ASSERT_EQ(entries->size(), 2u) << data;
        EXPECT_EQ((*entries)[1], (TapeEntry{"二", 0, 3}));
    }
}

TEST(BroadcastFile, RefusesBadFilesWithTheLineAndTheReason) {
    const struct {
        std::string data;
        BroadcastFault fault;
    } cases[] = {
        {"", {0, "the file is empty"}},
        {"\r\n", {1, "an empty line; an entry has three fields: text, step flag, sound flag"}},
        {"a,32768,0\r\n", {1, "the step flag 32768 is outside -32768 to 32767"}},
        {"a,0,-32769\r\n", {1, "the sound flag -32769 is outside -32768 to 32767"}},
        {"a,99999999999,0\r\n", {1, "the step flag 99999999999 is outside -32768 to 32767"}},
        {"a,x,0\r\n", {1, "the step flag x is not a whole number"}},
        {"a,1x,0\r\n", {1, "the step flag 1x is not a whole number"}},
        {"a,1.5,0\r\n", {1, "the step flag 1.5 is not a whole number"}},
        {"a,,0\r\n", {1, "the step flag is empty"}},
        {"a\r\n", {1, "1 field; an entry has three fields: text, step flag, sound flag"}},
        {"a,1\r\n", {1, "2 fields; an entry has three fields: text, step flag, sound flag"}},
        {"a,1,2,3\r\n", {1, "4 fields; an entry has three fields: text, step flag, sound flag"}},
        {"\"a,1,2\r\n", {1, "the quoted text has no closing quote"}},
        {"\"a\"b,1,2\r\n", {1, "something other than a comma follows the quoted text"}},
        {"a,1,2\r\n\r\nb,1,2\r\n", {2, "an empty line; an entry has three fields: text, step flag, sound flag"}},
        {"a,1,2\r\n\r\n\r\n", {2, "an empty line; an entry has three fields: text, step flag, sound flag"}},
        {"a,1,2\r\nb,1,2\r\nc,1,99999\r\n", {3, "the sound flag 99999 is outside -32768 to 32767"}},
        {"\x82,1,0\r\n", {1, "the text is not valid code page 932"}},
        // A file saved as UTF-8 is named as such, with or without its byte order mark: 駅前 in UTF-8.
        {"a,1,0\r\n\xE9\xA7\x85\xE5\x89\x8D,1,0\r\n",
         {0, "the file looks like UTF-8; save it as code page 932 (Shift_JIS)"}},
        {"\xEF\xBB\xBF"
         "a,1,0\r\n",
         {0, "the file looks like UTF-8; save it as code page 932 (Shift_JIS)"}},
    };
    for (const auto& c : cases) {
        // The bytes go in unconverted, since some cases are deliberately not valid in code page
        // 932: 0x82 opens a two-byte character, and the comma after it cannot be its second byte.
        const auto parsed = ParseBroadcastData(c.data);
        const auto* fault = std::get_if<BroadcastFault>(&parsed);
        ASSERT_TRUE(fault) << c.data;
        EXPECT_EQ(*fault, c.fault) << c.data;
    }
    EXPECT_EQ(Describe({3, "why"}), "line 3: why");
    EXPECT_EQ(Describe({0, "why"}), "why");
}

TEST(BroadcastFile, ReadsCodePage932Text) {
    // The same lead byte 0x82 that is refused before a comma is accepted here, because 0xA0
    // completes the character.
    EXPECT_TRUE(std::holds_alternative<Entries>(ParseBroadcastData("\x82\xa0,1,0\r\n")));  // あ
}

}  // namespace
}  // namespace tenlio
