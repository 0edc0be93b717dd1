// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture on a plain background drawn straight into a widget's own X11 window. The X server
// keeps a copy of the picture, so each frame after the first is one copy request and at most a
// few fills of the background: nothing goes through the window's backing store, no reply is
// awaited, and the process is not woken again by the server. A picture of a few colours is sent
// as a bitmap of each colour's pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

class QWidget;

namespace tenlio {

// What a frame of `frame` size draws with the picture's rectangle `picture` in it: the part of
// the picture it shows (`Copy` in frame coordinates, from `Source` in the picture's) and the
// background rectangles around it.
struct FramePieces {
    QRect Copy;
    QPoint Source;
    std::vector<QRect> Fills;
};
FramePieces SplitFrame(QSize frame, QRect picture);

// To be called before the application object is made. On an X11 display, the windows' backing
// stores then send the pixels each repaint changed in image requests, not through shared memory:
// with shared memory every paint of a window first waits for the X server to have read the last
// one (a round trip, which a busy server answers only after other clients' requests), and a data
// step repaints few enough pixels to send. A QT_XCB_NO_MITSHM already set is left as it is.
void PreferImageRequests();

// An RGB32 picture of a few colours as one colour to fill it with and a bitmap of the pixels of
// each other colour, in rows of whole bytes, lowest bit leftmost.
struct ColourPlanes {
    QRgb Fill = 0;
    std::vector<QRgb> Colours;
    std::vector<std::vector<uint8_t>> Bits;
};
// Splits the picture into rows of `rowBytes`; false when it has more than `most` colours.
bool SplitColours(const QImage& picture, size_t most, size_t rowBytes, ColourPlanes& planes);

class X11Frame {
public:
    // True when the application draws on an X11 display at one device pixel per pixel, so a
    // widget can draw this way.
    static bool Available();

    // `window` must be a native window (Qt::WA_NativeWindow); its X resources are made at the
    // first Show.
    explicit X11Frame(QWidget& window);
    ~X11Frame();
    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;

    // Draws the RGB32 `picture` with its top-left at `at` and `background` around it, and sends
    // the requests to the server. The picture goes to the server only when it changed since the
    // last Show. False when the window cannot take pictures this way (its depth or pixel format
    // is another); the caller then draws it another way.
    bool Show(const QImage& picture, QPoint at, QColor background);
    // How often the picture has gone to the server, and the bytes of picture sent in all.
    int64_t Uploads() const { return uploads_; }
    int64_t UploadedBytes() const { return uploadedBytes_; }

    // A picture of at most this many colours goes to the server as one bitmap for each colour but
    // one.
    static constexpr size_t kMostBitmapColours = 4;

private:
    bool Prepare();
    void Upload(const QImage& picture);
    void UploadPixels(const QImage& picture);
    void UploadBitmaps(QSize size, size_t rowBytes);
    void Release();

    QWidget& window_;
    void* connection_ = nullptr;  // xcb_connection_t, kept as the application's
    uint32_t drawable_ = 0;       // the window the resources were made for
    uint32_t pixmap_ = 0;
    uint32_t gc_ = 0;
    uint32_t stipple_ = 0;  // a bitmap of the picture's size, and the GC to draw into it
    uint32_t stippleGc_ = 0;
    QSize pixmapSize_;
    int64_t uploadedKey_ = 0;
    uint32_t background_ = 0xFFFFFFFF;  // the fill colour the GC holds; none yet
    bool unusable_ = false;
    int64_t uploads_ = 0;
    int64_t uploadedBytes_ = 0;
    ColourPlanes planes_;  // the last picture's colours apart
};

}  // namespace tenlio
