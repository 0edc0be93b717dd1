// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/x11_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace tenlio {
namespace {

// Null without an application object or on a platform other than X11. Release compares its stored
// connection with this one before it frees anything.
xcb_connection_t* ApplicationConnection() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// True when the drawable's pixels are laid out as those of an RGB32 image on this machine: 24 bits
// of a true-colour visual with red, green and blue in that order in 32-bit little-endian words.
bool TakesRgb32(xcb_connection_t* c, xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    // Each of these two calls waits for the server's answer, so Prepare runs this check only when
    // it has to make the resources, not for every frame.
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    // A failed request gives a null reply; the depth of 0 that then results is refused below.
    const uint8_t depth = geometry ? geometry->depth : 0;
    const xcb_visualid_t visual = attributes ? attributes->visual : 0;
    // xcb hands over replies as malloc'd memory that the caller frees; free takes the null of a
    // failed request as well.
    std::free(geometry);
    std::free(attributes);
    if (depth != 24) return false;

    bool format = false;
    // A row padded to 32 bits at 32 bits a pixel is exactly width * 4 bytes, the row length of an
    // RGB32 QImage, so its rows can be sent without repacking.
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) format = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
    if (!format) return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
                           v.data->green_mask == 0x00FF00 && v.data->blue_mask == 0x0000FF;
    return false;
}

// X11 rectangles have 16-bit fields, so the values must fit in them; SplitFrame's pieces lie
// within the frame and so start at 0 or above.
xcb_rectangle_t XcbRect(const QRect& r) {
    return {int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())};
}

// Whether the server takes a bitmap laid out a byte at a time, lowest bit leftmost, as given: its
// bitmaps have that bit order, and their units are bytes or of the little-endian byte order.
bool TakesLsbBitmaps(const xcb_setup_t* setup) {
    return setup->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST &&
           (setup->bitmap_format_scanline_unit == 8 || setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST);
}

}  // namespace

// One pass over the pixels: those of the first pixel's colour, the fill, cost a comparison each.
bool SplitColours(const QImage& picture, size_t most, size_t rowBytes, ColourPlanes& planes) {
    const int width = picture.width(), height = picture.height();
    const qsizetype stride = picture.bytesPerLine();
    const uchar* bits = picture.constBits();
    // Reads a pixel unconditionally, so the picture needs at least one; Show turns null pictures
    // away before they get here.
    planes.Fill = reinterpret_cast<const QRgb*>(bits)[0];
    planes.Colours.clear();
    planes.Bits.clear();
    // The last colour found and its plane are remembered, so a run of one colour searches the list
    // only once.
    QRgb last = planes.Fill;
    uint8_t* lastPlane = nullptr;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(bits + y * stride);
        const size_t row = size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            if (pixel == planes.Fill) continue;
            if (pixel != last || !lastPlane) {
                size_t k = 0;
                while (k < planes.Colours.size() && planes.Colours[k] != pixel)
                    ++k;
                if (k == planes.Colours.size()) {
                    // k counts the colours already listed besides the fill. With most = 4, a third
                    // one passes (2 + 2) and a fourth (3 + 2) fails. The planes are then only
                    // partly filled, so they may be used only after a true result.
                    if (k + 2 > most) return false;  // the fill colour, those so far and this one
                    planes.Colours.push_back(pixel);
                    planes.Bits.emplace_back(rowBytes * size_t(height), uint8_t{0});
                }
                last = pixel;
                lastPlane = planes.Bits[k].data();
            }
            // Pixel x = 10 goes to byte 1 of its row as bit 2, the value 0x04.
            lastPlane[row + size_t(x >> 3)] |= uint8_t(1 << (x & 7));
        }
    }
    return true;
}

