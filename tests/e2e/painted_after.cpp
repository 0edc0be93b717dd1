// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and prints two times in milliseconds from its start: until every named
// top-level window of it is viewable, and until each of them is completely drawn (the drawing
// the X server has seen in it and in its subwindows covers all of the window that can be seen). Then it ends the
// program (SIGTERM). It listens for the server's map and damage events instead of polling, so the
// figures hold no polling interval and cost the program nothing.
// Usage: painted_after [--trace] SECONDS TITLE... -- PROGRAM [ARGUMENTS...]
//        (exits 1 when a window does not show or is not drawn in time, 3 when a window of the
//        program was already on the screen when this program came to follow it, so that its
//        first drawing may have been missed: run again; titles are _NET_WM_NAME, UTF-8; --trace
//        writes each drawing the server reports to standard error)
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shapeconst.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "x11_windows.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the server has reported drawn in each window of the program, in the window's own pixels.
class Drawings {
public:
    explicit Drawings(Display* display) : display_(display) {}
    ~Drawings() {
        for (auto& [window, drawn] : drawn_)
            XDestroyRegion(drawn.Area);
    }

    // Follows `window`, its subwindows and those made later in it.
    void Follow(Window window) {
        if (drawn_.count(window)) return;
        Drawn& drawn = drawn_[window];
        drawn.Area = XCreateRegion();
        XSelectInput(display_, window, SubstructureNotifyMask);
        drawn.Reports = XDamageCreate(display_, window, XDamageReportRawRectangles);
        // Answered after the damage object exists: a window already mapped then may have been
        // drawn before it, unseen (this program came to its creation late, on a busy machine).
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) && attributes.map_state != IsUnmapped) late_ = true;
        // Subwindows made before the selection took effect.
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count))
            for (unsigned int i = 0; i < count; ++i)
                Follow(children[i]);
        if (children) XFree(children);
    }

    // Whether a window was followed only once it was on the screen.
    bool Late() const { return late_; }

    void Add(Window window, const XRectangle& area) {
        auto it = drawn_.find(window);
        if (it != drawn_.end()) XUnionRectWithRegion(const_cast<XRectangle*>(&area), it->second.Area, it->second.Area);
    }

    // Whether what is drawn in `window` and its viewable subwindows covers all of the window that
    // can be seen: on the screen, and not under the windows stacked above it (the server draws
    // nothing there).
    bool Complete(Window window) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return false;
        Region covered = XCreateRegion();
        Gather(window, 0, 0, covered);
        Region seen = Seen(window, attributes);
        XSubtractRegion(seen, covered, seen);
        const bool complete = XEmptyRegion(seen);
        XDestroyRegion(seen);
        XDestroyRegion(covered);
        return complete;
    }

private:
    struct Drawn {
        Region Area = nullptr;
        Damage Reports = None;
    };

    void Gather(Window window, int x, int y, Region covered) {
        auto it = drawn_.find(window);
        if (it != drawn_.end()) {
            Region moved = XCreateRegion();
            XUnionRegion(moved, it->second.Area, moved);
            XOffsetRegion(moved, x, y);
            XUnionRegion(covered, moved, covered);
            XDestroyRegion(moved);
        }
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count))
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes child{};
                if (XGetWindowAttributes(display_, children[i], &child) && child.map_state == IsViewable)
                    Gather(children[i], x + child.x + child.border_width, y + child.y + child.border_width, covered);
            }
        if (children) XFree(children);
    }

    // The part of top-level `window` on the screen and under no other viewable top-level window,
    // in the window's own pixels.
    Region Seen(Window window, const XWindowAttributes& attributes) {
        Region seen = XCreateRegion();
        XRectangle whole{0, 0, static_cast<unsigned short>(attributes.width),
                         static_cast<unsigned short>(attributes.height)};
        XUnionRectWithRegion(&whole, seen, seen);
        int x = 0, y = 0;
        Window ignored = None;
        XTranslateCoordinates(display_, window, attributes.root, 0, 0, &x, &y, &ignored);
        Region screen = XCreateRegion();
        XRectangle all{0, 0, static_cast<unsigned short>(WidthOfScreen(attributes.screen)),
                       static_cast<unsigned short>(HeightOfScreen(attributes.screen))};
        XUnionRectWithRegion(&all, screen, screen);
        XOffsetRegion(screen, -x, -y);
        XIntersectRegion(seen, screen, seen);
        XDestroyRegion(screen);
        // A window with a shape of its own shows only the inside of the shape.
        const XserverRegion shape = XFixesCreateRegionFromWindow(display_, window, ShapeBounding);
        int count = 0;
        XRectangle bounds{};
        XRectangle* parts = XFixesFetchRegionAndBounds(display_, shape, &count, &bounds);
        Region shaped = XCreateRegion();
        for (int i = 0; i < count; ++i)
            XUnionRectWithRegion(&parts[i], shaped, shaped);
        if (parts) XFree(parts);
        XFixesDestroyRegion(display_, shape);
        XIntersectRegion(seen, shaped, seen);
        XDestroyRegion(shaped);
        // The top-level window holding `window` (itself, or a window manager's frame), and the
        // windows above it, which XQueryTree lists after it.
        Window top = window, root = None, parent = None, *children = nullptr;
        unsigned int siblings = 0;
        while (XQueryTree(display_, top, &root, &parent, &children, &siblings) && parent != root && parent != None) {
            if (children) XFree(children);
            children = nullptr;
            top = parent;
        }
        if (children) XFree(children);
        children = nullptr;
        if (XQueryTree(display_, root, &root, &parent, &children, &siblings)) {
            bool above = false;
            for (unsigned int i = 0; i < siblings; ++i) {
                if (children[i] == top) {
                    above = true;
                    continue;
                }
                XWindowAttributes other{};
                if (!above || !XGetWindowAttributes(display_, children[i], &other) || other.map_state != IsViewable)
                    continue;
                const int width = other.width + 2 * other.border_width, height = other.height + 2 * other.border_width;
                XRectangle hidden{static_cast<short>(other.x - x), static_cast<short>(other.y - y),
                                  static_cast<unsigned short>(width), static_cast<unsigned short>(height)};
                Region under = XCreateRegion();
                XUnionRectWithRegion(&hidden, under, under);
                XSubtractRegion(seen, under, seen);
                XDestroyRegion(under);
            }
        }
        if (children) XFree(children);
        return seen;
    }

    Display* display_;
    std::map<Window, Drawn> drawn_;
    bool late_ = false;
};

