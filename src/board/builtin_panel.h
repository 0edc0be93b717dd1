// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's built-in panel picture: the printed front of a fare board, drawn when the program is
// built (tools/make-builtin-panel), which then carries it (board/carried_panel.h).
#pragma once

#include <QImage>

namespace tenlio {

// 624 x 427 pixels. Black bands at the top and bottom; a white-ruled band with a large "次は" and
// the grey window of the stop-name line; the white-ruled 6 x 10 grid, each box with a dim
// four-digit seven-segment pattern under its fare cell; the legend "整理券／運賃" left of the grid;
// the fare note above the lower band.
QImage DrawBuiltInPanel();

}  // namespace tenlio
