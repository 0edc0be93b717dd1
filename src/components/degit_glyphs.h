// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// One row of a segment's pixels: columns X to X + Width - 1 of row Y.
struct PixelRun {
    int Y;
    int X;
    int Width;
    bool operator==(const PixelRun&) const = default;
};
using SegmentPixels = std::vector<PixelRun>;

// The seven segments of a style in a cell of `width` x `height` pixels, index 0 for segment a to
// 6 for g, laid on whole pixels: every edge is crisp and neighbouring segments stand at least a
// pixel apart at every size. Style 1 (slanted) and 2 (blocks) have designs of their own; any other
// style is style 0 (upright, pointed ends). Each shape is laid once per process and kept: the
// board's sixty cells and its printed panel share a few; any thread may ask.
const std::array<SegmentPixels, 7>& SegmentPixelsOf(int16_t style, int width, int height, bool bold);

}  // namespace tenlio