// The viewable windows under `window` (itself included) whose titles are in `titles`; a window
// manager may have put the program's window into a frame of its own.
void FindTitled(Display* display, Window window, const std::set<std::string>& titles,
                std::map<std::string, Window>& found) {
    const std::string title = tenlio::x11::NetWmName(display, window);
    if (titles.count(title) && !found.count(title) && tenlio::x11::Viewable(display, window)) {
        found[title] = window;
        return;
    }
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count; ++i)
            FindTitled(display, children[i], titles, found);
    if (children) XFree(children);
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    bool trace = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--trace") == 0) {
        trace = true;
        ++first;
    }
    int separator = first + 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    if (argc < first + 4 || separator == first + 1 || separator + 1 >= argc) {
        std::fprintf(stderr, "usage: painted_after [--trace] SECONDS TITLE... -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const double seconds = std::atof(argv[first]);
    const std::set<std::string> titles(argv + first + 1, argv + separator);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "painted_after: no display\n");
        return 1;
    }
    int damageEvents = 0, damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fprintf(stderr, "painted_after: the X server has no DAMAGE extension\n");
        return 1;
    }
    int fixesEvents = 0, fixesErrors = 0, major = 0, minor = 0;
    if (!XFixesQueryExtension(display, &fixesEvents, &fixesErrors) || !XFixesQueryVersion(display, &major, &minor)) {
        std::fprintf(stderr, "painted_after: the X server has no XFIXES extension\n");
        return 1;
    }
    XSetErrorHandler(tenlio::x11::IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    // Listening before the program starts, so that no window it makes is missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    Drawings drawings(display);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[separator + 1], argv + separator + 1);
        std::_Exit(127);
    }
    const auto until = start + std::chrono::duration<double>(seconds);
    std::map<std::string, Window> found;
    std::set<std::string> complete;
    double mapped = -1, painted = -1;
    bool changed = false;
    while (painted < 0 && Clock::now() < until) {
        if (XPending(display) == 0) {
            if (changed) {
                changed = false;
                if (found.size() < titles.size()) {
                    FindTitled(display, root, titles, found);
                    if (found.size() == titles.size() && mapped < 0) mapped = Since(start);
                }
                for (const auto& [title, window] : found)
                    if (!complete.count(title) && drawings.Complete(window)) complete.insert(title);
                if (complete.size() == titles.size()) painted = Since(start);
                continue;
            }
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            drawings.Follow(event.xcreatewindow.window);
        } else if (event.type == MapNotify) {
            changed = true;
        } else if (event.type == damageEvents + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            drawings.Add(damage.drawable, damage.area);
            changed = true;
            if (trace)
                std::fprintf(stderr, "%8.1f ms  window 0x%lx  %dx%d+%d+%d\n", Since(start), damage.drawable,
                             damage.area.width, damage.area.height, damage.area.x, damage.area.y);
        }
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    for (const std::string& title : titles) {
        if (!found.count(title)) {
            std::fprintf(stderr, "painted_after: no window %s\n", title.c_str());
            return 1;
        }
        if (!complete.count(title)) {
            std::fprintf(stderr, "painted_after: window %s not drawn whole\n", title.c_str());
            return drawings.Late() ? 3 : 1;
        }
    }
    std::printf("%.1f %.1f\n", mapped, painted);
    return 0;
}
