// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/chimei_ctl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "chimei_unit_places.h"
#include "components/qt_units.h"

namespace tenlio {
namespace {

// Drives both variants of the name line, ChimeiCtl_D and ChimeiCtl_DX, and checks what they draw,
// how they scroll and which properties they keep. The drawing tests set known colours, give a name
// and then read single pixels or whole cells of the dot surface. The scroll tests replace the
// clock with a local variable and call ScrollTick by hand, so each position follows from the
// milliseconds they set; one test lets the real timer run. Units are 54 pixels wide and the frame
// 432, so eight fill it.
constexpr uint32_t kBack = 0x00000000;
constexpr uint32_t kFore = 0x000000FF;     // red name
constexpr uint32_t kTsugiwa = 0x0000FF00;  // green prefix

// A template, so that it takes either variant. The two colours must differ, since the tests tell
// dots from background by colour alone.
template <typename Line>
void Colour(Line& line) {
    line.SetBackColor(kBack);
    line.SetForeColor(kFore);
}

// Compares exactly, which works because dots are drawn in the plain colour without blended edges.
bool Is(const QImage& image, int x, int y, uint32_t color) { return image.pixel(x, y) == ColorFromBgr(color).rgb(); }

// The left edges of the groups of lit columns, a group ending at a gap wider than one dot.
std::vector<int> GroupLefts(const QImage& image, uint32_t color, int from = 0) {
    std::vector<int> lefts;
    // Far enough left that the first lit column opens a group, even at x = 0.
    int lastLit = -100;
    for (int x = from; x < image.width(); ++x) {
        bool lit = false;
        for (int y = 0; y < image.height() && !lit; ++y)
            lit = Is(image, x, y, color);
        if (!lit) continue;
        // Dots are two pixels wide at a pitch of three. With one dot column blank, the next lit
        // pixel is 5 after the last, as from 1 to 6, and the group goes on; with two blank it is 8
        // and a new group starts.
        if (x - lastLit > 6) lefts.push_back(x);
        lastLit = x;
    }
    return lefts;
}

// The left bearing of ■ in dots: where its leftmost dot stands when drawn at X = 0.
int SquareBearing() {
    // Measured rather than fixed, because the blank margin comes from the glyph. The expected cell
    // positions are shifted by it before they are compared with lit columns; at(0) throws if
    // nothing was drawn.
    ChimeiCtl_D line;
    Colour(line);
    line.DrawDot54(0, 0, QStringLiteral("■"));
    return GroupLefts(line.DotSurface(), kFore).at(0);
}

QString Squares(int c) { return QString(c, QChar(0x25A0)); }

std::vector<int> Shifted(std::vector<int> xs, int by) {
    for (int& x : xs)
        x += by;
    return xs;
}

TEST(ChimeiCtlTest, PlacesEveryUnitByTheLayoutTables) {
    const int bearing = SquareBearing();
    for (bool prefix : {false, true}) {
        // One line serves all eight lengths, so dots left over from a shorter name would show up
        // as extra groups.
        ChimeiCtl_DX line;
        Colour(line);
        line.SetTsugiwaColor(kTsugiwa);
        line.SetTsugiwaMode(prefix ? 1 : 0);
        for (int c = 1; c <= 8; ++c) {
            line.SetChimei(Squares(c));
            // The prefix has its own colour, so only the name's units are counted here.
            EXPECT_EQ(GroupLefts(line.DotSurface(), kFore), Shifted(testing::UnitXs(c, prefix), bearing))
                << "c = " << c << (prefix ? " with the prefix" : "");
        }
    }
}

TEST(ChimeiCtlTest, PlacesShortNamesWhereTheBoardShowsThem) {
    const int bearing = SquareBearing();
    ChimeiCtl_DX line;
    Colour(line);
    line.SetChimei(QStringLiteral("■"));
    // A 54-pixel cell centred in 432 would start at 189; the line puts it one pixel further left.
    EXPECT_EQ(GroupLefts(line.DotSurface(), kFore), std::vector<int>{188 + bearing});
    line.SetTsugiwaMode(1);
    line.SetChimei(QStringLiteral("■"));
    // The scan starts at 108, behind the prefix's two cells. Centring in the remaining 324 pixels
    // would give 243, and again the unit stands one pixel to the left.
    EXPECT_EQ(GroupLefts(line.DotSurface(), kFore, 108), std::vector<int>{242 + bearing});
    line.SetTsugiwaMode(0);
    line.SetChimei(QStringLiteral("■■"));
    // Two cells leave 135 pixels on either side and one cell's width between them: 135 + 54 + 54 =
    // 243, and 243 + 54 + 135 = 432.
    EXPECT_EQ(GroupLefts(line.DotSurface(), kFore), (std::vector<int>{135 + bearing, 243 + bearing}));
}

TEST(ChimeiCtlTest, DrawsTwoByTwoDotsAtAThreePixelPitch) {
    ChimeiCtl_D line;
    Colour(line);
    line.DrawDot54(30, 0, QStringLiteral("東"));
    const QImage& s = line.DotSurface();
    int dots = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            if (!Is(s, x, y, kFore)) continue;
            ASSERT_GE(x, 30);
            ASSERT_LT(x, 30 + 54);
            // Counted from the cell's left edge, remainders 0 and 1 are the dot and 2 is the gap.
            ASSERT_NE((x - 30) % 3, 2) << x;  // one pixel of background between dots
            ASSERT_NE(y % 3, 2) << y;
            // Only a dot's upper left pixel is counted, then its other three must be lit too, so
            // the total is in dots and not in pixels.
            if ((x - 30) % 3 == 0 && y % 3 == 0) {
                ++dots;
                ASSERT_TRUE(Is(s, x + 1, y, kFore) && Is(s, x, y + 1, kFore) && Is(s, x + 1, y + 1, kFore));
            }
        }
    }
    EXPECT_GT(dots, 30);
    // A 54-pixel cell at a pitch of 3 has room for 18 dots each way.
    EXPECT_LE(dots, 18 * 18);
}

