// The seven-segment glyphs: which segments each character lights, and the outline of every
// segment in each of the three styles, scaled to a cell.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tenlio {

// Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper
// left), g (middle), one bit each from bit 0.
enum Segment : uint8_t { kSegA = 1, kSegB = 2, kSegC = 4, kSegD = 8, kSegE = 16, kSegF = 32, kSegG = 64 };
constexpr uint8_t kAllSegments = 0x7F;

// The segments a character lights; characters without a glyph light none.
uint8_t SegmentsOf(char32_t ch);

struct GlyphPoint {
    double X;
    double Y;
};
using SegmentOutline = std::vector<GlyphPoint>;

// The seven segment outlines of a style in a cell of `width` x `height` pixels, index 0 for
// segment a to 6 for g. Style 1 and 2 have designs of their own; any other style is style 0.
std::array<SegmentOutline, 7> SegmentOutlines(int16_t style, double width, double height, bool bold);

}  // namespace tenlio
