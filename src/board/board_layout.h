// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the board's controls stand, in twips as the board was designed (15 twips a pixel).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "core/fare_cells.h"
#include "support/twips.h"

namespace tenlio {

constexpr int kBoardWidth = 624;   // 9360 twips
constexpr int kBoardHeight = 425;  // 6375 twips
constexpr int kPanelPictureWidth = 624;
constexpr int kPanelPictureHeight = 427;

constexpr int kGridRows = 6;
constexpr int kGridColumns = 10;
static_assert(kGridRows * kGridColumns == kFareCells);
constexpr std::array<int, kGridColumns> kColumnLeft{600, 1450, 2300, 3150, 4000, 4850, 5700, 6550, 7400, 8250};
constexpr std::array<int, kGridRows> kRowTop{1860, 2480, 3100, 3720, 4340, 4960};
constexpr int kFareCellWidth = 780, kFareCellHeight = 300;
constexpr int kLabelHeight = 240, kLabelRise = 225;
// Two label rows stand a little apart from their cells.
constexpr std::array<int, kGridColumns> kLabelLeftRow0{600, 1455, 2295, 3150, 4005, 4845, 5700, 6555, 7395, 8250};
constexpr std::array<int, kGridColumns> kLabelLeftRow3{585, 1435, 2285, 3135, 3985, 4835, 5685, 6535, 7385, 8235};

constexpr TwipsRect kChimeiCtlRect{2100, 397, 6480, 840};
constexpr TwipsRect kDegit0Rect{2100, 30, 780, 300};
constexpr std::array<TwipsRect, 2> kTimeDegitRect{{{5445, 30, 390, 300}, {5850, 30, 390, 300}}};
constexpr TwipsRect kSeiriLabel0Rect{1185, 45, 780, 240};

// Fare cell n (1 to 60) and its ticket-number label.
TwipsRect FareCellRect(int n);
TwipsRect SeiriLabelRect(int n);

// The white-ruled box of the panel picture that holds fare cell n and its label, in pixels: the
// rules lie on its edges.
PixelRect GridBox(int n);

// A rounded rectangle's pixels row by row, as the window's shape: row y covers columns
// [first, second). The corner ellipses are ellipseWidth x ellipseHeight.
std::vector<std::pair<int, int>> RoundRectRows(int width, int height, int ellipseWidth, int ellipseHeight);

}  // namespace tenlio
