// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/degit_glyphs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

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

// How a style shapes its segments, in fractions of the cell width (margins of the height). The
// strokes' edges are rounded to whole pixels.
enum class Ends { Pointed, Square };
struct StyleGeometry {
    double MarginX;    // left and right margin
    double MarginY;    // top and bottom margin, of the height
    double Thickness;  // segment thickness, at least 2 px
    double Gap;        // gap between neighbouring segments
    double Slant;      // x shift per pixel of height above the middle
    Ends EndShape;
};
constexpr StyleGeometry kStyles[] = {
    {0.12, 0.04, 0.17, 0.05, 0.0, Ends::Pointed},   // 0: upright, pointed segments
    {0.04, 0.04, 0.16, 0.05, 0.18, Ends::Pointed},  // 1: slanted, pointed segments
    {0.12, 0.05, 0.15, 0.07, 0.0, Ends::Square},    // 2: upright blocks, full-width bars
};

struct GlyphPoint {
    double X, Y;
};
using Outline = std::vector<GlyphPoint>;

// Segments are laid on a skeleton: the centre lines of the strokes meet at six corners.
class OutlineBuilder {
public:
    OutlineBuilder(const StyleGeometry& g, int width, int height, bool bold) : g_(g), middleY_(height / 2.0) {
        const int t = std::max(2, int(std::lround(g.Thickness * width * (bold ? 1.12 : 1.0))));
        t_ = t;
        gap_ = g.Gap * width;
        const int marginX = int(std::lround(g.MarginX * width + g.Slant * height / 2));  // the top leans right
        const int marginY = int(std::lround(g.MarginY * height));
        left_ = marginX + t / 2.0;
        right_ = width - marginX - t / 2.0;
        top_ = marginY + t / 2.0;
        bottom_ = height - marginY - t / 2.0;
        mid_ = (marginY + height - marginY - t) / 2 + t / 2.0;
    }

    std::array<Outline, 7> Build() const {
        return {
            Horizontal(top_),                 // a
            Vertical(right_, top_, mid_),     // b
            Vertical(right_, mid_, bottom_),  // c
            Horizontal(bottom_),              // d
            Vertical(left_, mid_, bottom_),   // e
            Vertical(left_, top_, mid_),      // f
            Horizontal(mid_),                 // g
        };
    }

private:
    GlyphPoint P(double x, double y) const { return {x + g_.Slant * (middleY_ - y), y}; }

    Outline Horizontal(double y) const {
        const double h = t_ / 2;
        if (g_.EndShape == Ends::Square) {
            // Bars run the full width, over the corners; the uprights stand between them.
            return {P(left_ - h, y - h), P(right_ + h, y - h), P(right_ + h, y + h), P(left_ - h, y + h)};
        }
        const double a = left_ + gap_, b = right_ - gap_;
        return {P(a, y), P(a + h, y - h), P(b - h, y - h), P(b, y), P(b - h, y + h), P(a + h, y + h)};
    }

    Outline Vertical(double x, double y0, double y1) const {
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
    double t_, gap_, left_, right_, top_, bottom_, mid_;
};

// Whether the point lies inside the convex outline (its corners in either turning order).
bool Inside(const Outline& outline, double x, double y) {
    int sign = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const GlyphPoint& p = outline[i];
        const GlyphPoint& q = outline[(i + 1) % outline.size()];
        const double cross = (q.X - p.X) * (y - p.Y) - (q.Y - p.Y) * (x - p.X);
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

// The outlines on the pixel grid: a pixel belongs to a segment when its centre lies inside. Bars
// (a, d, g) are laid first; a pixel of an upright that would touch another segment, even at a
// corner, is left out, so a pixel of gap stands between any two at every size.
std::array<SegmentPixels, 7> Rasterise(const std::array<Outline, 7>& outlines, int width, int height) {
    std::vector<int> owner(size_t(width) * size_t(height), -1);
    const auto at = [&](int x, int y) -> int& { return owner[size_t(y) * size_t(width) + size_t(x)]; };
    const auto touchesOther = [&](int x, int y, int s) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && at(nx, ny) >= 0 && at(nx, ny) != s) return true;
            }
        return false;
    };
    for (int s : {0, 3, 6, 1, 2, 4, 5})
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) < 0 && Inside(outlines[size_t(s)], x + 0.5, y + 0.5) && !touchesOther(x, y, s))
                    at(x, y) = s;
    std::array<SegmentPixels, 7> segments;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int s = at(x, y);
            if (s < 0) continue;
            SegmentPixels& runs = segments[size_t(s)];
            if (!runs.empty() && runs.back().Y == y && runs.back().X + runs.back().Width == x)
                ++runs.back().Width;
            else
                runs.push_back({y, x, 1});
        }
    return segments;
}

}  // namespace

uint8_t SegmentsOf(char32_t ch) {
    for (const GlyphEntry& e : kGlyphs) {
        if (e.Character == ch) return e.Segments;
    }
    return 0;
}

const std::array<SegmentPixels, 7>& SegmentPixelsOf(int16_t style, int width, int height, bool bold) {
    const int known = (style == 1 || style == 2) ? style : 0;
    // The map's entries stay where they are as others are added, so a reference stays good.
    static std::mutex mutex;
    static std::map<std::tuple<int, int, int, bool>, std::array<SegmentPixels, 7>> laid;
    const std::lock_guard lock(mutex);
    const auto [entry, added] = laid.try_emplace({known, width, height, bold});
    if (added) entry->second = Rasterise(OutlineBuilder(kStyles[known], width, height, bold).Build(), width, height);
    return entry->second;
}

}  // namespace tenlio
