// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built-in panel picture as the program carries it: drawn by DrawBuiltInPanel when the
// program is built and kept in it as runs of like pixels (board/picture_runs.h). Reading it back
// costs a fraction of a millisecond; drawing it, with its texts, costs tens of milliseconds of
// processor time at every start, and the same picture every time.
#pragma once

#include <QImage>
#include <QPixmap>

namespace tenlio {

// 624 x 427 pixels, Format_RGB32. Drawn afresh where the carried runs do not read back (they
// always do: they are made by the build).
QImage CarriedBuiltInPanel();

// The built-in picture of a board, read at the first Pixmap call (on the user-interface thread).
class BuiltInPanel {
public:
    const QPixmap& Pixmap() const {
        if (pixmap_.isNull()) pixmap_ = QPixmap::fromImage(CarriedBuiltInPanel());
        return pixmap_;
    }

private:
    mutable QPixmap pixmap_;
};

}  // namespace tenlio
