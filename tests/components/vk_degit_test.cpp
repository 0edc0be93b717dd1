// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/vk_degit.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../digit_dialog_answer.h"
#include "components/qt_units.h"
#include "support/dialogs/call_dlg100.h"

namespace tenlio {
namespace {

constexpr uint32_t kBack = 0x00000000;  // black
constexpr uint32_t kBase = 0x00FF0000;  // blue
constexpr uint32_t kFore = 0x000000FF;  // red

// A row with colours that tell background, unlit and lit pixels apart.
struct Row {
    Vk_Degit degit;
    explicit Row(int16_t keta = 4, int16_t size = 0, int16_t style = 1) {
        degit.SetBackColor(kBack);
        degit.SetBaseForeColor(kBase);
        degit.SetDegitForeColor(kFore);
        degit.SetKeta(keta);
        degit.SetDegitSize(size);
        degit.SetDegitStyle(style);
    }
    const QImage& Show(const DegitValue& v) {
        degit.SetValue(v);
        return degit.Surface();
    }
};

bool IsBack(QRgb p) { return p == ColorFromBgr(kBack).rgb(); }
// The red share of a pixel: only lit segments add red.
bool IsLit(QRgb p) { return qRed(p) > 0; }

// Which cells have lit pixels, from the left.
std::vector<bool> LitCells(const QImage& image, int cellWidth) {
    std::vector<bool> lit(size_t(image.width() / cellWidth), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsLit(image.pixel(x, y))) lit[size_t(x / cellWidth)] = true;
    return lit;
}

TEST(VkDegitTest, HasTheDefaultsOfANewRow) {
    Vk_Degit d;
    EXPECT_EQ(d.BaseForeColor(), 9868950u);
    EXPECT_EQ(d.DegitForeColor(), 7525112u);
    EXPECT_EQ(d.BackColor(), 8421504u);
    EXPECT_EQ(d.Keta(), 4);
    EXPECT_EQ(d.DegitSize(), 0);
    EXPECT_EQ(d.Value(), DegitValue(int16_t{0}));
    EXPECT_TRUE(d.UserSet());
    EXPECT_FALSE(d.PropertiesChanged());
    EXPECT_EQ(d.size(), QSize(52, 20));
    // Not drawn until a host sets a property that redraws.
    for (int x = 0; x < 52; ++x)
        EXPECT_EQ(d.Surface().pixel(x, 10), ColorFromBgr(8421504).rgb());
}

TEST(VkDegitTest, SizesFollowTheCellTableAtAnyKeta) {
    struct Case {
        int16_t Size;
        int CellWidth;
        int Height;
    };
    for (Case c : {Case{0, 13, 20}, Case{1, 17, 26}, Case{2, 19, 29}, Case{3, 11, 15}, Case{7, 13, 20}}) {
        for (int16_t keta : {1, 2, 4, 15}) {
            Row row(keta, c.Size);
            EXPECT_EQ(row.degit.size(), QSize(keta * c.CellWidth, c.Height)) << c.Size << "/" << keta;
            EXPECT_EQ(row.degit.Surface().size(), row.degit.size());
            // The unlit "8" stands in every cell.
            const QImage& image = row.Show(std::string("8"));
            for (int cell = 0; cell < keta; ++cell) {
                int unlit = 0;
                for (int y = 0; y < c.Height; ++y)
                    for (int x = cell * c.CellWidth; x < (cell + 1) * c.CellWidth; ++x)
                        unlit += !IsBack(image.pixel(x, y));
                EXPECT_GT(unlit, c.CellWidth) << "cell " << cell;
            }
        }
    }
}

TEST(VkDegitTest, SetterRulesCorrectOutOfRangeValues) {
    using Setter = void (Vk_Degit::*)(int16_t);
    using Getter = int16_t (Vk_Degit::*)() const;
    struct Row {
        const char* Name;
        Setter Set;
        Getter Get;
        int16_t Given, Stored;
    };
    const Row rows[] = {
        {"Keta", &Vk_Degit::SetKeta, &Vk_Degit::Keta, 0, 4},
        {"Keta", &Vk_Degit::SetKeta, &Vk_Degit::Keta, 16, 4},
        {"DegitSize", &Vk_Degit::SetDegitSize, &Vk_Degit::DegitSize, 7, 0},
        {"Shift", &Vk_Degit::SetShift, &Vk_Degit::Shift, 5, 3},
        {"FillZero", &Vk_Degit::SetFillZero, &Vk_Degit::FillZero, 9, 4},
        {"ZeroMode", &Vk_Degit::SetZeroMode, &Vk_Degit::ZeroMode, 4, 0},
    };
    for (const Row& r : rows) {
        Vk_Degit d;  // four cells
        (d.*r.Set)(r.Given);
        EXPECT_EQ((d.*r.Get)(), r.Stored) << r.Name << " " << r.Given;
        EXPECT_EQ(d.size(), QSize(4 * 13, 20)) << r.Name << " " << r.Given;
        EXPECT_TRUE(d.PropertiesChanged()) << r.Name;
    }
}

TEST(VkDegitTest, ValueIsRightAlignedAndCutOnTheLeft) {
    Row row;
    EXPECT_EQ(LitCells(row.Show(int16_t{7}), 13), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(LitCells(row.Show(int32_t{12345}), 13), (std::vector<bool>{true, true, true, true}));
    // 12345 shows 2345: the same pixels as 2345 itself.
    const QImage cut = row.Show(int32_t{12345});
    EXPECT_EQ(cut, row.Show(int16_t{2345}));
    EXPECT_NE(cut, row.Show(int16_t{1345}));
}

TEST(VkDegitTest, ShiftLeavesTheRightmostCellUnlit) {
    Row row;
    row.degit.SetShift(1);
    const QImage shifted = row.Show(int16_t{230});
    EXPECT_EQ(LitCells(shifted, 13), (std::vector<bool>{true, true, true, false}));
    // The rightmost cell shows exactly the unlit pattern.
    Row blank;
    const QImage unlit = blank.Show(std::string(" "));
    for (int y = 0; y < 20; ++y)
        for (int x = 39; x < 52; ++x)
            ASSERT_EQ(shifted.pixel(x, y), unlit.pixel(x, y)) << x << "," << y;
}

TEST(VkDegitTest, MinusOneAndZeroFollowTheZeroMode) {
    // The rows to expect, each drawn from a value no zero rule touches.
    const QImage blank = Row().Show(std::string(" ")).copy();
    const QImage minusOne = Row().Show(std::string("-1")).copy();
    QImage zero = blank.copy();  // a single 0 in the rightmost cell: that of 10
    QPainter(&zero).drawImage(39, 0, Row().Show(int16_t{10}).copy(39, 0, 13, 20));
    ASSERT_NE(zero, blank);

    struct Case {
        int16_t Mode;
        const QImage& MinusOne;
        const QImage& Zero;
    };
    const Case cases[] = {{0, minusOne, blank}, {1, minusOne, zero}, {2, zero, blank}, {3, zero, zero}};
    for (const Case& c : cases) {
        Row row;
        row.degit.SetZeroMode(c.Mode);
        EXPECT_EQ(row.Show(int16_t{-1}), c.MinusOne) << "-1 under " << c.Mode;
        EXPECT_EQ(row.Show(int16_t{0}), c.Zero) << "0 under " << c.Mode;
        EXPECT_EQ(row.Show(std::string()), c.Zero) << "the empty text under " << c.Mode;
        EXPECT_EQ(row.Show(std::string(" ")), blank) << "a space under " << c.Mode;
    }
}

TEST(VkDegitTest, EveryLitPixelLiesOverAnUnlitSegment) {
    for (int16_t style : {0, 1, 2}) {
        for (int16_t size : {0, 1, 2, 3}) {
            Row row(4, size, style);
            const QImage unlit = row.Show(std::string(" ")).copy();
            const QImage all = row.Show(std::string("8888")).copy();
            for (const DegitValue& v : {DegitValue(int16_t{1234}), DegitValue(int16_t{5678}),
                                        DegitValue(std::string("-90")), DegitValue(int16_t{-1})}) {
                const QImage shown = row.Show(v);
                for (int y = 0; y < shown.height(); ++y) {
                    for (int x = 0; x < shown.width(); ++x) {
                        // Painted pixels are exactly those of the unlit row; lit ones lie in the "8".
                        ASSERT_EQ(IsBack(shown.pixel(x, y)), IsBack(unlit.pixel(x, y)))
                            << "style " << style << " size " << size << " at " << x << "," << y;
                        if (IsLit(shown.pixel(x, y))) {
                            ASSERT_TRUE(IsLit(all.pixel(x, y)));
                        }
                    }
                }
            }
        }
    }
}

TEST(VkDegitTest, StylesLookDifferent) {
    Row a(4, 1, 0), b(4, 1, 1), c(4, 1, 2), other(4, 1, 5);
    const QImage& ia = a.Show(std::string("8888"));
    EXPECT_NE(ia, b.Show(std::string("8888")));
    EXPECT_NE(ia, c.Show(std::string("8888")));
    EXPECT_EQ(ia, other.Show(std::string("8888")));
}

TEST(VkDegitTest, ResetLightsEverythingAndKeepsTheSettings) {
    Row row;
    row.degit.SetShift(2);
    row.degit.SetZeroMode(1);
    row.degit.SetFillZero(3);
    row.degit.ResetDegit(true);
    EXPECT_EQ(LitCells(row.degit.Surface(), 13), (std::vector<bool>{true, true, true, true}));
    const QImage lit = row.degit.Surface().copy();
    Row plain;
    EXPECT_EQ(lit, plain.Show(std::string("8888")));
    EXPECT_EQ(row.degit.Shift(), 2);
    EXPECT_EQ(row.degit.ZeroMode(), 1);
    EXPECT_EQ(row.degit.FillZero(), 3);
    row.degit.ResetDegit(false);
    EXPECT_EQ(LitCells(row.degit.Surface(), 13), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(row.degit.Value(), DegitValue(std::string()));
}

TEST(VkDegitTest, LoadsSavedPropertiesAsTheyAre) {
    PropertyBag bag;
    bag.Write("degitstyle", int16_t{1});
    bag.Write("keta", int16_t{2});
    bag.Write("SHIFT", int16_t{9});  // no setter rule on loading
    bag.Write("Value", std::string("123"));
    bag.Write("UserSet", int16_t{0});
    bag.Write("BackColor", int32_t{0x00112233});
    Vk_Degit d;
    d.ReadProperties(bag);
    EXPECT_EQ(d.DegitStyle(), 1);
    EXPECT_EQ(d.Keta(), 2);
    EXPECT_EQ(d.Shift(), 9);
    EXPECT_EQ(d.Value(), DegitValue(std::string("123")));
    EXPECT_FALSE(d.UserSet());
    EXPECT_EQ(d.BaseForeColor(), 9868950u);  // missing keys take the defaults
    EXPECT_EQ(d.size(), QSize(26, 20));
    EXPECT_FALSE(d.PropertiesChanged());
    // No redraw: the surface is cleared to the loaded background.
    EXPECT_EQ(d.Surface().pixel(13, 10), ColorFromBgr(0x00112233).rgb());

    PropertyBag saved;
    d.WriteProperties(saved);
    Vk_Degit copy;
    copy.ReadProperties(saved);
    EXPECT_EQ(copy.Keta(), 2);
    EXPECT_EQ(copy.Shift(), 9);
    EXPECT_EQ(copy.Value(), d.Value());
    EXPECT_EQ(copy.BackColor(), 0x00112233u);
    EXPECT_FALSE(copy.UserSet());
    EXPECT_FALSE(saved.Contains("ZeroMode"));  // defaults may be left out
}

struct CountingWindow : QWidget {
    int paints = 0;
    void paintEvent(QPaintEvent*) override { ++paints; }
};
struct CountingDegit : Vk_Degit {
    using Vk_Degit::Vk_Degit;
    int paints = 0;
    QRegion painted;  // all that was repainted
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        painted += event->region();
        Vk_Degit::paintEvent(event);
    }
};

// A new value repaints the cell alone: the window behind it is not drawn again, so a step that
// sets sixty cells paints sixty small surfaces and no large region of the board.
TEST(VkDegitTest, ARepaintLeavesTheWindowBehindAlone) {
    CountingWindow window;
    CountingDegit cell(&window);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(cell.paints > 0 && window.paints > 0);
    window.paints = cell.paints = 0;
    cell.SetValue(int16_t{123});
    QTRY_VERIFY(cell.paints > 0);
    EXPECT_EQ(window.paints, 0);
}

// A data step sets every row; only the rows whose digits change are drawn and repainted.
TEST(VkDegitTest, OnlyAChangeOfTheShownDigitsRepaints) {
    CountingWindow window;
    CountingDegit cell(&window);
    cell.SetValue(int16_t{123});
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(cell.paints > 0);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QImage shown = cell.Surface();
    cell.paints = 0;
    cell.SetValue(int16_t{123});
    cell.SetValue(std::string("123"));  // another value with the same digits
    cell.DrawDegit();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(cell.paints, 0);
    EXPECT_EQ(cell.Surface(), shown);

    // The same back colour again clears the surface, and the digits are drawn on it again.
    cell.SetBackColor(cell.BackColor());
    EXPECT_EQ(cell.Surface(), shown);
    QTRY_VERIFY(cell.paints > 0);
    // So does a new look.
    cell.SetDegitForeColor(0x0000FF00);
    EXPECT_NE(cell.Surface(), shown);
}

// A new value repaints only the pixels that change: those of the digits that differ, so the window
// system is sent no more. What the row shows then is what a row drawn afresh shows.
TEST(VkDegitTest, ANewValueRepaintsOnlyThePixelsThatChange) {
    struct Case {
        DegitValue From, To;
        QRect Within;   // the repainted pixels lie in it; empty: nothing is repainted
        int Rows = 20;  // at most this many rows of it
    };
    const QRect lastDigit(39, 0, 13, 20), lastTwo(26, 0, 26, 20);
    for (const Case& c :
         {Case{int16_t{123}, int16_t{128}, lastDigit}, Case{int16_t{170}, int16_t{160}, QRect(26, 0, 13, 20)},
          Case{int16_t{120}, int16_t{150}, lastTwo.adjusted(0, 0, -13, 0)}, Case{int16_t{123}, int16_t{145}, lastTwo},
          Case{int16_t{7}, int16_t{7}, QRect()}, Case{int16_t{1}, int16_t{7}, lastDigit, 5},
          Case{int16_t{980}, int16_t{1210}, QRect(0, 0, 52, 20)}}) {
        SCOPED_TRACE(std::to_string(std::get<int16_t>(c.From)) + " to " + std::to_string(std::get<int16_t>(c.To)));
        CountingWindow window;
        CountingDegit cell(&window);
        cell.SetValue(c.From);
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(cell.paints > 0);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        cell.painted = QRegion();
        const int paints = cell.paints;
        cell.SetValue(c.To);
        if (c.Within.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            EXPECT_EQ(cell.paints, paints);
        } else {
            QTRY_VERIFY(cell.paints > paints);
            EXPECT_TRUE(c.Within.contains(cell.painted.boundingRect()))
                << "repainted " << cell.painted.boundingRect().x() << "+" << cell.painted.boundingRect().width();
            // Segments lit in both are left alone: 1 to 7 lights the top bar alone.
            EXPECT_LE(cell.painted.boundingRect().height(), c.Rows);
        }
        Vk_Degit fresh;
        fresh.SetValue(c.To);
        EXPECT_EQ(cell.Surface(), fresh.Surface());
    }
}

// Properties set while a row is not shown are drawn when it shows, as a row shown all along draws
// them: the setters that do not redraw (shift, zero mode, zero filling) leave the last drawing.
TEST(VkDegitTest, ARowSetBeforeItShowsShowsWhatARowShownAllAlongShows) {
    const auto setUp = [](Vk_Degit& row) {
        row.SetDegitStyle(1);
        row.SetValue(int16_t{0});
        row.SetBackColor(0x101010);
        row.SetBaseForeColor(0x303030);
        row.SetDegitForeColor(0x0000FF);
        row.SetValue(int16_t{-1});
        row.SetZeroMode(1);  // no redraw: the row still shows -1 as drawn under zero mode 0
        row.ResetDegit(true);
        row.SetShift(1);
        row.SetValue(int16_t{57});
        row.SetFillZero(3);
    };
    QWidget shownWindow;
    CountingDegit shown(&shownWindow);
    shownWindow.resize(100, 40);
    shownWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shownWindow));
    setUp(shown);

