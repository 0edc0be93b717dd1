// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's built-in panel picture: the printed front of a fare board, drawn at start-up.
#pragma once

#include <QImage>
#include <QPixmap>
#include <future>

namespace tenlio {

// 624 x 427 pixels. Black bands at the top and bottom; a white-ruled band with a large "次は" and
// the grey window of the stop-name line; the white-ruled 6 x 10 grid, each box with a dim
// four-digit seven-segment pattern under its fare cell; the legend "整理券／運賃" left of the grid;
// the fare note above the lower band.
QImage DrawBuiltInPanel();

// The built-in picture, drawn on a worker thread from construction on, so that it costs the
// start-up nothing while the windows are built; the first Pixmap call, on the GUI thread, waits
// for it. Painting a QImage, text included, may run on any thread. The thread is one of its own
// and ends with the drawing: a pooled one would keep its fonts loaded, some 2 MiB, as it idles.
class BuiltInPanel {
public:
    BuiltInPanel() : drawing_(std::async(std::launch::async, DrawBuiltInPanel)) {}
    const QPixmap& Pixmap() const {
        if (drawing_.valid()) pixmap_ = QPixmap::fromImage(drawing_.get());
        return pixmap_;
    }

private:
    mutable std::future<QImage> drawing_;
    mutable QPixmap pixmap_;
};

}  // namespace tenlio
