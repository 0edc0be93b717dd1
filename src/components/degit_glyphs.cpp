#include "components/degit_glyphs.h"

#include <algorithm>

namespace tenlio {
namespace {

// Which segments each character lights.
struct GlyphEntry {
    char32_t Character;
    uint8_t Segments;
};
constexpr GlyphEntry kGlyphs[] = {
    {U'0', kSegA | kSegB | kSegC | kSegD | kSegE | kSegF},
    {U'1', kSegB | kSegC},
    {U'2', kSegA | kSegB | kSegG | kSegE | kSegD},
    {U'3', kSegA | kSegB | kSegG | kSegC | kSegD},
    {U'4', kSegF | kSegG | kSegB | kSegC},
    {U'5', kSegA | kSegF | kSegG | kSegC | kSegD},
    {U'6', kSegA | kSegF | kSegG | kSegE | kSegC | kSegD},
    {U'7', kSegA | kSegB | kSegC},
    {U'8', kAllSegments},
    {U'9', kSegA | kSegB | kSegC | kSegD | kSegF | kSegG},
    {U'-', kSegG},
    {U' ', 0},
};

// How a style shapes its segments, in fractions of the cell.
enum class Ends { Pointed, Bevelled, Square };
struct StyleGeometry {
    double MarginX;    // left and right margin, of the width
    double MarginY;    // top and bottom margin, of the height
    double Thickness;  // segment thickness, of the width
    double Gap;        // gap between neighbouring segments, of the width
    double Slant;      // x shift per pixel of height above the middle
    Ends EndShape;
};
constexpr StyleGeometry kStyles[] = {
    {0.16, 0.09, 0.19, 0.045, 0.0, Ends::Pointed},    // 0: upright, pointed ends
    {0.19, 0.09, 0.18, 0.040, 0.10, Ends::Bevelled},  // 1: slanted, mitred corners
    {0.15, 0.10, 0.22, 0.060, 0.0, Ends::Square},     // 2: upright square bars
};

class OutlineBuilder {
public:
    OutlineBuilder(const StyleGeometry& g, double width, double height, bool bold)
        : g_(g), middleY_(height / 2) {
        t_ = g.Thickness * width * (bold ? 1.15 : 1.0);
        gap_ = g.Gap * width;
        const double slantRoom = g.Slant * height / 2;
        left_ = g.MarginX * width + slantRoom - slantRoom * 0.5;
        right_ = width - g.MarginX * width - slantRoom * 0.5;
        left_ = std::min(left_, right_ - 2 * t_);
        top_ = g.MarginY * height + t_ / 2;
        bottom_ = height - g.MarginY * height - t_ / 2;
    }

    std::array<SegmentOutline, 7> Build() const {
        const double xl = left_ + t_ / 2, xr = right_ - t_ / 2;
        const double ym = (top_ + bottom_) / 2;
        return {
            Horizontal(xl, xr, top_, +1),     // a
            Vertical(xr, top_, ym, -1),       // b
            Vertical(xr, ym, bottom_, -1),    // c
            Horizontal(xl, xr, bottom_, -1),  // d
            Vertical(xl, ym, bottom_, +1),    // e
            Vertical(xl, top_, ym, +1),       // f
            Horizontal(xl, xr, ym, 0),        // g
        };
    }

private:
    GlyphPoint P(double x, double y) const { return {x + g_.Slant * (middleY_ - y), y}; }

    // A bar along x from x0 to x1 at y; `outside` is -1 or +1 for the side facing away from the
    // glyph's middle (bevelled bars are longer there), 0 for the middle bar.
    SegmentOutline Horizontal(double x0, double x1, double y, int outside) const {
        const double h = t_ / 2;
        const double a = x0 + gap_, b = x1 - gap_;
        switch (g_.EndShape) {
            case Ends::Pointed:
                return {P(a, y), P(a + h, y - h), P(b - h, y - h), P(b, y), P(b - h, y + h), P(a + h, y + h)};
            case Ends::Square:
                return {P(a + h, y - h), P(b - h, y - h), P(b - h, y + h), P(a + h, y + h)};
            case Ends::Bevelled:
                if (outside == 0) {
                    return {P(a, y), P(a + h, y - h), P(b - h, y - h), P(b, y), P(b - h, y + h), P(a + h, y + h)};
                }
                const double outerY = y - outside * h, innerY = y + outside * h;
                return {P(a - h, outerY), P(b + h, outerY), P(b - h, innerY), P(a + h, innerY)};
        }
        return {};
    }

    SegmentOutline Vertical(double x, double y0, double y1, int outside) const {
        const double h = t_ / 2;
        const double a = y0 + gap_, b = y1 - gap_;
        switch (g_.EndShape) {
            case Ends::Pointed:
                return {P(x, a), P(x + h, a + h), P(x + h, b - h), P(x, b), P(x - h, b - h), P(x - h, a + h)};
            case Ends::Square:
                return {P(x - h, a + h), P(x + h, a + h), P(x + h, b - h), P(x - h, b - h)};
            case Ends::Bevelled: {
                const double outerX = x - outside * h, innerX = x + outside * h;
                // The outer edge reaches into the corner; the end at the middle bar is pointed.
                const bool upper = b <= middleY_ + 0.01;
                const double outerA = upper ? a - h : a, outerB = upper ? b : b + h;
                const double innerA = upper ? a + h : a + h, innerB = upper ? b - h : b - h;
                if (upper) {
                    return {P(outerX, outerA), P(outerX, b), P(x, b + h * 0.0), P(innerX, innerB), P(innerX, innerA)};
                }
                return {P(outerX, a), P(outerX, outerB), P(innerX, innerB), P(innerX, innerA), P(x, a)};
            }
        }
        return {};
    }

    const StyleGeometry& g_;
    double middleY_;
    double t_, gap_, left_, right_, top_, bottom_;
};

}  // namespace

uint8_t SegmentsOf(char32_t ch) {
    for (const GlyphEntry& e : kGlyphs) {
        if (e.Character == ch) return e.Segments;
    }
    return 0;
}

std::array<SegmentOutline, 7> SegmentOutlines(int16_t style, double width, double height, bool bold) {
    const StyleGeometry& g = kStyles[(style == 1 || style == 2) ? style : 0];
    return OutlineBuilder(g, width, height, bold).Build();
}

}  // namespace tenlio
