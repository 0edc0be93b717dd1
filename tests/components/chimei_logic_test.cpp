// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include "chimei_unit_places.h"
#include "components/chimei_layout.h"
#include "components/chimei_raster.h"
#include "components/chimei_scroll.h"
#include "support/cp932.h"
#include "support/typeface/typeface.h"

namespace tenlio {
namespace {

// Where LayoutChimei places the units of a name of c full-width characters.
std::vector<int> LaidOutXs(int c, bool prefix) {
    const ChimeiLayout layout = LayoutChimei(2 * c, prefix);
    std::vector<int> xs;
    for (int i = 0; i < c; ++i)
        xs.push_back(UnitX(layout, i));
    return xs;
}

TEST(ChimeiLayoutTest, PlacesUnitsByTheLayoutTables) {
    for (bool prefix : {false, true}) {
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(LaidOutXs(c, prefix), testing::UnitXs(c, prefix)) << "c = " << c << (prefix ? " prefixed" : "");
    }
    EXPECT_EQ(LaidOutXs(10, false)[9], 486);
}

TEST(ChimeiLayoutTest, WidensAndScrollsLongNames) {
    struct Row {
        int Bytes;
        bool Prefix;
        int Width;
        int Start;
        bool Scrolls;
        int Units;
    };
    const Row rows[] = {
        {16, false, 432, 0, false, 16},   // eight full-width characters stand still
        {17, false, 432, 0, false, 17},   // a trailing half-width character adds no unit
        {18, false, 486, 432, true, 18},  // nine start beyond the right edge
        {12, true, 432, 0, false, 16},    // six after the prefix fill the line
        {14, true, 486, 0, true, 18},     // seven after the prefix scroll from left edge 0
        {16, true, 540, 0, true, 20},    {18, true, 594, 432, true, 22},
        {1, true, 432, 0, false, 1},  // a single half-width character: c = 0
        {1, false, 432, 0, false, 1},    {0, false, 432, 0, false, 0},
    };
    for (const Row& r : rows) {
        const ChimeiLayout layout = LayoutChimei(r.Bytes, r.Prefix);
        EXPECT_EQ(layout.SurfaceWidth, r.Width) << r.Bytes << (r.Prefix ? " prefixed" : "");
        EXPECT_EQ(layout.StartLeft, r.Start) << r.Bytes << (r.Prefix ? " prefixed" : "");
        EXPECT_EQ(layout.Scrolls, r.Scrolls) << r.Bytes << (r.Prefix ? " prefixed" : "");
        EXPECT_EQ(layout.UnitCount, r.Units) << r.Bytes << (r.Prefix ? " prefixed" : "");
    }
    // ABC: c = 1, so both units stand at 188.
    const ChimeiLayout abc = LayoutChimei(3, false);
    EXPECT_EQ(UnitX(abc, 0), 188);
    EXPECT_EQ(UnitX(abc, 1), 188);
}

TEST(ChimeiLayoutTest, CutsNamesIntoTwoByteUnits) {
    const std::string name = EncodeCp932Lenient("ABバ");
    EXPECT_EQ(ChimeiUnit(name, 0), "AB");
    EXPECT_EQ(DecodeCp932Lenient(ChimeiUnit(name, 1)), "バ");
    EXPECT_EQ(ChimeiUnit(name, 2), "");
    EXPECT_EQ(ChimeiUnit("ABC", 1), "C");
}

TEST(ChimeiUnitTest, ReplacesSingleCharacterUnits) {
    EXPECT_EQ(ReplaceUnit("丨"), "ー");
    EXPECT_EQ(ReplaceUnit("｜"), "－");
    EXPECT_EQ(ReplaceUnit("↓"), "→");
    EXPECT_EQ(ReplaceUnit("↑"), "←");
    EXPECT_EQ(ReplaceUnit("↓↓"), "↓↓");
    EXPECT_EQ(ReplaceUnit("東"), "東");
}

TEST(ChimeiUnitTest, ReadsTheCodeAsSigned16Bit) {
    EXPECT_EQ(UnitCode(EncodeCp932Lenient("A")), 65);
    EXPECT_EQ(UnitCode(EncodeCp932Lenient("ｱ")), 0xB1);
    EXPECT_EQ(UnitCode(EncodeCp932Lenient("０")), int16_t(0x824F));
    EXPECT_EQ(UnitCode(EncodeCp932Lenient("東")), int16_t(0x938C));
    EXPECT_EQ(UnitCode(""), 0);
}

TEST(ChimeiUnitTest, ChoosesTheTypefaceByFontMode) {
    const int16_t kana = UnitCode(EncodeCp932Lenient("ド"));   // 0x8368
    const int16_t kanji = UnitCode(EncodeCp932Lenient("東"));  // 0x938C
    const int16_t digit = UnitCode(EncodeCp932Lenient("０"));  // 0x824F
    const int16_t latin = UnitCode(EncodeCp932Lenient("ｚ"));  // 0x829A
    const int16_t ascii = UnitCode("A");
    struct Row {
        int16_t Mode;
        int16_t K;
        std::string_view Face;
    };
    const Row rows[] = {
        {0, kana, kMsGothic},
        {1, kanji, kMsMincho},
        {2, kana, kMsMincho},
        {2, kanji, kMsGothic},
        {2, ascii, kMsGothic},
        {2, int16_t(0x889E), kMsMincho},
        {2, int16_t(0x889F), kMsGothic},
        {3, kana, kMsGothic},
        {3, kanji, kMsMincho},
        {4, digit, kMsGothic},
        {4, latin, kMsGothic},
        {4, int16_t(0x829B), kMsMincho},
        {4, kana, kMsMincho},
        {4, ascii, kMsMincho},
        {-1, kanji, kMsGothic},
        {9, kana, kMsGothic},
    };
    for (const Row& r : rows)
        EXPECT_EQ(UnitTypeface(r.Mode, r.K), r.Face) << r.Mode << " " << r.K;
}

TEST(ChimeiUnitTest, ChoosesThePrefixTypefaces) {
    struct Row {
        int16_t Mode;
        std::string_view Tsugi, Wa;
    };
    const Row rows[] = {
        {0, kMsGothic, kMsGothic}, {1, kMsGothic, kMsMincho},  {2, kMsMincho, kMsMincho},
        {3, kMsMincho, kMsGothic}, {-1, kMsGothic, kMsGothic},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TsugiTypeface(r.Mode), r.Tsugi) << r.Mode;
        EXPECT_EQ(WaTypeface(r.Mode), r.Wa) << r.Mode;
    }
}

TEST(ChimeiRasterTest, RendersBiLevelGlyphsInsideTheRaster) {
    ChimeiRaster regular, bold, mincho, small;
    regular.DrawText("東", kMsGothic, kUnitPixels, false, 0, 0);
    bold.DrawText("東", kMsGothic, kUnitPixels, true, 0, 0);
    mincho.DrawText("東", kMsMincho, kUnitPixels, false, 0, 0);
    small.DrawText("東", kMsGothic, kSmallPixels, false, 0, 0);
    EXPECT_GT(regular.Count(), 30);
    EXPECT_GT(bold.Count(), regular.Count());
    EXPECT_LT(small.Count(), regular.Count());
    bool differs = false;
    for (int j = 0; j < kRasterSize; ++j)
        for (int i = 0; i < kRasterSize; ++i)
            differs |= regular.Black(i, j) != mincho.Black(i, j);
    EXPECT_TRUE(differs);
    EXPECT_FALSE(regular.Black(18, 0));
    EXPECT_FALSE(regular.Black(0, 18));
    EXPECT_FALSE(regular.Black(-1, 0));

    ChimeiRaster ab;
    ab.DrawText("AB", kMsGothic, kUnitPixels, false, 0, 0);
    int left = 0, right = 0;  // two half-width letters share the unit, one in each half
    for (int j = 0; j < kRasterSize; ++j)
        for (int i = 0; i < kRasterSize; ++i)
            (i < 9 ? left : right) += ab.Black(i, j);
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 10);
}