TEST(ChimeiCtlTest, PrefixAndNameKeepTheirOwnColours) {
    ChimeiCtl_DX line;
    Colour(line);
    line.SetTsugiwaColor(kTsugiwa);
    line.SetTsugiwaMode(2);
    line.SetChimei(QStringLiteral("市役所"));
    const QImage& s = line.DotSurface();
    int prefixDots = 0, nameDots = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            if (Is(s, x, y, kTsugiwa)) {
                ++prefixDots;
                EXPECT_LT(x, 108);
            } else if (Is(s, x, y, kFore)) {
                ++nameDots;
                EXPECT_GE(x, 108);
            } else {
                // A pixel is either prefix, name or background; a fourth colour would mean
                // blending or something else drawn on the surface.
                ASSERT_TRUE(Is(s, x, y, kBack));
            }
        }
    }
    EXPECT_GT(prefixDots, 100);
    EXPECT_GT(nameDots, 100);
    // Mode 0 draws no prefix.
    line.SetTsugiwaMode(0);
    line.SetChimei(QStringLiteral("市役所"));
    EXPECT_TRUE(GroupLefts(line.DotSurface(), kTsugiwa).empty());
}

TEST(ChimeiCtlTest, SmallWaIsSmallerAndLower) {
    // Returns the bounding box of the prefix's second cell, columns 54 to 107. The name is a
    // single character standing at 242, well clear of that range.
    auto waBox = [](int16_t mode) {
        ChimeiCtl_DX line;
        Colour(line);
        line.SetTsugiwaColor(kTsugiwa);
        line.SetTsugiwaMode(mode);
        line.SetChimei(QStringLiteral("駅"));
        // A default QRect is null, and uniting it with another gives that other, so the first lit
        // pixel starts the box.
        QRect box;
        for (int y = 0; y < 56; ++y)
            for (int x = 54; x < 108; ++x)
                if (Is(line.DotSurface(), x, y, kTsugiwa)) box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect small = waBox(1), same = waBox(2);
    EXPECT_LT(small.height(), same.height());
    EXPECT_LT(small.width(), same.width());
    EXPECT_GT(small.top(), same.top());
}

// The dots of a surface inside one unit cell.
QImage Cell(const ChimeiLine& line, int x) { return line.DotSurface().copy(x, 0, 54, 56); }

TEST(ChimeiCtlTest, FontModeChoosesTheFacePerUnit) {
    auto render = [](int16_t fontMode, const QString& name) {
        // Held by pointer because a Qt widget cannot be copied out of the lambda.
        auto line = std::make_unique<ChimeiCtl_D>();
        Colour(*line);
        line->SetFontMode(fontMode);
        line->SetChimei(name);
        return line;
    };
    const QString name = QStringLiteral("東京ドーム");  // c = 5: cells at 27, 108, 189, 270, 351
    // The pure Gothic and Mincho lines serve as references: each cell of the mixed line must equal
    // the same cell in one of them.
    auto mixed = render(2, name), gothic = render(0, name), mincho = render(1, name);
    const int xs[] = {27, 108, 189, 270, 351};
    for (int i = 0; i < 5; ++i) {
        const bool kanji = i < 2;
        EXPECT_EQ(Cell(*mixed, xs[i]), Cell(kanji ? *gothic : *mincho, xs[i])) << i;
        // Without this difference the comparison above would pass whichever face was chosen.
        EXPECT_NE(Cell(*gothic, xs[i]), Cell(*mincho, xs[i])) << i;
    }
    // Mode 4: only full-width digits and Latin letters in Gothic.
    auto mode4 = render(4, QStringLiteral("Ａ東")), gothic2 = render(0, QStringLiteral("Ａ東")),
         mincho2 = render(1, QStringLiteral("Ａ東"));
    // A name of two units has its cells at 135 and 243.
    EXPECT_EQ(Cell(*mode4, 135), Cell(*gothic2, 135));
    EXPECT_EQ(Cell(*mode4, 243), Cell(*mincho2, 243));
}

TEST(ChimeiCtlTest, ReplacesArrowsAndBars) {
    auto surface = [](const QString& name) {
        ChimeiCtl_D line;
        Colour(line);
        line.SetChimei(name);
        return line.DotSurface().copy();
    };
    // Each unit is replaced by itself, so a pair of arrows becomes a pair as well.
    EXPECT_EQ(surface(QStringLiteral("↓↓")), surface(QStringLiteral("→→")));
    EXPECT_EQ(surface(QStringLiteral("↑")), surface(QStringLiteral("←")));
    EXPECT_EQ(surface(QStringLiteral("丨")), surface(QStringLiteral("ー")));
    EXPECT_EQ(surface(QStringLiteral("｜")), surface(QStringLiteral("－")));
    // Shows that the arrows do draw something distinct; blank surfaces would satisfy all the
    // equalities above.
    EXPECT_NE(surface(QStringLiteral("↓")), surface(QStringLiteral("↑")));
}

TEST(ChimeiCtlTest, BoldIsSeparateForNameAndPrefix) {
    // Counts the pixels of one colour for a given pair of bold flags. Turning on one flag must
    // raise the count of its own colour and leave the other's as it was.
    auto dots = [](bool fontBold, bool tsugiwaBold, uint32_t color) {
        ChimeiCtl_DX line;
        Colour(line);
        line.SetTsugiwaColor(kTsugiwa);
        line.SetTsugiwaMode(2);
        line.SetFontBold(fontBold);
        line.SetTsugiwaBold(tsugiwaBold);
        line.SetChimei(QStringLiteral("市"));
        int n = 0;
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < 432; ++x)
                n += Is(line.DotSurface(), x, y, color);
        return n;
    };
    EXPECT_GT(dots(false, true, kTsugiwa), dots(false, false, kTsugiwa));
    EXPECT_EQ(dots(false, true, kFore), dots(false, false, kFore));
    EXPECT_GT(dots(true, false, kFore), dots(false, false, kFore));
    EXPECT_EQ(dots(true, false, kTsugiwa), dots(false, false, kTsugiwa));
}

