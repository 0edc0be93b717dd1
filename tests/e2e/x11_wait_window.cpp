// Waits for a viewable top-level X window whose _NET_WM_NAME (UTF-8) is exactly the given text,
// and prints its id. The title's own bytes are compared, whatever the locale of either program.
// Usage: x11_wait_window TITLE [SECONDS]   (exits 1 when no such window shows in time, 10 s)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string NetWmName(Display* display, Window window) {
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

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// The window with that title among `window` and its descendants (a window manager may have
// reparented it), or None.
Window Find(Display* display, Window window, const std::string& title) {
    if (NetWmName(display, window) == title && Viewable(display, window)) return window;
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count && found == None; ++i)
            found = Find(display, children[i], title);
    if (children) XFree(children);
    return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // a window may go while it is looked at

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
    XSetErrorHandler(IgnoreErrors);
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
