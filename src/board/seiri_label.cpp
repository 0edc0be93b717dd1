// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/seiri_label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <deque>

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
    if (text() != laidOutText_ || font() != laidOutFont_) LayOut();
    if (!digitsOnly_) return QLabel::paintEvent(event);
    // Where drawText over the contents would put the line: a data step repaints every label
    // over the cells it overlaps, so the laid-out digits are kept between paints.
    const QRectF box = contentsRect();
    const QSizeF size(width_, lineHeight_);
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
    const QPointF baseline(x, y + ascent_);
    // A cell's repaint below reaches the label's bottom row, where its digits leave no ink: the
    // label is transparent, so a repaint that misses the digits' box has nothing to draw.
    if (!event->region().intersects(inkBox_.translated(baseline).toAlignedRect().adjusted(-1, -1, 1, 1))) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawGlyphRun(baseline, digits_);
}

void NumberLabel::LayOut() {
    laidOutText_ = text();
    laidOutFont_ = font();
    QString digits = laidOutText_;
    digitsOnly_ = true;
    for (QChar& c : digits) {
        digitsOnly_ = digitsOnly_ && c >= QChar(0xFF10) && c <= QChar(0xFF19);
        c = QChar(u'0' + (c.unicode() - 0xFF10));
    }
    if (!digitsOnly_) return;
    // The digits' glyphs one after the other at their advances, as the text layout would place
    // them: a layout of its own for each of the sixty numbers was most of the board's first paint.
    // A digit's glyph and advance stand alone (no shaping, no kerning between them), so each face
    // looks them up once for all the labels.
    const DigitFace& face = DigitFaceOf(laidOutFont_);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    QPointF pen;
    for (QChar c : digits) {
        const size_t digit = size_t(c.unicode() - u'0');
        glyphs.push_back(face.Glyphs[digit]);
        positions.push_back(pen);
        pen += face.Advances[digit];
    }
    digits_ = QGlyphRun();
    digits_.setRawFont(face.Raw);
    digits_.setGlyphIndexes(glyphs);
    digits_.setPositions(positions);
    width_ = pen.x();
    inkBox_ = digits_.boundingRect();
    ascent_ = face.Ascent;
    lineHeight_ = face.LineHeight;
}

const NumberLabel::DigitFace& NumberLabel::DigitFaceOf(const QFont& font) {
    // The labels use a face or two; a few more are kept for whoever sets another. Labels live on
    // the GUI thread.
    static std::deque<DigitFace> faces;
    for (const DigitFace& face : faces)
        if (face.Font == font) return face;
    if (faces.size() == 4) faces.pop_front();
    DigitFace& face = faces.emplace_back();
    face.Font = font;
    face.Raw = QRawFont::fromFont(font);
    const QList<quint32> glyphs = face.Raw.glyphIndexesForString(QStringLiteral("0123456789"));
    const QList<QPointF> advances = face.Raw.advancesForGlyphIndexes(glyphs);
    for (size_t d = 0; d < face.Glyphs.size() && d < size_t(glyphs.size()) && d < size_t(advances.size()); ++d) {
        face.Glyphs[d] = glyphs[qsizetype(d)];
        face.Advances[d] = advances[qsizetype(d)];
    }
    const QFontMetricsF metrics(font);
    face.Ascent = metrics.ascent();
    face.LineHeight = metrics.ascent() + metrics.descent();
    return face;
}

}  // namespace tenlio
