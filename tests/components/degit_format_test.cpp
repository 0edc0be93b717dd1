// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/degit_format.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "components/degit_glyphs.h"

namespace tenlio {
namespace {

// Checks the digit row in two halves: the text a value turns into under the row's settings, and
// the segment pixels that draw each character. The format cases are a table run through one
// parameterised test, so a new rule needs only a new row. The setter rules and cell sizes are
// tables too, with rows on both sides of their limits. The shape tests lay out segments for the
// sizes the cell table gives and check the pixels themselves: inside the cell, apart from each
// other, leaning only in style 1. The last test holds a reference to one shape while threads lay
// others, because callers may keep such references.
struct FormatCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* Name;
    // The kind held matters as well as the number: std::monostate stands for a value never set and
    // shows as an empty text does, "" in ZeroMode 0 and "0" in ZeroMode 1.
    DegitValue Value;
    DegitSettings Settings;
    std::string Shown;
};

class FormatDegitTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDegitTest, ShowsTheExpectedCharacters) {
    const FormatCase& c = GetParam();
    // The cases fix the order of the steps: zero fill, then shift, then the cut to Keta characters
    // from the left. With FillZero 2 and Shift 1, 5 becomes "05" and then "05 "; with four cells,
    // 12345 keeps its last four digits, "2345".
    EXPECT_EQ(FormatDegit(c.Value, c.Settings), c.Shown);
}

// Settings: Keta, ZeroMode, Shift, FillZero.
INSTANTIATE_TEST_SUITE_P(Cases, FormatDegitTest,
                         ::testing::Values(FormatCase{"DropsOnTheLeft", int32_t{12345}, {4, 0, 0, 0}, "2345"},
                                           FormatCase{"ShiftAddsSpaces", int16_t{230}, {4, 0, 1, 0}, "230 "},
                                           FormatCase{"MinusOneMode0", int16_t{-1}, {4, 0, 0, 0}, "-1"},
                                           FormatCase{"MinusOneMode1", int16_t{-1}, {4, 1, 0, 0}, "-1"},
                                           FormatCase{"MinusOneMode2", int16_t{-1}, {4, 2, 0, 0}, "0"},
                                           FormatCase{"MinusOneMode3", int16_t{-1}, {4, 3, 0, 0}, "0"},
                                           FormatCase{"ZeroMode0", int16_t{0}, {4, 0, 0, 0}, ""},
                                           FormatCase{"ZeroMode1", int16_t{0}, {4, 1, 0, 0}, "0"},
                                           FormatCase{"ZeroMode2", int16_t{0}, {4, 2, 0, 0}, ""},
                                           FormatCase{"ZeroMode3", int16_t{0}, {4, 3, 0, 0}, "0"},
                                           FormatCase{"EmptyTextMode0", std::string(), {4, 0, 0, 0}, ""},
                                           FormatCase{"EmptyTextMode1", std::string(), {4, 1, 0, 0}, "0"},
                                           FormatCase{"EmptyTextMode2", std::string(), {4, 2, 0, 0}, ""},
                                           FormatCase{"EmptyTextMode3", std::string(), {4, 3, 0, 0}, "0"},
                                           FormatCase{"NeverSetMode1", std::monostate{}, {4, 1, 0, 0}, "0"},
                                           FormatCase{"NeverSetMode0", std::monostate{}, {4, 0, 0, 0}, ""},
                                           FormatCase{"RealZeroMode3", 0.0, {4, 3, 0, 0}, "0"},
                                           FormatCase{"Int32MinusOneMode2", int32_t{-1}, {4, 2, 0, 0}, "0"},
                                           FormatCase{"OtherModeChangesNothing", int16_t{0}, {4, -1, 0, 0}, "0"},
                                           FormatCase{"SpaceIsNoNumberMode1", std::string(" "), {4, 1, 0, 3}, " "},
                                           FormatCase{"SpaceIsNoNumberMode3", std::string(" "), {4, 3, 0, 0}, " "},
                                           FormatCase{"FillZero", int16_t{7}, {4, 0, 0, 2}, "07"},
                                           FormatCase{"FillZeroAfterMinus", int16_t{-5}, {4, 0, 0, 3}, "-005"},
                                           FormatCase{"FillZeroDoesNotCut", int16_t{1234}, {4, 0, 0, 2}, "1234"},
                                           FormatCase{"FillZeroNumericText", std::string("7"), {4, 0, 0, 3}, "007"},
                                           FormatCase{"NegativeFillZeroIsNone", int16_t{7}, {4, 0, 0, -2}, "7"},
                                           FormatCase{"FillZeroOnZeroMode1", int16_t{0}, {4, 1, 0, 2}, "00"},
                                           FormatCase{"FillThenShift", int16_t{5}, {4, 0, 1, 2}, "05 "},
                                           FormatCase{"RealShortestText", 7.0, {4, 0, 0, 0}, "7"},
                                           FormatCase{"RealFraction", 12.5, {4, 0, 0, 0}, "12.5"},
                                           FormatCase{"RealFifteenDigits", 0.1 + 0.2, {4, 0, 0, 0}, "0.3"},
                                           FormatCase{
                                               "NumericTextZeroCountsAsZero", std::string("0"), {4, 0, 0, 0}, ""},
                                           FormatCase{"AllSegmentsText", std::string("8888"), {4, 0, 0, 0}, "8888"},
                                           FormatCase{"RouteNumberText", std::string("00123"), {4, 0, 0, 0}, "0123"},
                                           FormatCase{"OneCell", int16_t{42}, {1, 0, 0, 0}, "2"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.Name); });