void PreferImageRequests() {
    // A variable that is set but empty counts as set too, and is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

// For example, a 100x50 frame with a 60x100 picture at (-10, 20) gives Copy (0, 20, 50x30), Source
// (10, 0), and the fills (0, 0, 100x20) above and (50, 20, 50x30) to the right.
FramePieces SplitFrame(QSize frame, QRect picture) {
    const QRect whole(QPoint(0, 0), frame);
    FramePieces pieces;
    pieces.Copy = whole & picture;
    // With no overlap the whole frame is background, and a frame without area gives no pieces at
    // all.
    if (pieces.Copy.isEmpty()) {
        pieces.Copy = QRect();
        if (!whole.isEmpty()) pieces.Fills.push_back(whole);
        return pieces;
    }
    pieces.Source = pieces.Copy.topLeft() - picture.topLeft();
    const QRect& c = pieces.Copy;
    // The rows above and below the picture, then the columns beside it.
    if (c.top() > 0) pieces.Fills.emplace_back(0, 0, frame.width(), c.top());
    // QRect's bottom() is the last row inside, not the one after it: with a frame 50 high and a
    // picture ending at row 29, the fill starts at 30 and is 49 - 29 = 20 high.
    if (c.bottom() < whole.bottom())
        pieces.Fills.emplace_back(0, c.bottom() + 1, frame.width(), whole.bottom() - c.bottom());
    // The side columns span only the picture's rows, as the fills above and below already take the
    // full width; no pixel is filled twice.
    if (c.left() > 0) pieces.Fills.emplace_back(0, c.top(), c.left(), c.height());
    if (c.right() < whole.right())
        pieces.Fills.emplace_back(c.right() + 1, c.top(), whole.right() - c.right(), c.height());
    return pieces;
}

bool X11Frame::Available() {
    return qGuiApp && QGuiApplication::platformName() == "xcb" && ApplicationConnection() &&
           qGuiApp->devicePixelRatio() == 1.0;
}

X11Frame::X11Frame(QWidget& window) : window_(window) {}

X11Frame::~X11Frame() { Release(); }

// Returns to the state before the first Prepare, so it may run repeatedly. The upload counts and
// unusable_ stay as they are.
void X11Frame::Release() {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    // At the end of the run the connection may be gone with the application.
    if (c && c == ApplicationConnection()) {
        if (pixmap_) xcb_free_pixmap(c, pixmap_);
        if (stipple_) xcb_free_pixmap(c, stipple_);
        if (gc_) xcb_free_gc(c, gc_);
        if (stippleGc_) xcb_free_gc(c, stippleGc_);
        xcb_flush(c);
    }
    connection_ = nullptr;
    drawable_ = pixmap_ = gc_ = stipple_ = stippleGc_ = 0;
    pixmapSize_ = QSize();
    uploadedKey_ = 0;
    // No colour masked to 24 bits equals this value, so the next Show with a fill sets the
    // foreground.
    background_ = 0xFFFFFFFF;
}

bool X11Frame::Prepare() {
    const xcb_window_t window = xcb_window_t(window_.winId());
    // Qt can give a widget a new native window, so the id is compared at each call; resources made
    // for another window are released and made again.
    if (gc_ && window == drawable_) return true;  // the connection lasts as long as the application
    Release();
    auto* c = ApplicationConnection();
    if (!c || !window || !TakesRgb32(c, window)) return false;
    connection_ = c;
    drawable_ = window;
    gc_ = xcb_generate_id(c);
    // Without graphics exposures a copy makes the server send no event back.
    const uint32_t values[] = {0};
    xcb_create_gc(c, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, values);
    return true;
}

void X11Frame::Upload(const QImage& picture) {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    // After Release the stored size is invalid, so any picture gets a new pixmap here. The stipple
    // must match the picture's size and goes too; its zeroed id makes UploadBitmaps create another
    // when one is needed.
    if (picture.size() != pixmapSize_) {
        if (pixmap_) xcb_free_pixmap(c, pixmap_);
        if (stipple_) xcb_free_pixmap(c, stipple_);
        if (stippleGc_) xcb_free_gc(c, stippleGc_);
        stipple_ = stippleGc_ = 0;
        pixmap_ = xcb_generate_id(c);
        // Depth 24 is what TakesRgb32 found for the window; xcb_copy_area and the shared GC need
        // both drawables to have the same depth.
        xcb_create_pixmap(c, 24, pixmap_, drawable_, uint16_t(picture.width()), uint16_t(picture.height()));
        pixmapSize_ = picture.size();
    }
    // A picture of a few colours (dots on a plain background) goes as one bit a pixel for each
    // colour but one, a thirty-second of its pixels; any other picture as it is.
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int pad = std::max<int>(setup->bitmap_format_scanline_pad, 8);
    // Rounds a row up to the server's bitmap padding: 100 pixels with a pad of 32 become 128 bits,
    // or 16 bytes.
    const size_t rowBytes = size_t((picture.width() + pad - 1) / pad * pad / 8);
    // The server's bitmap layout is checked first, so the pass over the pixels is made only where
    // its result can be used.
    if (TakesLsbBitmaps(setup) && SplitColours(picture, kMostBitmapColours, rowBytes, planes_))
        UploadBitmaps(picture.size(), rowBytes);
    else
        UploadPixels(picture);
    uploadedKey_ = picture.cacheKey();
    ++uploads_;
}

void X11Frame::UploadPixels(const QImage& picture) {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    // In pieces of whole rows, each within the largest request the server takes.
    const size_t maxBytes = size_t(xcb_get_maximum_request_length(c)) * 4 - sizeof(xcb_put_image_request_t);
    const size_t rowBytes = size_t(picture.bytesPerLine());
    // The request limit is counted in 4-byte units. If it were 65535, 262116 bytes would remain
    // after the 24-byte header, which is 65 rows of 4000 bytes. At least one row is sent each
    // time, so the loop advances.
    const int rowsPerPut = int(std::max<size_t>(1, maxBytes / rowBytes));
    for (int y = 0; y < picture.height(); y += rowsPerPut) {
        const int rows = std::min(rowsPerPut, picture.height() - y);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, uint16_t(picture.width()), uint16_t(rows), 0,
                      int16_t(y), 0, 24, uint32_t(rowBytes * rows), picture.constScanLine(y));
        uploadedBytes_ += int64_t(rowBytes) * rows;
    }
}

