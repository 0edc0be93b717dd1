// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/wrap_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace tenlio {
namespace {

QPalette Coloured(QColor back, QColor text) {
    QPalette palette = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, back);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

// Buttons of alike colours share the frames the style keeps; each must still look as the style
// draws a plain button of its colours alone, whatever was drawn before it. Without a caption a
// wrapping button is its frame only.
TEST(WrapButtonTest, EachButtonLooksAsDrawnAloneWhateverWasDrawnBefore) {
    std::unique_ptr<QStyle> style(QStyleFactory::create("Fusion"));
    ASSERT_TRUE(style);
    QWidget window;
    window.setStyle(style.get());
    struct Look {
        const char* What;
        QColor Back, Text;
        QSize Size;
        bool Checked, Enabled;
    };
    const Look looks[] = {
        {"grey", QColor(0xE0, 0xE0, 0xE0), Qt::black, {30, 27}, false, true},
        {"grey again, a palette of its own", QColor(0xE0, 0xE0, 0xE0), Qt::black, {30, 27}, false, true},
        {"yellow, the same size", QColor(0xFF, 0xFF, 0x00), Qt::black, {30, 27}, false, true},
        {"grey, checked", QColor(0xE0, 0xE0, 0xE0), Qt::black, {30, 27}, true, true},
        {"grey, locked", QColor(0xE0, 0xE0, 0xE0), Qt::black, {30, 27}, false, false},
        {"grey, other text", QColor(0xE0, 0xE0, 0xE0), Qt::red, {30, 27}, false, true},
        {"green, wider", QColor(0x00, 0xC0, 0x00), Qt::black, {40, 27}, false, true},
        {"yellow again", QColor(0xFF, 0xFF, 0x00), Qt::black, {30, 27}, false, true},
    };
    auto make = [&](const Look& look, auto* button) {
        button->setStyle(style.get());
        button->setCheckable(true);
        button->setChecked(look.Checked);
        button->setEnabled(look.Enabled);
        button->setPalette(Coloured(look.Back, look.Text));
        button->resize(look.Size);
        return button;
    };
    // Each look drawn alone by the style, with nothing kept from before.
    std::vector<QImage> alone;
    for (const Look& look : looks) {
        QPixmapCache::clear();
        std::unique_ptr<QPushButton> button(make(look, new QPushButton(&window)));
        alone.push_back(button->grab().toImage());
    }
    // Then all in a row, each after the others.
    QPixmapCache::clear();
    for (size_t i = 0; i < std::size(looks); ++i) {
        SCOPED_TRACE(looks[i].What);
        std::unique_ptr<WrapButton> button(make(looks[i], new WrapButton(&window)));
        EXPECT_EQ(button->grab().toImage(), alone[i]);
    }
    EXPECT_NE(alone[0], alone[2]) << "the colours show";
    EXPECT_EQ(alone[0], alone[1]);
}

}  // namespace
}  // namespace tenlio
