// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Waits for a viewable top-level X window whose _NET_WM_NAME (UTF-8) is exactly the given text,
// and prints its id. The title's own bytes are compared, whatever the locale of either program.
// Usage: x11_wait_window TITLE [SECONDS]   (exits 1 when no such window shows in time, 10 s)
#include "x11_windows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The window with that title among `window` and its descendants (a window manager may have
// reparented it), or None.
Window Find(Display* display, Window window, const std::string& title) {
    if (tenlio::x11::NetWmName(display, window) == title && tenlio::x11::Viewable(display, window)) return window;
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count && found == None; ++i)
            found = Find(display, children[i], title);
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: x11_wait_window TITLE [SECONDS]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11_wait_window: no display\n");
        return 1;
    }
    XSetErrorHandler(tenlio::x11::IgnoreErrors);
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(argc == 3 ? std::atof(argv[2]) : 10);
    for (;;) {
        if (const Window window = Find(display, DefaultRootWindow(display), argv[1])) {
            std::printf("%lu\n", window);
            XCloseDisplay(display);
            return 0;
        }
        if (std::chrono::steady_clock::now() > until) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    XCloseDisplay(display);
    return 1;
}
