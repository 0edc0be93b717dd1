// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/seiri_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <vector>

#include "support/typeface/typeface.h"
#include "support/typeface/typeface_font.h"

namespace tenlio {
namespace {

// 9.75 pt and 12.75 pt at 96 dpi.
constexpr int kNumberPixels = 13;
constexpr int kZeroPixels = 17;

}  // namespace

// The number faces come from outside the program: a condensed face stands in for "Vk_NumC2".
QFont SeiriNumberFont() { return TypefaceFontPixels(kVkNumC2, kNumberPixels); }
QFont SeiriWordFont() { return TypefaceFontPixels(kMsPGothic, kNumberPixels); }
QFont SeiriZeroFont() { return TypefaceFontPixels(kMsGothic, kZeroPixels, true); }

void NumberLabel::paintEvent(QPaintEvent* event) {
    if (!layout_ || text() != layout_->Text || font() != layout_->Font) layout_ = LayOut(text(), font());
    const Layout& laidOut = *layout_;
    if (!laidOut.DigitsOnly) return QLabel::paintEvent(event);
    // Where drawText over the contents would put the line: a data step repaints every label
    // over the cells it overlaps, so the laid-out digits are kept between paints.
    const QRectF box = contentsRect();
    const QSizeF size(laidOut.Width, laidOut.LineHeight);
    const Qt::Alignment align = alignment();
    qreal x = box.x(), y = box.y();
    if (align & Qt::AlignRight)
        x += box.width() - size.width();
    else if (align & Qt::AlignHCenter)
        x += (box.width() - size.width()) / 2;
    if (align & Qt::AlignBottom)
        y += box.height() - size.height();
    else if (align & Qt::AlignVCenter)
        y += (box.height() - size.height()) / 2;
    const QPointF baseline(x, y + laidOut.Ascent);
    // A cell's repaint below reaches the label's bottom row, where its digits leave no ink: the
    // label is transparent, so a repaint that misses the digits' box has nothing to draw.
    if (!event->region().intersects(laidOut.InkBox.translated(baseline).toAlignedRect().adjusted(-1, -1, 1, 1))) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawGlyphRun(baseline, laidOut.Digits);
}

std::shared_ptr<const NumberLabel::Layout> NumberLabel::LayOut(const QString& text, const QFont& font) {
    // The layouts labels show now: sixty labels show some ten numbers. Labels live on the GUI thread.
    static std::vector<std::weak_ptr<const Layout>> shown;
    std::erase_if(shown, [](const std::weak_ptr<const Layout>& layout) { return layout.expired(); });
    for (const std::weak_ptr<const Layout>& entry : shown) {
        std::shared_ptr<const Layout> layout = entry.lock();
        if (layout->Text == text && layout->Font == font) return layout;
    }
    auto layout = std::make_shared<Layout>();
    layout->Text = text;
    layout->Font = font;
    shown.push_back(layout);
    QString digits = text;
    layout->DigitsOnly = true;
    for (QChar& c : digits) {
        layout->DigitsOnly = layout->DigitsOnly && c >= QChar(0xFF10) && c <= QChar(0xFF19);
        c = QChar(u'0' + (c.unicode() - 0xFF10));
    }
    if (!layout->DigitsOnly) return layout;
    // The digits' glyphs one after the other at their advances, as the text layout would place
    // them: a layout of its own for each of the sixty numbers was most of the board's first paint.
    const QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = raw.glyphIndexesForString(digits);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    QPointF pen;
    for (const QPointF& advance : advances) {
        positions.push_back(pen);
        pen += advance;
    }
    layout->Digits.setRawFont(raw);
    layout->Digits.setGlyphIndexes(glyphs);
    layout->Digits.setPositions(positions);
    layout->Width = pen.x();
    layout->InkBox = layout->Digits.boundingRect();
    const QFontMetricsF metrics(font);
    layout->Ascent = metrics.ascent();
    layout->LineHeight = metrics.ascent() + metrics.descent();
    return layout;
}

}  // namespace tenlio