TEST(ChimeiCtlTest, TsugiwaModeOutsideItsRangeIsNone) {
    const struct { int16_t Given, Stored; } cases[] = {{3, 0}, {-1, 0}, {2, 2}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        ChimeiCtl_DX line;
        line.SetTsugiwaMode(c.Given);
        EXPECT_EQ(line.TsugiwaMode(), c.Stored) << c.Given;
        // Any assignment marks the properties as changed, also one that is out of range and stored
        // as 0.
        EXPECT_TRUE(line.PropertiesChanged()) << c.Given;
    }
}

TEST(ChimeiCtlTest, LongNamesWidenTheSurfaceAndScroll) {
    ChimeiCtl_DX line;
    int64_t now = 0;
    line.SetClock([&] { return now; });
    line.SetChimei(QString(8, QChar(0x6771)));
    EXPECT_EQ(line.DotSurface().width(), 432);
    EXPECT_FALSE(line.Scrolling());
    line.SetChimei(QString(9, QChar(0x6771)));
    // Nine units of 54 pixels make 486, more than the frame's 432, so the name waits beyond the
    // right edge.
    EXPECT_EQ(line.DotSurface().width(), 486);
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 432);
    EXPECT_TRUE(line.Scrolling());
    // With the prefix, six characters fill the line; seven scroll from left edge 0.
    line.SetTsugiwaMode(1);
    line.SetChimei(QString(6, QChar(0x6771)));
    EXPECT_FALSE(line.Scrolling());
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 0);
    line.SetChimei(QString(7, QChar(0x6771)));
    // The prefix takes two units, so seven characters need the same 486 pixels as nine without it.
    EXPECT_EQ(line.DotSurface().width(), 486);
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 0);
    EXPECT_TRUE(line.Scrolling());
    line.ScrollTick();
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 432);  // the first step carries it to the right edge
}

