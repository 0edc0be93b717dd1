// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tenlio {
namespace {

// A round trip over the code points that take one to three bytes; the length read must equal the
// number of bytes appended. Surrogates are skipped because UTF-8 has no form for them.
TEST(Utf8, DecodesEveryCharacterItEncodes) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string text;
        AppendUtf8(text, c);
        const Utf8Character read = NextUtf8(text);
        ASSERT_TRUE(read.Valid) << std::hex << unsigned(c);
        ASSERT_EQ(read.CodePoint, c);
        ASSERT_EQ(read.Length, text.size());
    }
}

// The decoder steps over one byte at a time when a sequence is ill-formed, so a good character
// after it is never swallowed: E3 81 followed by "A" gives two replacements, then "A".
TEST(Utf8, ReadsEachByteOfAnIllFormedPartAsAReplacement) {
    struct Case {
        std::string text;
        std::u32string code;
    };
    const char32_t X = U'\uFFFD';
    // Some literals are split before "A" because a hexadecimal escape takes in each hex digit that
    // follows; "\x80A" would be one escape.
    const Case cases[] = {
        {"A\xC2\x80\xDF\xBF", U"A\u0080\u07FF"},
        {"\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
        {"駅🚌", U"駅🚌"},
        {"\x80"
         "A",
         {X, U'A'}},                         // a stray continuation byte
        {"\xC0\xAF\xC1\xBF", {X, X, X, X}},  // overlong forms
        {"\xE0\x9F\xBF", {X, X, X}},
        {"\xF0\x8F\xBF\xBF", {X, X, X, X}},
        {"\xED\xA0\x80", {X, X, X}},                       // a surrogate
        {"\xF4\x90\x80\x80\xF5\xFF", {X, X, X, X, X, X}},  // past U+10FFFF
        {"\xE3\x81", {X, X}},                              // cut short at the end
        {"\xE3\x81"
         "A\xF0\x9F\x9A",
         {X, X, U'A', X, X, X}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.code) << testing::PrintToString(c.text);

    // The length is 1, not 2, although E3 81 begins a proper character: the caller goes on at 81,
    // which is then a stray continuation byte of its own.
    const Utf8Character broken = NextUtf8(
        "\xE3\x81"
        "A");
    EXPECT_FALSE(broken.Valid);
    EXPECT_EQ(broken.Length, 1u);
    EXPECT_EQ(DecodeUtf8(""), U"");
}

}  // namespace
}  // namespace tenlio