    QWidget laterWindow;
    CountingDegit later(&laterWindow);
    laterWindow.resize(100, 40);
    setUp(later);
    EXPECT_EQ(later.paints, 0);
    laterWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&laterWindow));
    QTRY_VERIFY(later.paints > 0 && later.painted.contains(later.rect()));
    EXPECT_EQ(later.grab().toImage().convertToFormat(QImage::Format_RGB32), shown.Surface());
    EXPECT_EQ(later.Surface(), shown.Surface());

    // Hidden again, a new value waits for the row to show; a look at the surface draws it.
    later.hide();
    later.SetValue(int16_t{3});
    later.SetShift(0);
    shown.SetValue(int16_t{3});
    EXPECT_EQ(later.Surface(), shown.Surface());
    // Loading saved properties clears the surface, whatever waited to be drawn.
    later.SetValue(int16_t{8});
    PropertyBag saved;
    later.WriteProperties(saved);
    later.ReadProperties(saved);
    const QImage cleared = later.Surface();
    for (int x = 0; x < cleared.width(); x += 3)
        EXPECT_EQ(cleared.pixel(x, 10), ColorFromBgr(0x101010).rgb()) << x;
}

// Rows of one look share the pictures of their cells: what one row is set to, or how it is coloured,
// leaves every other row as it is.
TEST(VkDegitTest, AlikeRowsChangeOneByOne) {
    std::vector<std::unique_ptr<Row>> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(std::make_unique<Row>());
    for (auto& row : rows)
        row->Show(int16_t{88});
    const QImage eighty8 = rows[0]->degit.Surface().copy();
    rows[1]->Show(int16_t{-1});
    rows[2]->degit.SetDegitForeColor(0x00FF00);
    EXPECT_EQ(rows[0]->degit.Surface(), eighty8);
    EXPECT_NE(rows[2]->degit.Surface(), eighty8);
    Row fresh;
    EXPECT_EQ(rows[1]->degit.Surface(), fresh.Show(int16_t{-1}));
    rows[1]->Show(int16_t{88});
    EXPECT_EQ(rows[1]->degit.Surface(), eighty8);
    // The last row of a look goes, and the look's pictures with it; a new row of it draws them anew.
    const QImage green = rows[2]->degit.Surface().copy();
    rows.pop_back();
    Row again;
    again.degit.SetDegitForeColor(0x00FF00);
    EXPECT_EQ(again.Show(int16_t{88}), green);
    EXPECT_EQ(rows[0]->degit.Surface(), eighty8);
}

