// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and prints how many milliseconds pass until every named top-level window of it
// is viewable, then ends it (SIGTERM). It listens for the X server's map events instead of
// polling, so the figure holds no polling interval and costs the program nothing.
// Usage: shown_after SECONDS TITLE... -- PROGRAM [ARGUMENTS...]
//        (exits 1 when a window does not show in time; titles are _NET_WM_NAME, UTF-8)
#include "x11_windows.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

// Removes from `waiting` the titles of `window` and its descendants that are viewable (a window
// manager may have put the program's window into a frame of its own).
void Collect(Display* display, Window window, std::set<std::string>& waiting) {
    const auto title = waiting.find(tenlio::x11::NetWmName(display, window));
    if (title != waiting.end() && tenlio::x11::Viewable(display, window)) {
        waiting.erase(title);
        return;
    }
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count && !waiting.empty(); ++i)
            Collect(display, children[i], waiting);
    if (children) XFree(children);
}

}  // namespace

int main(int argc, char** argv) {
    int separator = 2;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    if (argc < 5 || separator == 2 || separator + 1 >= argc) {
        std::fprintf(stderr, "usage: shown_after SECONDS TITLE... -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    std::set<std::string> waiting(argv + 2, argv + separator);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "shown_after: no display\n");
        return 1;
    }
    XSetErrorHandler(tenlio::x11::IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    // Listening before the program starts, so no map is missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[separator + 1], argv + separator + 1);
        std::_Exit(127);
    }
    const auto until = start + std::chrono::duration<double>(seconds);
    while (!waiting.empty() && std::chrono::steady_clock::now() < until) {
        if (XPending(display) == 0) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 10);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        // The windows still waited for are looked for at each map, a program's own or not.
        Collect(display, root, waiting);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (!waiting.empty()) {
        std::fprintf(stderr, "shown_after: no window %s\n", waiting.begin()->c_str());
        return 1;
    }
    std::printf("%.1f\n", elapsed.count());
    return 0;
}
