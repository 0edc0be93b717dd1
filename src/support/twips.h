// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows are designed in twips, 15 to a pixel. One rule turns them into pixels: each edge
// is rounded to the nearest pixel, so rectangles that meet in twips meet in pixels.
#pragma once

namespace tenlio {

constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest (15 is odd: there are no halves). Any int works.
constexpr int Px(int twips) {
    const int rest = twips % kTwipsPerPixel;
    return twips / kTwipsPerPixel + (rest > kTwipsPerPixel / 2 ? 1 : rest < -kTwipsPerPixel / 2 ? -1 : 0);
}

// A place and size in twips, as a layout table gives it.
struct TwipsRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
    constexpr int Right() const { return X + Width; }    // one past the last column
    constexpr int Bottom() const { return Y + Height; }  // one past the last row
};

constexpr PixelRect ToPixels(const TwipsRect& r) {
    const int x = Px(r.Left), y = Px(r.Top);
    return {x, y, Px(r.Left + r.Width) - x, Px(r.Top + r.Height) - y};
}

}  // namespace tenlio