// The result is an optional number, so a text that is no number stays distinct from zero. ZeroMode
// depends on this: a single space is shown as it is, while "0" counts as zero.
TEST(DegitNumberTest, ReadsOnlyDecimalTexts) {
    EXPECT_EQ(DegitNumber(std::string(" 12 ")), 12.0);
    EXPECT_EQ(DegitNumber(std::string("-3.5")), -3.5);
    EXPECT_FALSE(DegitNumber(std::string(" ")));
    EXPECT_FALSE(DegitNumber(std::string("-")));
    EXPECT_FALSE(DegitNumber(std::string("1a")));
    // An exponent is refused although strtod would accept it, so a plain library conversion could
    // not stand in for this reader.
    EXPECT_FALSE(DegitNumber(std::string("1e5")));
    EXPECT_FALSE(DegitNumber(std::monostate{}));
}

TEST(DegitSetterRulesTest, CorrectOutOfRangeSettings) {
    struct Row {
        const char* Rule;
        // Keta is the number of cells the Shift and FillZero rules work against; the other three
        // rules take only the given value.
        int16_t Given, Keta, Stored;
    };
    // Shift stops at one less than Keta, so one cell is left for a digit: 5 on four cells gives 3,
    // and 3 on one cell gives 0. FillZero may reach Keta itself: 9 on four cells gives 4. A Keta
    // outside 1 to 15 is not moved to the nearest limit but becomes 4, so 16 gives 4 and not 15.
    const Row rows[] = {
        {"Keta", 0, 4, 4},     {"Keta", 16, 4, 4},     {"Keta", -3, 4, 4},      {"Keta", 15, 4, 15},
        {"Keta", 1, 4, 1},     {"DegitSize", 7, 4, 0}, {"DegitSize", -1, 4, 0}, {"DegitSize", 3, 4, 3},
        {"ZeroMode", 4, 4, 0}, {"ZeroMode", 3, 4, 3},  {"ZeroMode", -1, 4, -1},  // only 4 and above are corrected
        {"Shift", 5, 4, 3},    {"Shift", -2, 4, 0},    {"Shift", 3, 1, 0},      {"Shift", 2, 4, 2},
        {"FillZero", 9, 4, 4}, {"FillZero", 3, 4, 3},  {"FillZero", 2, 1, 1},
    };
    for (const Row& r : rows) {
        const std::string rule = r.Rule;
        // The last branch takes every name not matched above, so a new rule needs a branch of its
        // own or its rows would be run through FillZeroRule.
        const int16_t stored = rule == "Keta"        ? KetaRule(r.Given)
                               : rule == "DegitSize" ? DegitSizeRule(r.Given)
                               : rule == "ZeroMode"  ? ZeroModeRule(r.Given)
                               : rule == "Shift"     ? ShiftRule(r.Given, r.Keta)
                                                     : FillZeroRule(r.Given, r.Keta);
        EXPECT_EQ(stored, r.Stored) << rule << " " << r.Given << " on " << r.Keta << " cells";
    }
}

