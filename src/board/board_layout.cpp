// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/board_layout.h"

#include <algorithm>
#include <cmath>

namespace tenlio {
namespace {

// Rules run far enough above a row to take its label.
constexpr int kRuleAboveCell = 270;

// The margin between each column's cells and the rules either side of them, in pixels. The
// cells stand 4 or 5 px apart, as their twips round; a shared 1-px rule leaves the rest of a gap
// to the boxes on its two sides, so box c + 1's margin is what box c's leaves. The first margin
// is the one that gives every box at least 1 px and the margins the least spread.
std::array<int, kGridColumns> ColumnMargins() {
    std::array<int, kGridColumns> best{};
    int bestSpread = -1;
    for (int first = 1; first <= 3; ++first) {
        std::array<int, kGridColumns> margins{first};
        bool fits = true;
        for (int c = 1; c < kGridColumns; ++c) {
            const int gap = ToPixels(FareCellRect(c + 1)).X - ToPixels(FareCellRect(c)).Right();
            margins[size_t(c)] = gap - 1 - margins[size_t(c - 1)];
            fits = fits && margins[size_t(c)] >= 1;
        }
        const auto [low, high] = std::minmax_element(margins.begin(), margins.end());
        if (fits && (bestSpread < 0 || *high - *low < bestSpread)) {
            best = margins;
            bestSpread = *high - *low;
        }
    }
    return best;
}

}  // namespace

TwipsRect FareCellRect(int n) {
    const int row = (n - 1) / kGridColumns, column = (n - 1) % kGridColumns;
    return {kColumnLeft[column], kRowTop[row], kFareCellWidth, kFareCellHeight};
}

TwipsRect SeiriLabelRect(int n) {
    const int row = (n - 1) / kGridColumns, column = (n - 1) % kGridColumns;
    int left = kColumnLeft[column];
    if (row == 0) left = kLabelLeftRow0[column];
    if (row == 3) left = kLabelLeftRow3[column];
    return {left, kRowTop[row] - kLabelRise, kFareCellWidth, kLabelHeight};
}

PixelRect GridBox(int n) {
    static const std::array<int, kGridColumns> margins = ColumnMargins();
    const int row = (n - 1) / kGridColumns, column = (n - 1) % kGridColumns;
    const int rowPitch = kRowTop[1] - kRowTop[0];
    const PixelRect rows = ToPixels({0, kRowTop[row] - kRuleAboveCell, 0, rowPitch});
    // Each cell stands centred between its rules.
    const PixelRect cell = ToPixels(FareCellRect(n));
    const int margin = margins[size_t(column)];
    return {cell.X - margin - 1, rows.Y, cell.Width + 2 * margin + 1, rows.Height};
}

std::vector<std::pair<int, int>> RoundRectRows(int width, int height, int ellipseWidth, int ellipseHeight) {
    std::vector<std::pair<int, int>> rows;
    const double a = ellipseWidth / 2.0, b = ellipseHeight / 2.0;
    for (int y = 0; y < height; ++y) {
        // Distance of the row's centre from the corner ellipse's centre line, zero outside the corners.
        const double fromEdge = std::min(y + 0.5, height - y - 0.5);
        double inset = 0;
        if (b > 0 && fromEdge < b) {
            const double dy = (b - fromEdge) / b;
            inset = a - a * std::sqrt(std::max(0.0, 1 - dy * dy));
        }
        const int cut = static_cast<int>(std::ceil(inset - 1e-9));
        rows.emplace_back(cut, width - cut);
    }
    return rows;
}

}  // namespace tenlio