TEST(VkDegitTest, DifferingPixelsBoundsWhatDiffers) {
    QImage a(13, 20, QImage::Format_RGB32), b;
    a.fill(Qt::black);
    b = a.copy();
    EXPECT_TRUE(DifferingPixels(a, b).isEmpty());
    b.setPixel(3, 4, qRgb(1, 0, 0));
    b.setPixel(7, 12, qRgb(0, 0, 1));
    EXPECT_EQ(DifferingPixels(a, b), QRect(QPoint(3, 4), QPoint(7, 12)));
    b.setPixel(0, 19, qRgb(0, 1, 0));
    b.setPixel(12, 0, qRgb(0, 1, 0));
    EXPECT_EQ(DifferingPixels(a, b), QRect(0, 0, 13, 20));
    EXPECT_EQ(DifferingPixels(a, QImage(5, 5, QImage::Format_RGB32)), QRect(0, 0, 5, 5));
}

TEST(VkDegitTest, DoubleClickRaisesDblClick) {
    Vk_Degit d;
    QSignalSpy spy(&d, &Vk_Degit::DblClick);
    QTest::mouseDClick(&d, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

TEST(VkDegitTest, SettingsDialogResultsAreTakenAndDrawn) {
    Row row;
    row.Show(int16_t{7});
    AnswerDigitDialog(1, 1, 2, true, true);
    EXPECT_EQ(row.degit.ShowSetDlg(), kDlg100ApplyAll);
    EXPECT_EQ(row.degit.ZeroMode(), 1);
    EXPECT_EQ(row.degit.Shift(), 1);
    EXPECT_EQ(row.degit.FillZero(), 2);
    // 07 followed by one unlit cell.
    EXPECT_EQ(LitCells(row.degit.Surface(), 13), (std::vector<bool>{false, true, true, false}));

    AnswerDigitDialog(3, 0, 0, false, false);
    EXPECT_EQ(row.degit.ShowSetDlg(), kDlg100Cancel);
    EXPECT_EQ(row.degit.ZeroMode(), 1);  // cancel gives the values back unchanged

    AnswerDigitDialog(2, 0, 0, false, true);
    EXPECT_EQ(row.degit.ShowSetDlg(), kDlg100Ok);
    EXPECT_EQ(row.degit.ZeroMode(), 2);
}

}  // namespace
}  // namespace tenlio