TEST(DegitCellSizeTest, FollowsTheSizeTable) {
    struct Row {
        int16_t Size;
        int Width, Height;
    };
    // Size 9 is not in the table and gets the cell of size 0, 13 by 20.
    for (Row r : {Row{0, 13, 20}, Row{1, 17, 26}, Row{2, 19, 29}, Row{3, 11, 15}, Row{9, 13, 20}}) {
        EXPECT_EQ(CellSizeFor(r.Size).Width, r.Width) << r.Size;
        EXPECT_EQ(CellSizeFor(r.Size).Height, r.Height) << r.Size;
    }
}

TEST(DegitGlyphTest, EveryGlyphLightsPartOfTheEight) {
    EXPECT_EQ(SegmentsOf(U'8'), kAllSegments);
    EXPECT_EQ(SegmentsOf(U' '), 0);
    EXPECT_EQ(SegmentsOf(U'-'), kSegG);
    EXPECT_EQ(SegmentsOf(U'1'), kSegB | kSegC);
    EXPECT_EQ(SegmentsOf(U'x'), 0);
    for (char32_t ch : std::u32string(U"0123456789- ")) {
        // A bit outside the seven segments would have no entry in the array of segment pixels,
        // which is indexed 0 to 6.
        EXPECT_EQ(SegmentsOf(ch) & ~kAllSegments, 0);
    }
}

// The cell's pixels as the segment each belongs to, -1 for none.
std::vector<std::vector<int>> SegmentMap(const std::array<SegmentPixels, 7>& segments, int width, int height) {
    // Rows come first, so a pixel is read as map[y][x].
    std::vector<std::vector<int>> map(size_t(height), std::vector<int>(size_t(width), -1));
    for (int s = 0; s < 7; ++s)
        for (const PixelRun& run : segments[size_t(s)])
            for (int x = run.X; x < run.X + run.Width; ++x) {
                EXPECT_TRUE(run.Y >= 0 && run.Y < height && x >= 0 && x < width) << x << "," << run.Y;
                // EXPECT_TRUE records a failure and carries on, so a run outside the cell has to
                // be skipped here before it is used as an index.
                if (run.Y < 0 || run.Y >= height || x < 0 || x >= width) continue;
                EXPECT_EQ(map[size_t(run.Y)][size_t(x)], -1) << "segments overlap at " << x << "," << run.Y;
                map[size_t(run.Y)][size_t(x)] = s;
            }
    return map;
}