TEST(ChimeiCtlTest, ScrollStepsFollowElapsedTimeNotTicks) {
    for (ChimeiVariant variant : {ChimeiVariant::D, ChimeiVariant::DX}) {
        // The values lie on both sides of 200, where the DX step jumps: 199 moves 0.995 px a step,
        // 200 moves 2 px after the first step.
        for (int16_t speed : {5, 100, 199, 200, 2000}) {
            auto run = [&](int tickEvery) {
                std::unique_ptr<ChimeiLine> line;
                if (variant == ChimeiVariant::D)
                    line = std::make_unique<ChimeiCtl_D>();
                else
                    line = std::make_unique<ChimeiCtl_DX>();
                int64_t now = 1000;
                line->SetClock([&] { return now; });
                line->SetSpeed(speed);
                line->SetChimei(QString(10, QChar(0x6771)));
                // The intervals 1, 10 and 20 all divide 40, so every run has its last tick at 40
                // ms and owes the same number of steps.
                for (int t = 0; t <= 40; t += tickEvery) {
                    now = 1000 + t;
                    line->ScrollTick();
                }
                return std::make_pair(line->ScrollSteps(), line->SurfaceLeft());
            };
            const auto everyMs = run(1), everyFrame = run(10), late = run(20);
            EXPECT_EQ(everyMs.first, 41);  // steps at 0, 1, ..., 40 ms
            EXPECT_EQ(everyFrame, everyMs);
            EXPECT_EQ(late, everyMs);
            // The expected position comes from the scroll model stepped directly: ten units make
            // 540 px, and 1500 is the default pause. Even the fastest run moves 810 px in 41
            // steps, short of the 972 that end a pass.
            ChimeiScroll model(variant, speed, 1500, 540, kChimeiFrameWidth);
            for (int i = 0; i < 41; ++i)
                model.Step();
            EXPECT_DOUBLE_EQ(everyMs.second, model.Left()) << speed;
        }
    }
}

