// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/chimei_layout.h"

namespace tenlio {
namespace {

struct Placement {
    int First;
    int Pitch;
};

// First x and pitch by the unit count c (index), the last row standing for every larger c.
// Short names are spread out and centred on the window's middle (x = 216).
constexpr Placement kPlain[] = {
    {0, 0}, {188, 0}, {135, 108}, {81, 108}, {67, 81}, {27, 81}, {21, 66}, {18, 57}, {0, 54},
};
// With the prefix in the first two cells, centred on the six cells after it (x = 270).
constexpr Placement kPrefixed[] = {
    {0, 0}, {242, 0}, {188, 108}, {162, 81}, {135, 72}, {135, 54}, {108, 54}, {108, 54},
};

template <size_t N>
Placement Pick(const Placement (&table)[N], int c) {
    return table[c < int(N) ? c : int(N) - 1];
}

}  // namespace

ChimeiLayout LayoutChimei(int byteLength, bool prefix) {
    const int n = byteLength < 0 ? 0 : byteLength;
    const int c = n / 2;
    ChimeiLayout layout;
    // Only a name of nine units or more starts beyond the right edge; the prefixed line of seven
    // or eight units starts at 0 and the scroll's first step carries it there.
    layout.StartLeft = c >= 9 ? kChimeiFrameWidth : 0;
    const Placement place = prefix ? Pick(kPrefixed, c) : Pick(kPlain, c);
    layout.First = place.First;
    layout.Pitch = place.Pitch;
    if (prefix) {
        layout.UnitCount = c == 0 ? n : n + 4;
        if (c >= 7) layout.SurfaceWidth = (n + 4) / 2 * kChimeiCellWidth;
        layout.Scrolls = (n + 4) / 2 >= 9;
    } else {
        layout.UnitCount = n;
        if (c >= 8) layout.SurfaceWidth = c * kChimeiCellWidth;
        layout.Scrolls = c >= 9;
    }
    return layout;
}

std::string ChimeiUnit(const std::string& cp932, int i) {
    const size_t start = size_t(i) * 2;
    if (i < 0 || start >= cp932.size()) return {};
    return cp932.substr(start, 2);
}

}  // namespace tenlio
