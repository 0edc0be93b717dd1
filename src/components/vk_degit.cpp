#include "components/vk_degit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "components/colour.h"
#include "components/degit_glyphs.h"
#include "support/dialogs/call_dlg100.h"

namespace tenlio {
namespace {

// Unicode characters of UTF-8 text.
std::u32string Characters(const std::string& utf8) {
    return QString::fromStdString(utf8).toStdU32String();
}

// The cell's segments of a style as painter paths, built once per style, size and weight.
struct CellOutlines {
    std::array<QPainterPath, 7> Paths;
};

CellOutlines MakeOutlines(int16_t style, DegitCellSize size, bool bold) {
    CellOutlines out;
    // The glyphs stand one pixel above the cell's top edge, like text drawn at y = -1.
    auto outlines = SegmentOutlines(style, size.Width, size.Height + 1, bold);
    for (size_t s = 0; s < outlines.size(); ++s) {
        QPolygonF polygon;
        for (const GlyphPoint& p : outlines[s]) polygon << QPointF(p.X, p.Y - 1);
        out.Paths[s].addPolygon(polygon);
        out.Paths[s].closeSubpath();
    }
    return out;
}

void DrawGlyphs(QPainter& painter, const CellOutlines& outlines, const std::u32string& text, int firstCell,
                int cellWidth, const QColor& color) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t lit = SegmentsOf(text[i]);
        if (lit == 0) continue;
        painter.save();
        painter.translate((firstCell + int(i)) * cellWidth, 0);
        for (int s = 0; s < 7; ++s) {
            if (lit & (1 << s)) painter.fillPath(outlines.Paths[s], color);
        }
        painter.restore();
    }
}

}  // namespace

Vk_Degit::Vk_Degit(QWidget* parent) : QWidget(parent) {
    // This platform has no version record: the current text mode, bold digits without extra spacing.
    charExtra_ = 0;
    degitBold_ = true;
    Resize();
    surface_.fill(ColorFromBgr(backColor_));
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
    surface_.fill(ColorFromBgr(backColor_));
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
        surface_.fill(ColorFromBgr(backColor_));
    }
}

void Vk_Degit::DrawDegit() {
    const DegitCellSize cell = CellSizeFor(degitSize_);
    const int cells = surface_.width() / cell.Width;
    const DegitSettings settings{int16_t(cells), zeroMode_, shift_, fillZero_};
    const std::u32string text = Characters(FormatDegit(value_, settings));

    surface_.fill(ColorFromBgr(backColor_));
    QPainter painter(&surface_);
    painter.setRenderHint(QPainter::Antialiasing);
    const CellOutlines outlines = MakeOutlines(degitStyle_, cell, degitBold_);
    DrawGlyphs(painter, outlines, std::u32string(size_t(cells), U'8'), 0, cell.Width, ColorFromBgr(baseForeColor_));
    DrawGlyphs(painter, outlines, text, cells - int(text.size()), cell.Width, ColorFromBgr(degitForeColor_));
    painter.end();
    update();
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
    baseForeColor_ = uint32_t(bag.ReadInt("BaseForeColor", 9868950));
    degitForeColor_ = uint32_t(bag.ReadInt("DegitForeColor", 7525112));
    fillZero_ = int16_t(bag.ReadInt("FillZero", 0));
    zeroMode_ = int16_t(bag.ReadInt("ZeroMode", 0));
    shift_ = int16_t(bag.ReadInt("Shift", 0));
    keta_ = int16_t(bag.ReadInt("Keta", 4));
    degitSize_ = int16_t(bag.ReadInt("DegitSize", 0));
    degitStyle_ = int16_t(bag.ReadInt("DegitStyle", 0));
    value_ = bag.Read("Value", int16_t{0});
    userSet_ = bag.ReadInt("UserSet", -1) != 0;
    Resize();
    backColor_ = uint32_t(bag.ReadInt("BackColor", 8421504));
    surface_.fill(ColorFromBgr(backColor_));
    update();
}

void Vk_Degit::WriteProperties(PropertyBag& bag) const {
    auto put = [&bag](const char* key, int32_t value, int32_t byDefault) {
        if (value != byDefault) bag.Write(key, value);
    };
    put("BaseForeColor", int32_t(baseForeColor_), 9868950);
    put("DegitForeColor", int32_t(degitForeColor_), 7525112);
    put("FillZero", fillZero_, 0);
    put("ZeroMode", zeroMode_, 0);
    put("Shift", shift_, 0);
    put("Keta", keta_, 4);
    put("DegitSize", degitSize_, 0);
    put("DegitStyle", degitStyle_, 0);
    if (value_ != DegitValue(int16_t{0})) bag.Write("Value", value_);
    put("UserSet", userSet_ ? -1 : 0, -1);
    put("BackColor", int32_t(backColor_), 8421504);
}

void Vk_Degit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

void Vk_Degit::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit DblClick();
}

}  // namespace tenlio