// A busy interface halts the line; it goes on from where it stood, catching up at most a frame.
TEST(ChimeiCtlTest, AfterABusyInterfaceTheScrollResumesWhereItStopped) {
    ChimeiCtl_DX line;
    int64_t now = 0;
    line.SetClock([&] { return now; });
    line.SetSpeed(100);  // 0.5 px a step
    line.SetChimei(QString(20, QChar(0x6771)));
    for (now = 0; now <= 170; now += 17)
        line.ScrollTick();
    const double before = line.SurfaceLeft();
    // Ticks up to 170 ms make 171 steps, but the DX's first moves only the whole part of 0.5,
    // which is 0. The other 170 move 85 px, to 347.
    EXPECT_DOUBLE_EQ(before, 432 - 0.5 * 170);
    now += 1000;  // the interface thread was blocked for a second
    line.ScrollTick();
    EXPECT_LT(before - line.SurfaceLeft(), 0.5 * 17 + 1);  // not the 500 px of the second
    EXPECT_GT(before - line.SurfaceLeft(), 0);
    const double resumed = line.SurfaceLeft();
    now += 17;
    line.ScrollTick();
    // The time lost in the block is dropped and not made up later: 17 ms now give just 17 steps.
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), resumed - 0.5 * 17);  // and on at its speed
}

TEST(ChimeiCtlTest, ALongNameIsDrawnOnlyWhereTheFrameShowsIt) {
    // The longest legal name, 65,534 bytes, holds a surface no wider than the held part.
    ChimeiCtl_D longest;
    longest.SetChimei(QString(32767, QChar(0x3042)));
    EXPECT_EQ(longest.SurfaceWidth(), 32767 * kChimeiCellWidth);
    EXPECT_LE(longest.DotSurface().width(), kChimeiHeldWidth);

    // A name of 100 units scrolled through: the frame shows at every moment what it would show
    // with the whole surface drawn.
    const QString kanji = QString::fromUtf8("東西南北中央駅前本町通");
    QString name;
    for (int i = 0; i < 100; ++i)
        name += kanji[i % kanji.size()];
    ChimeiCtl_D line;
    Colour(line);
    int64_t now = 0;
    line.SetClock([&] { return now; });
    line.SetSpeed(2000);  // 10 px a step
    line.SetChimei(name);
    ASSERT_EQ(line.SurfaceWidth(), 100 * kChimeiCellWidth);
    for (int t = 0; t < 620; t += 31) {
        now = t;
        line.ScrollTick();
        SCOPED_TRACE(line.SurfaceLeft());
        // The reference draws the visible units directly at their frame positions on a fresh line
        // whose surface stands at left edge 0.
        ChimeiCtl_D whole;
        Colour(whole);
        // Steps of 10 px from 432 keep the position whole, so rounding moves nothing.
        const int left = int(std::lround(line.SurfaceLeft()));
        // Skips units wholly outside the frame: a cell shows only if its left edge lies above -54
        // and below 432.
        for (int i = 0; i < name.size(); ++i)
            if (left + i * kChimeiCellWidth > -kChimeiCellWidth && left + i * kChimeiCellWidth < kChimeiFrameWidth)
                whole.DrawDot54(left + i * kChimeiCellWidth, 0, name.mid(i, 1));
        ASSERT_EQ(line.FrameImage(), whole.FrameImage());
        EXPECT_LE(line.DotSurface().width(), kChimeiHeldWidth);
    }
    EXPECT_GT(line.HeldLeft(), 0) << "the held part has moved along";
}

