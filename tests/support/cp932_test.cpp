// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace tenlio {
namespace {

TEST(Cp932, EveryCharacterRoundTrips) {
    // Walk every single- and double-byte code. Each valid code decodes to one character, which
    // encodes to a code that decodes to the same character again (the NEC-selected IBM rows and
    // the NEC duplicates encode to their preferred codes, so bytes may differ, characters do not).
    int valid = 0;
    auto check = [&](const std::string& bytes) {
        auto text = DecodeCp932(bytes);
        if (!text) return;
        ++valid;
        auto back = EncodeCp932(*text);
        ASSERT_TRUE(back.has_value()) << std::hex << static_cast<unsigned>(static_cast<unsigned char>(bytes[0]));
        EXPECT_EQ(DecodeCp932(*back), text);
    };
    for (int b = 0; b < 0x100; ++b)
        if (!IsCp932LeadByte(static_cast<unsigned char>(b))) check(std::string(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            check(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
    // 191 single bytes, 6879 JIS X 0208 codes, 83 NEC, 374 NEC-selected IBM, 388 IBM and 1880
    // user-defined codes.
    EXPECT_GE(valid, 191 + 6879 + 83 + 374 + 388 + 1880);
}

TEST(Cp932, KnownCodes) {
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"駅前", "\x89\x77\x91\x4F"},
        {"表", "\x95\x5C"},  // trail byte 0x5C
        {"ソ", "\x83\x5C"},
        {"能", "\x94\x5C"},
        {"ｱｲｳ", "\xB1\xB2\xB3"},  // half-width kana are single bytes
        {"①", "\x87\x40"},        // NEC row 13
        {"髙", "\xFB\xFC"},       // IBM extension
        {"～", "\x81\x60"},       // the full-width tilde of Windows
        {"\\~", "\x5C\x7E"},
        {"A駅B",
         "A\x89\x77"
         "B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeCp932(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(DecodeCp932(c.bytes), std::string(c.utf8)) << c.utf8;
    }
}

TEST(Cp932, InvalidInput) {
    EXPECT_FALSE(EncodeCp932("€ 🚌").has_value());
    EXPECT_EQ(EncodeCp932Lenient("駅🚌"), "\x89\x77?");
    EXPECT_EQ(EncodeCp932Lenient("A\xE3\x81"
                                 "B"),
              "A??B");                              // each broken byte; B survives
    EXPECT_FALSE(DecodeCp932("\x89").has_value());  // a lead byte alone
    EXPECT_EQ(DecodeCp932Lenient("A\x89"), "A・");
    EXPECT_EQ(DecodeCp932Lenient("\x80"
                                 "B"),
              "・B");
}

TEST(Cp932, ByteHelpers) {
    EXPECT_EQ(LenB_ASCII(""), 0);
    EXPECT_EQ(LenB_ASCII("駅前"), 4);
    EXPECT_EQ(LenB_ASCII("JR駅"), 4);
    EXPECT_EQ(LenB_ASCII("ﾊﾞｽ"), 3);

    struct Case {
        const char* text;
        int start, count;
        std::string expected;
    };
    const Case cases[] = {
        {"駅前", 1, 2, "\x89\x77"},
        {"駅前", 3, 2, "\x91\x4F"},
        {"駅前", 4, 2, "\x4F"},  // the last byte: one byte
        {"駅前", 5, 2, ""},      // past the end
        {"駅前", 0, 2, ""},
        {"A駅B", 1, 2, "A\x89"},  // a unit cut inside a character keeps its byte
        {"A駅B", 3, 2,
         "\x77"
         "B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MidB_ASCII(c.text, c.start, c.count), c.expected) << c.text << c.start;
}

}  // namespace
}  // namespace tenlio
