#include "board/board_layout.h"

#include <algorithm>
#include <cmath>

namespace tenlio {
namespace {

// Rules run halfway through the gaps between the cells, and far enough above a row to take its label.
constexpr int kColumnGap = 850 - kFareCellWidth;
constexpr int kRuleAboveCell = 270;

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
    const int row = (n - 1) / kGridColumns, column = (n - 1) % kGridColumns;
    const int left = kColumnLeft[column] - kColumnGap / 2;
    const int top = kRowTop[row] - kRuleAboveCell;
    const int rowPitch = kRowTop[1] - kRowTop[0], columnPitch = kColumnLeft[1] - kColumnLeft[0];
    return ToPixels({left, top, columnPitch, rowPitch});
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
