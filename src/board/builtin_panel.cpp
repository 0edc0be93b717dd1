// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/builtin_panel.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "board/board_layout.h"
#include "components/degit_glyphs.h"
#include "components/qt_units.h"
#include "support/typeface/typeface.h"
#include "support/typeface/typeface_font.h"

namespace tenlio {
namespace {

// Paints the static front of the board into one image: bands, the ruled head band, the grid of dim
// digits, the legend and the note. The drawing functions share one painter and take the places of
// the cells and the stop-name line from the board's layout, so the picture lines up with the live
// parts laid over it. DrawBuiltInPanel fills the background first, since the later steps paint
// over it.
const QColor kPanel(44, 46, 48);
const QColor kBand(0, 0, 0);
const QColor kRule(236, 236, 236);
const QColor kText(255, 255, 255);
const QColor kCellBed(30, 30, 30);
const QColor kDimSegment(62, 62, 60);
const QColor kLineWindow(88, 88, 88);

constexpr int kTopBandHeight = 18;
constexpr int kBottomBandTop = 394;
constexpr int kFrameLeft = 15;  // the legend column starts here
// QRect counts its edges inclusively: the width is 589, so right() is 603 and bottom() 97, the
// pixel lines Rule draws on.
constexpr QRect kHeadBand(kFrameLeft, 20, 604 - kFrameLeft, 78);
constexpr const char* kLegend[] = {"整", "理", "券", "／", "運", "賃"};
constexpr const char* kNote = "小児半額（但し端数は10円単位に切り上げ）";

QFont GothicFont(int pixelSize, bool bold) {
    QFont font = TypefaceFontPixels(kMsPGothic, pixelSize, bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// One pixel wide white rules around a rectangle whose edges are the given pixel lines.
void Rule(QPainter& p, int left, int top, int right, int bottom) {
    // The edges are inclusive, so a length is the difference plus one: 15 to 603 is 589 pixels.
    // Without it the bottom right corner would stay open.
    p.fillRect(left, top, right - left + 1, 1, kRule);
    p.fillRect(left, bottom, right - left + 1, 1, kRule);
    p.fillRect(left, top, 1, bottom - top + 1, kRule);
    p.fillRect(right, top, 1, bottom - top + 1, kRule);
}

// A fare cell's bed with four unlit "8"s in the cells' own segment style, at the cell's origin.
QImage DimDigits(const QSize& size) {
    QImage cell(size, QImage::Format_RGB32);
    cell.fill(kCellBed);
    const int digits = 4;
    // The division rounds down; columns left over at the right keep the bed colour.
    const int width = size.width() / digits;
    const QRgb dim = kDimSegment.rgb();
    for (const SegmentPixels& segment : SegmentPixelsOf(1, width, size.height(), true))
        for (const PixelRun& run : segment) {
            // The cast holds because Format_RGB32 keeps a pixel as one 32-bit QRgb.
            auto* line = reinterpret_cast<QRgb*>(cell.scanLine(run.Y));
            for (int d = 0; d < digits; ++d)
                std::fill_n(line + d * width + run.X, run.Width, dim);
        }
    return cell;
}

void DrawHeadBand(QPainter& p) {
    Rule(p, kHeadBand.left(), kHeadBand.top(), kHeadBand.right(), kHeadBand.bottom());
    const PixelRect line = ToPixels(kChimeiCtlRect);
    const QRect window(line.X - 3, line.Y - 3, line.Width + 6, line.Height + 6);
    p.fillRect(window, kLineWindow);
    // The window reaches 3 pixels beyond the stop-name line on each side, so an inset of 2 leaves
    // a lighter 2-pixel frame and one darker pixel around the line.
    p.fillRect(window.adjusted(2, 2, -2, -2), kLineWindow.darker(130));

    p.setPen(kText);
    p.setFont(GothicFont(44, true));
    const QRect textArea(kHeadBand.left() + 4, kHeadBand.top(), window.left() - kHeadBand.left() - 8,
                         kHeadBand.height());
    p.drawText(textArea, Qt::AlignCenter, QString::fromUtf8("次は"));
}

void DrawGrid(QPainter& p) {
    const PixelRect first = GridBox(1), last = GridBox(kFareCells);
    // The legend column and the boxes share their outer rules.
    Rule(p, kFrameLeft, first.Y, last.Right(), last.Bottom());
    // The cells are drawn once and copied: the grid's sixty are all alike.
    QImage dim;
    for (int n = 1; n <= kFareCells; ++n) {
        const PixelRect box = GridBox(n);
        Rule(p, box.X, box.Y, box.Right(), box.Bottom());
        const QRect cell = ToQRect(FareCellRect(n));
        // A null image has size 0 x 0, so the first box draws the pattern; it is drawn again only
        // if a cell's size differs.
        if (dim.size() != cell.size()) dim = DimDigits(cell.size());
        p.drawImage(cell.topLeft(), dim);
    }

    p.setPen(kText);
    p.setFont(GothicFont(17, true));
    const int height = last.Bottom() - first.Y;
    const int slot = height / int(std::size(kLegend));
    for (size_t i = 0; i < std::size(kLegend); ++i) {
        // Division by 6 can leave up to 5 pixels, and half of them go above the first character: a
        // height of 303 gives slots of 50 and a start 1 pixel down.
        const QRect area(kFrameLeft + 1, first.Y + int(i) * slot + (height - slot * int(std::size(kLegend))) / 2,
                         first.X - kFrameLeft - 1, slot);
        p.drawText(area, Qt::AlignCenter, QString::fromUtf8(kLegend[i]));
    }
}

void DrawNote(QPainter& p) {
    const PixelRect last = GridBox(kFareCells);
    p.setPen(kText);
    p.setFont(GothicFont(12, false));
    const QRect area(kFrameLeft, last.Bottom() + 6, last.Right() - kFrameLeft, 18);
    p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(kNote));
}

}  // namespace

QImage DrawBuiltInPanel() {
    QImage image(kPanelPictureWidth, kPanelPictureHeight, QImage::Format_RGB32);
    image.fill(kPanel);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(0, 0, kPanelPictureWidth, kTopBandHeight, kBand);
    p.fillRect(0, kBottomBandTop, kPanelPictureWidth, kPanelPictureHeight - kBottomBandTop, kBand);
    DrawHeadBand(p);
    DrawGrid(p);
    DrawNote(p);
    return image;
}

}  // namespace tenlio
