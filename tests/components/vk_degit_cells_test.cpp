// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The drawn cells pixel for pixel: every character in every style, size and colour set against
// images saved from the row as it was first drawn, and a row whose properties change against a
// new row made with the final properties, so a picture kept from before a change shows up.
//
// To save the reference images again (only after a deliberate change of the look), run
//   TENLIO_SAVE_DEGIT_CELLS=1 components_widget_tests --gtest_filter='VkDegitCells*'
#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

#include "components/vk_degit.h"

namespace tenlio {
namespace {

// Every character with a glyph, and one without.
const std::string kAllCharacters = "0123456789- A";

struct Colours {
    uint32_t Base, Fore, Back;
};
constexpr Colours kColourSets[] = {
    {9868950, 7525112, 8421504},           // the defaults
    {0x00203040, 0x000000FF, 0x00101010},  // dark, red lit segments
};
// Style 7 has no design of its own and draws as style 0.
constexpr int16_t kStyles[] = {0, 1, 2, 7};
constexpr int16_t kSizes[] = {0, 1, 2, 3};

// One row per style, size and colour set, stacked top to bottom, all drawn by one component so
// that each row also follows a change of properties.
QImage DrawAllCells() {
    Vk_Degit degit;
    degit.SetKeta(int16_t(kAllCharacters.size()));
    std::vector<QImage> rows;
    for (int16_t style : kStyles) {
        for (int16_t size : kSizes) {
            for (const Colours& c : kColourSets) {
                degit.SetDegitStyle(style);
                degit.SetDegitSize(size);
                degit.SetBaseForeColor(c.Base);
                degit.SetDegitForeColor(c.Fore);
                degit.SetBackColor(c.Back);
                degit.SetValue(kAllCharacters);
                rows.push_back(degit.Surface());
            }
        }
    }
    int width = 0, height = 0;
    for (const QImage& row : rows) {
        width = std::max(width, row.width());
        height += row.height();
    }
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter painter(&all);
    int y = 0;
    for (const QImage& row : rows) {
        painter.drawImage(0, y, row);
        y += row.height();
    }
    return all;
}

// The first differing pixel, or an empty text when the images are the same.
std::string FirstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) return "sizes differ";
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QColor(actual.pixel(x, y)).name().toStdString() + ", expected " +
                       QColor(expected.pixel(x, y)).name().toStdString();
            }
        }
    }
    return {};
}

TEST(VkDegitCellsTest, EveryCharacterStyleSizeAndColourDrawsAsSaved) {
    const QString path = QStringLiteral(TENLIO_COMPONENTS_FIXTURES "/degit_cells.png");
    const QImage actual = DrawAllCells();
    if (!qEnvironmentVariableIsEmpty("TENLIO_SAVE_DEGIT_CELLS")) {
        ASSERT_TRUE(actual.save(path));
        GTEST_SKIP() << "saved " << path.toStdString();
    }
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << path.toStdString();
    EXPECT_EQ(FirstDifference(actual, expected.convertToFormat(QImage::Format_RGB32)), "");
}

// A change of one property after the row was drawn.
struct PropertyChange {
    const char* Name;
    std::function<void(Vk_Degit&)> Apply;
};

TEST(VkDegitCellsTest, APropertyChangeRedrawsLikeANewRow) {
    const PropertyChange changes[] = {
        {"BaseForeColor", [](Vk_Degit& d) { d.SetBaseForeColor(0x0000FF00); }},
        {"DegitForeColor", [](Vk_Degit& d) { d.SetDegitForeColor(0x00FF0000); }},
        {"BackColor", [](Vk_Degit& d) { d.SetBackColor(0x00000000); }},
        {"DegitStyle", [](Vk_Degit& d) { d.SetDegitStyle(2); }},
        {"DegitSize", [](Vk_Degit& d) { d.SetDegitSize(2); }},
        {"Keta", [](Vk_Degit& d) { d.SetKeta(6); }},
        {"Value", [](Vk_Degit& d) { d.SetValue(std::string("-7")); }},
        {"ReadProperties",
         [](Vk_Degit& d) {
             PropertyBag bag;
             bag.Write("BaseForeColor", int32_t{0x00404040});
             bag.Write("DegitForeColor", int32_t{0x0000FFFF});
             bag.Write("DegitStyle", int16_t{1});
             bag.Write("DegitSize", int16_t{3});
             bag.Write("Value", int16_t{95});
             d.ReadProperties(bag);
             d.DrawDegit();
         }},
    };
    for (const PropertyChange& change : changes) {
        SCOPED_TRACE(change.Name);
        Vk_Degit used;
        used.SetDegitStyle(1);
        used.SetValue(int16_t{1234});
        const QImage before = used.Surface();
        change.Apply(used);

        // The new row's first drawing is with the final properties.
        PropertyBag saved;
        used.WriteProperties(saved);
        Vk_Degit fresh;
        fresh.ReadProperties(saved);
        fresh.DrawDegit();

        EXPECT_NE(used.Surface(), before) << "the change should show";
        EXPECT_EQ(FirstDifference(used.Surface(), fresh.Surface()), "");
    }
}

}  // namespace
}  // namespace tenlio
