// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scratch raster of the stop-name line: one unit drawn in black at a pixel size with FreeType,
// 1-bit, clipped to 18 x 18. Only pure black pixels become dots.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace tenlio {

constexpr int kRasterSize = 18;
constexpr int kUnitPixels = 19;   // 14 pt and 14.25 pt at 96 dpi
constexpr int kSmallPixels = 16;  // 12 pt at 96 dpi

class ChimeiRaster {
public:
    // Row j, column i.
    bool Black(int i, int j) const { return i >= 0 && j >= 0 && i < kRasterSize && j < kRasterSize && rows_[j][i]; }
    void Clear() { rows_ = {}; }
    void Set(int i, int j) {
        if (i >= 0 && j >= 0 && i < kRasterSize && j < kRasterSize) rows_[j][i] = true;
    }
    int Count() const;

    // Draws UTF-8 text with the top-left of its text cell at (x, y), in the face standing for a
    // Windows face name, at `pixels` px, bold or not.
    void DrawText(std::string_view utf8, std::string_view windowsFace, int pixels, bool bold, int x, int y);

private:
    std::array<std::bitset<kRasterSize>, kRasterSize> rows_{};
};

// A unit that is exactly one of "丨", "｜", "↓", "↑" becomes "ー", "－", "→", "←".
std::string ReplaceUnit(const std::string& utf8);

// The code page 932 code of the first character of a unit, read as a signed 16-bit number.
int16_t UnitCode(const std::string& cp932Unit);

// The Windows face of a unit by FontMode and its code k.
std::string_view UnitTypeface(int16_t fontMode, int16_t k);

// The Windows faces of 次 and は by TsugiwaFontMode. A mode outside 0 to 3 keeps the Gothic face.
std::string_view TsugiTypeface(int16_t tsugiwaFontMode);
std::string_view WaTypeface(int16_t tsugiwaFontMode);

}  // namespace tenlio