// The raster's rows that hold black pixels: the first and the last, -1 when none.
std::pair<int, int> InkRows(const ChimeiRaster& raster) {
    int first = -1, last = -1;
    for (int j = 0; j < kRasterSize; ++j)
        for (int i = 0; i < kRasterSize; ++i)
            if (raster.Black(i, j)) {
                if (first < 0) first = j;
                last = j;
            }
    return {first, last};
}

TEST(ChimeiRasterTest, TheRasterHoldsFullHeightKanjiAndDescendersWhole) {
    for (std::string_view face : {kMsGothic, kMsMincho}) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(std::string(face) + (bold ? " bold" : ""));
            // A full-height kanji stays off the last row, so the line keeps a row between itself
            // and the frame's lower edge.
            for (const char* kanji : {"東", "駅", "開"}) {
                ChimeiRaster raster;
                raster.DrawText(kanji, face, kUnitPixels, bold, 0, 0);
                EXPECT_LT(InkRows(raster).second, kRasterSize - 1) << kanji;
                EXPECT_LE(InkRows(raster).first, 1) << kanji;
            }
            // Drawn four rows higher, a descender shows nothing it did not show in place.
            for (const char* letters : {"gy", "jp"}) {
                ChimeiRaster raster, raised;
                raster.DrawText(letters, face, kUnitPixels, bold, 0, 0);
                raised.DrawText(letters, face, kUnitPixels, bold, 0, -4);
                for (int j = 0; j < kRasterSize; ++j)
                    for (int i = 0; i < kRasterSize; ++i)
                        ASSERT_EQ(raised.Black(i, j), raster.Black(i, j + 4)) << letters << " at " << i << "," << j;
            }
        }
    }
}

