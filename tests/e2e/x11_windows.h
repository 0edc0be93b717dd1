// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the X11 helpers of the scripts read of a window: its title and whether it is on the screen.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace tenlio::x11 {

// The window's _NET_WM_NAME (UTF-8) as bytes, whatever the locale of either program; empty
// when it has none.
inline std::string NetWmName(Display* display, Window window) {
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(display, window, name, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8 && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return text;
}

inline bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// An error handler that lets a window go while it is looked at.
inline int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace tenlio::x11
