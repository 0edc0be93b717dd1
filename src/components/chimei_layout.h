// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the units of a stop name stand on the dot line: the layout tables with and without the
// "次は" prefix, the surface width and whether the name scrolls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tenlio {

constexpr int kChimeiCellWidth = 54;    // 18 dots at a 3 px pitch
constexpr int kChimeiFrameWidth = 432;  // eight cells
constexpr int kChimeiFrameHeight = 58;
constexpr int kChimeiSurfaceHeight = 56;
// The widest dot surface the line holds whole: 32 cells. Of a longer name only a part this wide,
// around what the frame shows, is drawn at a time (a 65,534-byte name is 1.77 million px wide).
constexpr int kChimeiHeldWidth = 32 * kChimeiCellWidth;

struct ChimeiLayout {
    int First = 0;      // x of the first unit
    int Pitch = 0;      // distance between units
    int UnitCount = 0;  // iterations of the drawing loop; units past the name draw nothing
    int SurfaceWidth = kChimeiFrameWidth;
    int StartLeft = 0;  // left edge of the dot surface once the name is drawn
    bool Scrolls = false;
};

// The layout of a name of `byteLength` code page 932 bytes; `prefix` when "次は" leads it.
ChimeiLayout LayoutChimei(int byteLength, bool prefix);

// The x of unit i (from 0).
inline int UnitX(const ChimeiLayout& layout, int i) { return layout.First + layout.Pitch * i; }

// Unit i (from 0) of a name in code page 932: bytes 2i and 2i+1, fewer at the end.
std::string ChimeiUnit(const std::string& cp932, int i);

}  // namespace tenlio