TEST(ChimeiCtlTest, PausesWithoutSpinningThenStartsTheNextPass) {
    ChimeiCtl_DX line;
    int64_t now = 0;
    line.SetClock([&] { return now; });
    line.SetSpeed(2000);
    line.SetScrollStartWait(700);
    // DX moves 10 px first and then 20, and must cover 432 + 486 = 918. That takes 46 further
    // steps (930), and the first step falls at 0 ms.
    line.SetChimei(QString(9, QChar(0x6771)));  // 486 px: the pass ends at the 47th step, at 46 ms
    for (now = 0; now < 46; now += 10)
        line.ScrollTick();
    // The loop leaves the clock at 50, so it is set back to the moment the pass ends; its last
    // tick was at 40.
    now = 46;
    line.ScrollTick();
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 432);
    EXPECT_GE(line.NextTickIn(), 700);  // the timer sleeps through the pause
    // The pause runs from 46 to 746 ms, so this tick is one millisecond early and must not move
    // the line.
    now = 745;
    line.ScrollTick();
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 432);
    now = 746;
    line.ScrollTick();
    // The first step after a pause is a full 20 px, unlike the very first step of a scroll.
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 412);
    EXPECT_LE(line.NextTickIn(), 20);  // back to one tick a frame
}

TEST(ChimeiCtlTest, NewNameStopsTheScrollEmptyNameDoesNot) {
    ChimeiCtl_D line;
    Colour(line);
    int64_t now = 0;
    line.SetClock([&] { return now; });
    line.SetSpeed(200);
    line.SetChimei(QString(9, QChar(0x6771)));
    now = 10;
    line.ScrollTick();
    const double left = line.SurfaceLeft();
    EXPECT_LT(left, 432);
    // The empty text blanks the line; the blank surface goes on scrolling.
    line.SetChimei(QString());
    EXPECT_TRUE(line.Scrolling());
    EXPECT_EQ(line.DotSurface().width(), 486);
    EXPECT_TRUE(GroupLefts(line.DotSurface(), kFore).empty());
    now = 20;
    line.ScrollTick();
    EXPECT_LT(line.SurfaceLeft(), left);
    // A short name stands at left edge 0 and the scroll ends.
    line.SetChimei(QStringLiteral("バス"));
    EXPECT_FALSE(line.Scrolling());
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 0);
    // -1 means that no further tick is wanted; a tick that comes anyway must leave the line in
    // place.
    EXPECT_EQ(line.NextTickIn(), -1);
    now = 100;
    line.ScrollTick();
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 0);
    // A long name started during a scroll starts its own from the right edge.
    line.SetChimei(QString(9, QChar(0x6771)));
    line.SetChimei(QString(10, QChar(0x6771)));
    // The second name replaces the first one's scroll, so the step count starts again too.
    EXPECT_EQ(line.ScrollSteps(), 0);
    EXPECT_DOUBLE_EQ(line.SurfaceLeft(), 432);
}