void X11Frame::UploadBitmaps(QSize size, size_t rowBytes) {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    const int width = size.width(), height = size.height();
    if (!stipple_) {
        stipple_ = xcb_generate_id(c);
        xcb_create_pixmap(c, 1, stipple_, drawable_, uint16_t(width), uint16_t(height));
        // A GC works only with drawables of the depth it was made for, so the one-bit stipple
        // needs its own.
        stippleGc_ = xcb_generate_id(c);
        const uint32_t values[] = {0};
        xcb_create_gc(c, stippleGc_, stipple_, XCB_GC_GRAPHICS_EXPOSURES, values);
    }
    const xcb_rectangle_t whole{0, 0, uint16_t(width), uint16_t(height)};
    // xcb reads the values in the order of the mask's bits, lowest first: foreground, then fill
    // style. The mask drops the alpha byte of the QRgb.
    uint32_t solid[] = {planes_.Fill & 0xFFFFFF, XCB_FILL_STYLE_SOLID};
    xcb_change_gc(c, gc_, XCB_GC_FOREGROUND | XCB_GC_FILL_STYLE, solid);
    // Covers the whole pixmap, so nothing of the previous picture shows between the colours drawn
    // next.
    xcb_poly_fill_rectangle(c, pixmap_, gc_, 1, &whole);
    // Each other colour through a stipple of its pixels.
    const size_t maxBytes = size_t(xcb_get_maximum_request_length(c)) * 4 - sizeof(xcb_put_image_request_t);
    const int rowsPerPut = int(std::max<size_t>(1, maxBytes / rowBytes));
    for (size_t k = 0; k < planes_.Colours.size(); ++k) {
        const uint8_t* bits = planes_.Bits[k].data();
        for (int y = 0; y < height; y += rowsPerPut) {
            const int rows = std::min(rowsPerPut, height - y);
            xcb_put_image(c, XCB_IMAGE_FORMAT_XY_PIXMAP, stipple_, stippleGc_, uint16_t(width), uint16_t(rows), 0,
                          int16_t(y), 0, 1, uint32_t(rowBytes * size_t(rows)), bits + size_t(y) * rowBytes);
            uploadedBytes_ += int64_t(rowBytes) * rows;
        }
        // The stipple is named again for each colour, because X11 leaves open whether a GC notices
        // later drawing into a pixmap it already holds. Its origin of 0, 0 lines the bits up with
        // the picture.
        const uint32_t stippled[] = {planes_.Colours[k] & 0xFFFFFF, XCB_FILL_STYLE_STIPPLED, stipple_, 0, 0};
        xcb_change_gc(c, gc_,
                      XCB_GC_FOREGROUND | XCB_GC_FILL_STYLE | XCB_GC_STIPPLE | XCB_GC_TILE_STIPPLE_ORIGIN_X |
                          XCB_GC_TILE_STIPPLE_ORIGIN_Y,
                      stippled);
        // Paints only where the stipple has a set bit; the fill and the colours drawn before stay
        // in place elsewhere.
        xcb_poly_fill_rectangle(c, pixmap_, gc_, 1, &whole);
    }
    // Show fills the background with this same GC, which would otherwise still paint through the
    // last stipple.
    xcb_change_gc(c, gc_, XCB_GC_FILL_STYLE, &solid[1]);
    background_ = 0xFFFFFFFF;  // the GC's foreground is another now
}

bool X11Frame::Show(const QImage& picture, QPoint at, QColor background) {
    if (unusable_) return false;
    // A failure is lasting: after a null picture, another format or a failed Prepare, each later
    // call returns false at once. Format and null are tested first, so such a picture makes no X
    // resources.
    if (picture.format() != QImage::Format_RGB32 || picture.isNull() || !Prepare()) {
        unusable_ = true;
        Release();
        return false;
    }
    auto* c = static_cast<xcb_connection_t*>(connection_);
    // The cache key tells whether the image's data is another than last time without comparing
    // pixels; no pixmap yet also means an upload.
    if (picture.cacheKey() != uploadedKey_ || !pixmap_) Upload(picture);

    const FramePieces pieces = SplitFrame(window_.size(), QRect(at, picture.size()));
    if (!pieces.Fills.empty()) {
        const uint32_t pixel = background.rgb() & 0xFFFFFF;
        // The GC keeps its foreground between frames, so the colour is sent only when it differs
        // from the one last set.
        if (pixel != background_) {
            xcb_change_gc(c, gc_, XCB_GC_FOREGROUND, &pixel);
            background_ = pixel;
        }
        std::vector<xcb_rectangle_t> fills;
        for (const QRect& r : pieces.Fills)
            fills.push_back(XcbRect(r));
        xcb_poly_fill_rectangle(c, drawable_, gc_, uint32_t(fills.size()), fills.data());
    }
    if (!pieces.Copy.isEmpty())
        xcb_copy_area(c, pixmap_, drawable_, gc_, int16_t(pieces.Source.x()), int16_t(pieces.Source.y()),
                      int16_t(pieces.Copy.x()), int16_t(pieces.Copy.y()), uint16_t(pieces.Copy.width()),
                      uint16_t(pieces.Copy.height()));
    // xcb only queues requests; without the flush the frame could stay in the process's buffer.
    xcb_flush(c);
    return true;
}

}  // namespace tenlio
