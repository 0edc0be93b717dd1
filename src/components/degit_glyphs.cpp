#include "components/degit_glyphs.h"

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

// How a style shapes its segments, in fractions of the cell width (margins of the height).
enum class Ends { Pointed, Square };
struct StyleGeometry {
    double MarginX;    // left and right margin
    double MarginY;    // top and bottom margin, of the height
    double Thickness;  // segment thickness
    double Gap;        // gap between neighbouring segments
    double Slant;      // x shift per pixel of height above the middle
    Ends EndShape;
};
constexpr StyleGeometry kStyles[] = {
    {0.14, 0.08, 0.17, 0.05, 0.0, Ends::Pointed},   // 0: upright, pointed segments
    {0.09, 0.08, 0.16, 0.05, 0.07, Ends::Pointed},  // 1: slanted, pointed segments
    {0.14, 0.09, 0.15, 0.07, 0.0, Ends::Square},    // 2: upright blocks, full-width bars
};

// Segments are laid on a skeleton: the centre lines of the strokes meet at six corners.
class OutlineBuilder {
public:
    OutlineBuilder(const StyleGeometry& g, double width, double height, bool bold) : g_(g), middleY_(height / 2) {
        t_ = g.Thickness * width * (bold ? 1.12 : 1.0);
        gap_ = g.Gap * width;
        const double slantRoom = g.Slant * height / 2;  // the top leans right, the bottom left
        left_ = g.MarginX * width + slantRoom + t_ / 2;
        right_ = width - g.MarginX * width - slantRoom - t_ / 2;
        top_ = g.MarginY * height + t_ / 2;
        bottom_ = height - g.MarginY * height - t_ / 2;
    }

    std::array<SegmentOutline, 7> Build() const {
        const double mid = (top_ + bottom_) / 2;
        return {
            Horizontal(top_),                // a
            Vertical(right_, top_, mid),     // b
            Vertical(right_, mid, bottom_),  // c
            Horizontal(bottom_),             // d
            Vertical(left_, mid, bottom_),   // e
            Vertical(left_, top_, mid),      // f
            Horizontal(mid),                 // g
        };
    }

private:
    GlyphPoint P(double x, double y) const { return {x + g_.Slant * (middleY_ - y), y}; }

    SegmentOutline Horizontal(double y) const {
        const double h = t_ / 2;
        if (g_.EndShape == Ends::Square) {
            // Bars run the full width, over the corners; the uprights stand between them.
            return {P(left_ - h, y - h), P(right_ + h, y - h), P(right_ + h, y + h), P(left_ - h, y + h)};
        }
        const double a = left_ + gap_, b = right_ - gap_;
        return {P(a, y), P(a + h, y - h), P(b - h, y - h), P(b, y), P(b - h, y + h), P(a + h, y + h)};
    }

    SegmentOutline Vertical(double x, double y0, double y1) const {
        const double h = t_ / 2;
        if (g_.EndShape == Ends::Square) {
            const double a = y0 + h + gap_, b = y1 - h - gap_;
            return {P(x - h, a), P(x + h, a), P(x + h, b), P(x - h, b)};
        }
        const double a = y0 + gap_, b = y1 - gap_;
        return {P(x, a), P(x + h, a + h), P(x + h, b - h), P(x, b), P(x - h, b - h), P(x - h, a + h)};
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
