// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A busy X server for the data step's benchmark: another client of the same display that keeps the
// server drawing. It puts a large picture into a pixmap and copies it onto a mapped window of its
// own, over and over, a few requests ahead of the server (a round trip after each batch), so the
// server always has work of it queued while the other client is measured.
// Usage: x11_flood [SIDE]   (SIDE x SIDE pixels per picture, 512 unless given); runs until killed.
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

volatile std::sig_atomic_t stop = 0;
void Stop(int) { stop = 1; }

}  // namespace

int main(int argc, char** argv) {
    const int side = std::clamp(argc > 1 ? std::atoi(argv[1]) : 512, 16, 2048);
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "x11_flood: no X display\n");
        return 2;
    }
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && roots.rem; ++i)
        xcb_screen_next(&roots);
    const xcb_screen_t* screen = roots.data;

    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t windowValues[] = {screen->black_pixel};
    xcb_create_window(c, screen->root_depth, window, screen->root, 0, 0, uint16_t(side), uint16_t(side), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, windowValues);
    xcb_map_window(c, window);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, pixmap, window, uint16_t(side), uint16_t(side));
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t gcValues[] = {0};
    xcb_create_gc(c, gc, window, XCB_GC_GRAPHICS_EXPOSURES, gcValues);

    // In whole rows, each request within the largest the server takes.
    const size_t rowBytes = size_t(side) * 4;
    const size_t maxBytes = size_t(xcb_get_maximum_request_length(c)) * 4 - sizeof(xcb_put_image_request_t);
    const int rowsPerPut = int(std::max<size_t>(1, std::min<size_t>(maxBytes / rowBytes, size_t(side))));
    std::vector<uint32_t> pixels(size_t(side) * size_t(rowsPerPut));

    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    for (uint32_t frame = 0; !stop; ++frame) {
        for (int batch = 0; batch < 4; ++batch) {
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = (uint32_t(i) * 2654435761u) ^ (frame * 40503u + uint32_t(batch));
            for (int y = 0; y < side; y += rowsPerPut) {
                const int rows = std::min(rowsPerPut, side - y);
                xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(side), uint16_t(rows), 0, int16_t(y),
                              0, screen->root_depth, uint32_t(rowBytes * size_t(rows)),
                              reinterpret_cast<const uint8_t*>(pixels.data()));
            }
            xcb_copy_area(c, pixmap, window, gc, 0, 0, 0, 0, uint16_t(side), uint16_t(side));
        }
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        if (xcb_connection_has_error(c)) break;
    }
    xcb_disconnect(c);
    return 0;
}
