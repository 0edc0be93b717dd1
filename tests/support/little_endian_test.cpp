// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tenlio {
namespace {

// The bytes mix small and large values so a swapped byte order or a wrong sign shows up at once.
// Offset 1 holds FE FF, which is 0xFFFE unsigned and -2 signed; offset 7 begins the last four
// bytes, 00 00 00 80, so that read ends exactly at the end of the string.
TEST(LittleEndian, ReadsLowByteFirstAtAnyOffset) {
    // The length is given because the string holds zero bytes; without it the text would stop at
    // the first one.
    const std::string bytes("\x01\xFE\xFF\x78\x56\x34\x12\x00\x00\x00\x80", 11);
    EXPECT_EQ(ReadLittleEndian<int16_t>(bytes, 1), -2);
    EXPECT_EQ(ReadLittleEndian<uint16_t>(bytes, 1), 0xFFFE);
    EXPECT_EQ(ReadLittleEndian<int16_t>(bytes, 0), static_cast<int16_t>(0xFE01));
    EXPECT_EQ(ReadLittleEndian<int32_t>(bytes, 3), 0x12345678);
    EXPECT_EQ(ReadLittleEndian<uint32_t>(bytes, 7), 0x80000000u);
    EXPECT_EQ(ReadLittleEndian<int32_t>(bytes, 7), std::numeric_limits<int32_t>::min());
}

TEST(LittleEndian, AppendsWhatItReadsBackToStringsAndByteVectors) {
    std::string text;
    std::vector<uint8_t> vector;
    for (int16_t v : {int16_t{0}, int16_t{-1}, int16_t{0x1234}, std::numeric_limits<int16_t>::min()}) {
        AppendLittleEndian(text, v);
        AppendLittleEndian(vector, v);
    }
    // -16777216 and 0xFF000000 have the same 32 bits, so both buffers must end in 00 00 00 FF. The
    // four 16-bit values before them fill bytes 0 to 7, which puts this one at offset 8.
    AppendLittleEndian(text, int32_t{-16777216});
    AppendLittleEndian(vector, uint32_t{0xFF000000});
    EXPECT_EQ(text, std::string("\x00\x00\xFF\xFF\x34\x12\x00\x80\x00\x00\x00\xFF", 12));
    EXPECT_EQ(std::string(vector.begin(), vector.end()), text);
    EXPECT_EQ(ReadLittleEndian<int16_t>(text, 6), std::numeric_limits<int16_t>::min());
    EXPECT_EQ(ReadLittleEndian<uint32_t>(text, 8), 0xFF000000u);
}

}  // namespace
}  // namespace tenlio