// The scroll after k steps, from its start at the frame's right edge.
double LeftAfter(ChimeiVariant variant, int16_t speed, int steps, int width = 486) {
    ChimeiScroll scroll(variant, speed, 1500, width, kChimeiFrameWidth);
    for (int i = 0; i < steps; ++i)
        scroll.Step();
    return scroll.Left();
}

TEST(ChimeiScrollTest, MovesEachStepAsTheVariantSays) {
    struct Row {
        int16_t Speed;
        double PerStepD;
        double FirstDX;
        double PerStepDX;
    };
    const Row rows[] = {
        {5, 0.025, 0, 0.025}, {100, 0.5, 0, 0.5}, {199, 0.995, 0, 0.995}, {200, 1, 1, 2}, {2000, 10, 10, 20},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(LeftAfter(ChimeiVariant::D, r.Speed, 1), 432 - r.PerStepD) << r.Speed;
        EXPECT_NEAR(LeftAfter(ChimeiVariant::D, r.Speed, 10), 432 - 10 * r.PerStepD, 1e-9) << r.Speed;
        // DX: the first step moves the whole part only; every later one the full step.
        EXPECT_DOUBLE_EQ(LeftAfter(ChimeiVariant::DX, r.Speed, 1), 432 - r.FirstDX) << r.Speed;
        EXPECT_NEAR(LeftAfter(ChimeiVariant::DX, r.Speed, 10), 432 - r.FirstDX - 9 * r.PerStepDX, 1e-9) << r.Speed;
    }
}

TEST(ChimeiScrollTest, SpeedZeroBecomesOne) {
    ChimeiScroll scroll(ChimeiVariant::D, 0, 0, 486, kChimeiFrameWidth);
    EXPECT_EQ(scroll.Speed(), 1);
    scroll.Step();
    EXPECT_DOUBLE_EQ(scroll.Left(), 432 - 0.005);
}

// Steps until the pass ends, with the rest each step asks for.
struct Pass {
    int Steps = 0;
    double LastLeft = 0;
    int32_t Pause = 0;
};
Pass RunPass(ChimeiScroll& scroll) {
    Pass pass;
    for (int guard = 0; guard < 1000000; ++guard) {
        const double before = scroll.Left();
        const int32_t rest = scroll.Step();
        ++pass.Steps;
        if (rest != 1) {
            pass.LastLeft = before;
            pass.Pause = rest;
            return pass;
        }
    }
    return pass;
}

TEST(ChimeiScrollTest, DKeepsScrollingAWindowWidthPastTheName) {
    ChimeiScroll scroll(ChimeiVariant::D, 2000, 700, 486, kChimeiFrameWidth);
    // 10 px a step: the right end (left + 486) reaches -432 once left is -918, after 135 steps.
    const Pass pass = RunPass(scroll);
    EXPECT_EQ(pass.Steps, 135);
    EXPECT_EQ(pass.Pause, 1 + 700);  // the 1 ms step, then the pause
    EXPECT_DOUBLE_EQ(scroll.Left(), 432);
    scroll.Step();
    EXPECT_DOUBLE_EQ(scroll.Left(), 422);  // the next pass starts at once after the pause
}

TEST(ChimeiScrollTest, DXPausesAsSoonAsTheNameHasLeft) {
    ChimeiScroll scroll(ChimeiVariant::DX, 2000, 700, 486, kChimeiFrameWidth);
    // First step 10 px, then 20 px: left reaches -486 at 432 - 10 - 20k <= -486, k = 46.
    const Pass pass = RunPass(scroll);
    EXPECT_EQ(pass.Steps, 47);
    EXPECT_EQ(pass.Pause, 700);
    EXPECT_DOUBLE_EQ(scroll.Left(), 432);
    scroll.Step();
    EXPECT_DOUBLE_EQ(scroll.Left(), 432 - 20);  // after a pause the whole step applies at once
}

TEST(ChimeiScrollTest, NegativePauseIsNone) {
    ChimeiScroll scroll(ChimeiVariant::DX, 2000, -50, 486, kChimeiFrameWidth);
    EXPECT_EQ(RunPass(scroll).Pause, 0);
}

TEST(ChimeiScrollTest, StopReturnsToLeftEdgeZero) {
    ChimeiScroll scroll(ChimeiVariant::DX, 200, 0, 486, kChimeiFrameWidth);
    scroll.Step();
    scroll.Stop();
    EXPECT_TRUE(scroll.Stopped());
    EXPECT_DOUBLE_EQ(scroll.Left(), 0);
    EXPECT_EQ(scroll.Step(), 0);
    EXPECT_DOUBLE_EQ(scroll.Left(), 0);
}

}  // namespace
}  // namespace tenlio
