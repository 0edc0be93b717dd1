// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in panel picture as the program carries it: drawn by DrawBuiltInPanel when the
// program is built and kept in it as runs of like pixels (board/picture_runs.h). Reading it back
// costs about 3 M instructions; drawing it at a start, with the font engines and glyphs its texts
// need first, cost 25 M, for the same picture every time.
#pragma once

#include <QImage>
#include <QPixmap>
#include <future>

namespace tenlio {

// 624 x 427 pixels, Format_RGB32. Drawn afresh where the carried runs do not read back (they
// always do: they are made by the build).
QImage CarriedBuiltInPanel();

// The built-in picture of a board, read back on a thread of its own from construction on (the
// board is built long before it first paints), and taken at the first Pixmap call, on the
// user-interface thread, which waits for the rest of the reading if any. The thread ends with it.
class BuiltInPanel {
public:
    BuiltInPanel() : reading_(std::async(std::launch::async, CarriedBuiltInPanel)) {}
    const QPixmap& Pixmap() const {
        if (reading_.valid()) pixmap_ = QPixmap::fromImage(reading_.get());
        return pixmap_;
    }

private:
    mutable std::future<QImage> reading_;
    mutable QPixmap pixmap_;
};

}  // namespace tenlio