TEST(DegitGlyphTest, SegmentsStayInsideTheCellWithAGapBetweenAny) {
    for (int16_t style : {0, 1, 2}) {
        for (int16_t size : {0, 1, 2, 3}) {
            const DegitCellSize cell = CellSizeFor(size);
            for (bool bold : {false, true}) {
                SCOPED_TRACE(std::to_string(style) + "/" + std::to_string(size) + (bold ? " bold" : ""));
                // Shapes are laid one row taller than the table's cell height, here and in the
                // lean test; the map must have the same height or the bottom row would count as
                // outside.
                const auto& segments = SegmentPixelsOf(style, cell.Width, cell.Height + 1, bold);
                const auto map = SegmentMap(segments, cell.Width, cell.Height + 1);
                for (int s = 0; s < 7; ++s) {
                    int pixels = 0;
                    for (const PixelRun& run : segments[size_t(s)])
                        pixels += run.Width;
                    // The gap test alone would pass for a segment with no pixels, so each must
                    // keep a few even in the smallest cell, 11 by 15.
                    EXPECT_GE(pixels, 4) << "segment " << s;
                }
                // No pixel of one segment touches a pixel of another, not even at a corner.
                for (int y = 0; y + 1 < cell.Height + 1; ++y)
                    for (int x = 0; x < cell.Width; ++x)
                        for (int dx : {-1, 0, 1}) {
                            const int a = map[size_t(y)][size_t(x)];
                            const int nx = x + dx;
                            if (a < 0 || nx < 0 || nx >= cell.Width) continue;
                            // Looking at the three pixels below and the one to the right is
                            // enough, since touching is mutual: a neighbour above or to the left
                            // has already made the same comparison from its side. The right-hand
                            // pixel is taken only when dx is 1, so it is compared once.
                            for (int b : {map[size_t(y + 1)][size_t(nx)], dx == 1 ? map[size_t(y)][size_t(nx)] : -1})
                                ASSERT_TRUE(b < 0 || b == a)
                                    << "segments " << a << " and " << b << " at " << x << "," << y;
                        }
            }
        }
    }
}

TEST(DegitGlyphTest, StyleOneLeansVisiblyAndTheOthersStandUpright) {
    // How far the glyph's right edge moves from the top of b to the bottom of c, and its left
    // edge from the top of f to the bottom of e.
    auto lean = [](int16_t style, int16_t size) {
        const DegitCellSize cell = CellSizeFor(size);
        const auto& segments = SegmentPixelsOf(style, cell.Width, cell.Height + 1, true);
        // The array holds the segments in the order a to g, so b, c, e and f stand at 1, 2, 4 and
        // 5.
        const SegmentPixels &b = segments[1], &c = segments[2], &e = segments[4], &f = segments[5];
        // This relies on each segment's runs being listed from top to bottom: front() is its
        // highest run and back() its lowest. A positive difference means the top lies further
        // right than the bottom.
        const int right = (b.front().X + b.front().Width) - (c.back().X + c.back().Width);
        const int left = f.front().X - e.back().X;
        // The smaller of the two is taken so that both edges have to lean; a glyph that only
        // narrowed on one side would not reach 2.
        return std::min(left, right);
    };
    for (int16_t size : {0, 1, 2, 3}) {
        EXPECT_GE(lean(1, size), 2) << size;
        EXPECT_EQ(lean(0, size), 0) << size;
        EXPECT_EQ(lean(2, size), 0) << size;
    }
    EXPECT_EQ(SegmentPixelsOf(7, 17, 27, true), SegmentPixelsOf(0, 17, 27, true));  // an unknown style is style 0
    EXPECT_NE(SegmentPixelsOf(2, 17, 27, true), SegmentPixelsOf(0, 17, 27, true));
}

TEST(DegitGlyphTest, ALaidShapeStaysPutAsOthersAreLaidFromSeveralThreads) {
    const auto& kept = SegmentPixelsOf(1, 19, 29, false);
    // A copy of the pixels is needed beside the reference, because comparing the reference with
    // itself would not reveal changed contents.
    const std::array<SegmentPixels, 7> copy = kept;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Each thread has its own pair of style and boldness, so the four lay 128 different
            // shapes. None is the kept one: at width 19 the height is 28, not 29.
            for (int width = 8; width < 40; ++width)
                SegmentPixelsOf(int16_t(t % 3), width, width + 9, t % 2 == 0);
        });
    for (std::thread& thread : threads)
        thread.join();
    // The same arguments must give the same object, not just an equal one. Storage that moves its
    // elements as it grows would break this and leave earlier references dangling.
    EXPECT_EQ(&SegmentPixelsOf(1, 19, 29, false), &kept);
    EXPECT_EQ(kept, copy);
    EXPECT_NE(SegmentPixelsOf(1, 40, 60, true), SegmentPixelsOf(1, 40, 60, false)) << "bold is a shape of its own";
}

}  // namespace
}  // namespace tenlio