TEST(ChimeiCtlTest, FrameShowsTheSurfaceOnePixelUp) {
    ChimeiCtl_D line;
    Colour(line);
    line.DrawDot54(0, 0, QStringLiteral("■"));
    const QImage frame = line.FrameImage();
    EXPECT_EQ(frame.size(), QSize(432, 58));
    const QImage& s = line.DotSurface();
    // Starts at 1 because the surface's top row has no place in the frame. Row 55 lands on frame
    // row 54, and the rows below it, such as 57, show background.
    for (int y = 1; y < 56; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(frame.pixel(x, y - 1), s.pixel(x, y));
    EXPECT_TRUE(Is(frame, 10, 57, kBack));
}

TEST(ChimeiCtlTest, RepaintsAtMostOncePerFrame) {
    ChimeiCtl_DX line;
    int64_t now = 0;
    line.SetClock([&] { return now; });
    line.SetSpeed(200);
    line.show();
    line.SetChimei(QString(9, QChar(0x6771)));
    // Lets the paint events from show and SetChimei run first, so that they are not counted below.
    QApplication::processEvents();
    const int64_t before = line.Repaints();
    for (int i = 1; i <= 5; ++i) {
        now = i;
        line.ScrollTick();
    }
    // The five ticks ran without the event loop, so their repaint requests are merged into one
    // paint event at most.
    QApplication::processEvents();
    EXPECT_LE(line.Repaints() - before, 1);

    // At Speed 5 the line moves one pixel in 40 ms: frames in between repaint nothing.
    line.SetSpeed(5);
    line.SetChimei(QString(9, QChar(0x6771)));
    QApplication::processEvents();
    const int64_t slowBefore = line.Repaints();
    for (int frame = 1; frame <= 60; ++frame) {
        now += 16;
        line.ScrollTick();
        QApplication::processEvents();
    }
    const int64_t slow = line.Repaints() - slowBefore;
    EXPECT_GE(slow, 20);
    // One pixel takes 1 / 0.025 = 40 steps, so 960 ms give about 24 repaints; the bounds leave
    // some room on both sides.
    EXPECT_LE(slow, 26);  // 960 ms at 0.025 px a step: 24 whole pixels
}

TEST(ChimeiCtlTest, TheRealTimerDrivesTheScroll) {
    ChimeiCtl_DX line;
    line.SetSpeed(200);
    line.show();
    QElapsedTimer elapsed;
    // Started before SetChimei, so the measured time covers the whole scroll and can serve as the
    // upper bound for its steps.
    elapsed.start();
    line.SetChimei(QString(9, QChar(0x6771)));
    EXPECT_LT(elapsed.elapsed(), 500);  // SetChimei returns at once, the scroll runs from the timer
    // Waits for the steps, not for a time: a loaded machine delays the timer's ticks.
    while (line.ScrollSteps() <= 100 && elapsed.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_GT(line.ScrollSteps(), 100);
    // Never more than a step a millisecond. The line's clock counts whole milliseconds of the steady
    // clock and the timer whole milliseconds since its start, so each may be up to one behind.
    EXPECT_LE(line.ScrollSteps(), elapsed.elapsed() + 2);
}

TEST(ChimeiCtlTest, LoadsAndSavesItsProperties) {
    PropertyBag bag;
    // The keys are written in odd case on purpose of the lookup: they must be found whatever their
    // case.
    bag.Write("backcolor", int32_t{4210752});
    bag.Write("forecolor", int32_t{8438015});
    bag.Write("TSUGIWAMODE", int16_t{2});
    bag.Write("Speed", int16_t{300});
    ChimeiCtl_DX line;
    line.ReadProperties(bag);
    EXPECT_EQ(line.BackColor(), 4210752u);
    EXPECT_EQ(line.ForeColor(), 8438015u);
    EXPECT_EQ(line.TsugiwaMode(), 2);
    EXPECT_EQ(line.Speed(), 300);
    // The bag holds neither this value nor the prefix colour, so both come from the defaults.
    EXPECT_EQ(line.ScrollStartWait(), 1500);
    EXPECT_EQ(line.TsugiwaColor(), 7977471u);
    // Loading is not an edit: reading values leaves the changed flag clear, while a setter raises
    // it.
    EXPECT_FALSE(line.PropertiesChanged());

    ChimeiCtl_DX missing;
    missing.ReadProperties(PropertyBag());
    EXPECT_EQ(missing.BackColor(), 8421504u);
    EXPECT_EQ(missing.ForeColor(), 48895u);
    EXPECT_EQ(missing.Appearance(), 1);

    line.SetFontBold(true);
    line.SetTsugiwaBold(true);
    PropertyBag saved;
    line.WriteProperties(saved);
    ChimeiCtl_DX copy;
    // A round trip through a second bag: the loaded values and the bold flags set afterwards must
    // all come back.
    copy.ReadProperties(saved);
    EXPECT_EQ(copy.BackColor(), 4210752u);
    EXPECT_EQ(copy.Speed(), 300);
    EXPECT_TRUE(copy.FontBold());
    EXPECT_TRUE(copy.TsugiwaBold());
    EXPECT_EQ(copy.TsugiwaMode(), 2);
    EXPECT_FALSE(saved.Contains("Mode"));
}

}  // namespace
}  // namespace tenlio
