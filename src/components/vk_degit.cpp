// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/vk_degit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cstring>

#include "components/degit_glyphs.h"
#include "components/qt_units.h"
#include "support/dialogs/call_dlg100.h"
#include "support/utf8.h"

namespace tenlio {
namespace {

// Paints the lit segments of a cell in `color`, whole pixels only. The glyphs stand one pixel above
// the cell's top edge, like text drawn at y = -1.
void FillSegments(QImage& cell, const std::array<SegmentPixels, 7>& segments, uint8_t lit, const QColor& color) {
    const QRgb rgb = color.rgb();
    for (int s = 0; s < 7; ++s) {
        if (!(lit & (1 << s))) continue;
        for (const PixelRun& run : segments[size_t(s)]) {
            const int y = run.Y - 1;
            if (y < 0 || y >= cell.height()) continue;
            auto* line = reinterpret_cast<QRgb*>(cell.scanLine(y));
            for (int x = std::max(run.X, 0); x < std::min(run.X + run.Width, cell.width()); ++x)
                line[x] = rgb;
        }
    }
}

// Copies a drawn cell into the row at x; both are RGB32 and the cell fits.
void CopyCell(QImage& row, int x, const QImage& cell) {
    const size_t bytes = size_t(cell.width()) * sizeof(QRgb);
    const int height = std::min(row.height(), cell.height());
    // bits() detaches once; scanLine() would check for a detach on every line.
    uchar* to = row.bits() + size_t(x) * sizeof(QRgb);
    const uchar* from = cell.constBits();
    for (int y = 0; y < height; ++y, to += row.bytesPerLine(), from += cell.bytesPerLine())
        std::memcpy(to, from, bytes);
}

}  // namespace

QRect DifferingPixels(const QImage& a, const QImage& b) {
    const int width = b.width(), height = b.height();
    if (a.size() != b.size() || a.format() != QImage::Format_RGB32 || b.format() != QImage::Format_RGB32)
        return b.rect();
    const qsizetype aLine = a.bytesPerLine(), bLine = b.bytesPerLine();
    const uchar* aBits = a.constBits();
    const uchar* bBits = b.constBits();
    int top = height, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(aBits + y * aLine);
        const auto* to = reinterpret_cast<const QRgb*>(bBits + y * bLine);
        if (std::memcmp(from, to, size_t(width) * sizeof(QRgb)) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        int x = 0;
        while (from[x] == to[x])
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (from[x] == to[x])
            --x;
        right = std::max(right, x);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

const SavedPropertyTable<Vk_Degit>& Vk_Degit::SavedProperties() {
    // Loaded in this order, BackColor last; loading then clears the surface to it.
    static const SavedPropertyTable<Vk_Degit> table{
        {"BaseForeColor", &Vk_Degit::baseForeColor_, 9868950},
        {"DegitForeColor", &Vk_Degit::degitForeColor_, 7525112},
        {"FillZero", &Vk_Degit::fillZero_, 0},
        {"ZeroMode", &Vk_Degit::zeroMode_, 0},
        {"Shift", &Vk_Degit::shift_, 0},
        {"Keta", &Vk_Degit::keta_, 4},
        {"DegitSize", &Vk_Degit::degitSize_, 0},
        {"DegitStyle", &Vk_Degit::degitStyle_, 0},
        {"Value", &Vk_Degit::value_, int16_t{0}},
        {"UserSet", &Vk_Degit::userSet_, true},
        {"BackColor", &Vk_Degit::backColor_, 8421504},
    };
    return table;
}

Vk_Degit::Vk_Degit(QWidget* parent) : QWidget(parent) {
    SavedProperties().Initialise(*this);
    Resize();
    ClearSurface();
    // The surface covers the whole cell, so a repaint leaves the board behind it alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Vk_Degit::SetBaseForeColor(uint32_t color) {
    baseForeColor_ = color;
    Changed();
    DrawDegit();
}

void Vk_Degit::SetDegitForeColor(uint32_t color) {
    degitForeColor_ = color;
    Changed();
    DrawDegit();
}

void Vk_Degit::SetBackColor(uint32_t color) {
    backColor_ = color;
    ClearSurface();
    Changed();
    DrawDegit();
}

void Vk_Degit::SetFillZero(int16_t value) {
    fillZero_ = FillZeroRule(value, keta_);
    Changed();
}

void Vk_Degit::SetZeroMode(int16_t value) {
    zeroMode_ = ZeroModeRule(value);
    Changed();
}

void Vk_Degit::SetShift(int16_t value) {
    shift_ = ShiftRule(value, keta_);
    Changed();
}

void Vk_Degit::SetKeta(int16_t value) {
    keta_ = KetaRule(value);
    Changed();
    Resize();
    DrawDegit();
}

void Vk_Degit::SetDegitSize(int16_t value) {
    degitSize_ = DegitSizeRule(value);
    Changed();
    Resize();
    DrawDegit();
}

void Vk_Degit::SetDegitStyle(int16_t value) {
    degitStyle_ = value;
    Changed();
    DrawDegit();
}

void Vk_Degit::SetValue(const DegitValue& value) {
    value_ = value;
    Changed();
    DrawDegit();
}

void Vk_Degit::SetUserSet(bool value) {
    userSet_ = value;
    Changed();
}

void Vk_Degit::Resize() {
    const DegitCellSize cell = CellSizeFor(degitSize_);
    // Keta stays within 1 to 15 through its setter; a loaded layout may hold anything.
    const int cells = (keta_ >= 1 && keta_ <= 15) ? keta_ : 4;
    const QSize size(cells * cell.Width, cell.Height);
    setFixedSize(size);
    if (surface_.size() != size) {
        surface_ = QImage(size, QImage::Format_RGB32);
        ClearSurface();
    }
}

void Vk_Degit::ClearSurface() {
    surface_.fill(ColorFromBgr(backColor_));
    shownCells_.clear();
    pending_.reset();
}

Vk_Degit::CellLook Vk_Degit::Look() const {
    return {degitStyle_, degitSize_, degitBold_, baseForeColor_, degitForeColor_, backColor_};
}

std::shared_ptr<Vk_Degit::CellImages> Vk_Degit::CellImagesOf(const CellLook& look) {
    // The looks rows show now; a look no row shows any more is let go. Rows live on the GUI thread.
    static std::vector<std::weak_ptr<CellImages>> looks;
    std::erase_if(looks, [](const std::weak_ptr<CellImages>& images) { return images.expired(); });
    for (const std::weak_ptr<CellImages>& shown : looks) {
        std::shared_ptr<CellImages> images = shown.lock();
        if (images->Look == look) return images;
    }
    auto images = std::make_shared<CellImages>();
    images->Look = look;
    looks.push_back(images);
    return images;
}

const QImage& Vk_Degit::Cell(uint8_t lit) const {
    const CellLook look = Look();
    if (!cells_ || cells_->Look != look) cells_ = CellImagesOf(look);
    QImage& cell = cells_->Cells[lit & kAllSegments];
    if (cell.isNull()) {
        const DegitCellSize size = CellSizeFor(degitSize_);
        cell = QImage(size.Width, size.Height, QImage::Format_RGB32);
        cell.fill(ColorFromBgr(backColor_));
        const auto& segments = SegmentPixelsOf(degitStyle_, size.Width, size.Height + 1, degitBold_);
        FillSegments(cell, segments, kAllSegments, ColorFromBgr(baseForeColor_));
        FillSegments(cell, segments, lit, ColorFromBgr(degitForeColor_));
    }
    return cell;
}

std::vector<uint8_t> Vk_Degit::LitSegments() const { return LitSegmentsOf(CurrentDigits()); }

std::vector<uint8_t> Vk_Degit::LitSegmentsOf(const Digits& digits) const {
    const DegitCellSize cell = CellSizeFor(degitSize_);
    const int cells = surface_.width() / cell.Width;
    const DegitSettings settings{int16_t(cells), digits.ZeroMode, digits.Shift, digits.FillZero};
    const std::u32string text = DecodeUtf8(FormatDegit(digits.Value, settings));
    // The value stands right-aligned; the cells before it show the unlit "8" alone.
    const int firstLit = cells - int(text.size());
    std::vector<uint8_t> lit(size_t(std::max(cells, 0)));
    for (int i = 0; i < cells; ++i)
        lit[size_t(i)] = i < firstLit ? 0 : SegmentsOf(text[size_t(i - firstLit)]);
    return lit;
}

void Vk_Degit::DrawDegit() {
    if (!isVisible()) {
        pending_ = CurrentDigits();
        return;
    }
    pending_.reset();
    const QRegion changed = DrawSurface(CurrentDigits());
    if (!changed.isEmpty()) update(changed);
}

QRegion Vk_Degit::DrawSurface(const Digits& digits) const {
    const DegitCellSize cell = CellSizeFor(degitSize_);
    const int cells = surface_.width() / cell.Width;
    // A data step sets dozens of rows, so each cell is a copy of a picture drawn once per look.
    std::vector<uint8_t> lit = LitSegmentsOf(digits);
    // A row that would come out as it stands is left alone: a data step repaints only the rows
    // whose digits change, and of those only the pixels that change, so the window system is sent
    // no more than those.
    const CellLook look = Look();
    const bool drawnAlike = !shownCells_.empty() && look == shownLook_ && shownCells_.size() == lit.size();
    if (drawnAlike && lit == shownCells_) return {};
    QRegion changed;
    for (int i = 0; i < cells; ++i) {
        const uint8_t segments = lit[size_t(i)];
        if (drawnAlike && segments == shownCells_[size_t(i)]) continue;
        const QImage& drawn = Cell(segments);
        if (drawnAlike) changed += DifferingPixels(Cell(shownCells_[size_t(i)]), drawn).translated(i * cell.Width, 0);
        CopyCell(surface_, i * cell.Width, drawn);
    }
    shownCells_ = std::move(lit);
    shownLook_ = look;
    return drawnAlike ? changed : QRegion(surface_.rect());
}

QRegion Vk_Degit::DrawPending() const {
    if (!pending_) return {};
    const Digits digits = std::move(*pending_);
    pending_.reset();
    return DrawSurface(digits);
}

const QImage& Vk_Degit::Surface() const {
    DrawPending();
    return surface_;
}

void Vk_Degit::ResetDegit(bool lit) {
    const int16_t shift = shift_, zeroMode = zeroMode_, fillZero = fillZero_;
    SetShift(0);
    SetZeroMode(0);
    SetFillZero(0);
    SetValue(lit ? std::string(size_t(keta_ > 0 ? keta_ : 0), '8') : std::string());
    SetShift(shift);
    SetZeroMode(zeroMode);
    SetFillZero(fillZero);
}

int32_t Vk_Degit::ShowSetDlg() {
    int16_t zeroMode = zeroMode_, shift = shift_, fillZero = fillZero_;
    const int32_t result = Call_dlg100(hwnd(), keta_, zeroMode, shift, fillZero);
    zeroMode_ = zeroMode;
    shift_ = shift;
    fillZero_ = fillZero;
    DrawDegit();
    return result;
}

void Vk_Degit::ReadProperties(const PropertyBag& bag) {
    SavedProperties().Read(*this, bag);
    Resize();
    ClearSurface();
    update();
}

void Vk_Degit::WriteProperties(PropertyBag& bag) const { SavedProperties().Write(*this, bag); }

void Vk_Degit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Surface());  // drawn now where the row is painted while hidden
}

void Vk_Degit::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QRegion changed = DrawPending();
    if (!changed.isEmpty()) update(changed);
}

void Vk_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit DblClick();
}

}  // namespace tenlio
