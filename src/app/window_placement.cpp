// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace tenlio {
namespace {

// Far-off places come from stored positions of any 32-bit value: reckoned in 64 bits.
struct Box {
    int64_t Left, Top, Width, Height;
};

Box FromRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// Length shared by two spans, 0 when they are apart. A window at 1900, 400 wide, on a screen from
// 0 to 1920 shares min(2300, 1920) - 1900 = 20.
int64_t Overlap(int64_t a, int64_t aLength, int64_t b, int64_t bLength) {
    return std::max<int64_t>(0, std::min(a + aLength, b + bLength) - std::max(a, b));
}

// How far apart two boxes lie; 0 when they touch or overlap.
int64_t Gap(const Box& a, const Box& b) {
    // At most one of the two differences is positive, depending on which side the other box lies.
    // The result is the larger of the two axis distances, not the diagonal.
    const int64_t dx = std::max<int64_t>({0, b.Left - (a.Left + a.Width), a.Left - (b.Left + b.Width)});
    const int64_t dy = std::max<int64_t>({0, b.Top - (a.Top + a.Height), a.Top - (b.Top + b.Height)});
    return std::max(dx, dy);
}

int64_t Clamp(int64_t pos, int64_t length, int64_t areaStart, int64_t areaLength) {
    // A window larger than the area keeps its top or left edge in it.
    return std::max(areaStart, std::min(pos, areaStart + areaLength - length));
}

}  // namespace

// Tests each screen on its own, so a band split between two screens counts only if one of them
// shows enough. On the way it notes the nearest screen, the first in the list winning a tie.
QPoint ReachablePlace(const QRect& frame, const QList<QRect>& screens) {
    const Box window{frame.x(), frame.y(), frame.width(), frame.height()};
    // A window smaller than kGrabBand needs only its own size on the screen; otherwise it could
    // never pass.
    const int64_t band = std::min<int64_t>(kGrabBand, window.Height);
    const int64_t across = std::min<int64_t>(kGrabBand, window.Width);
    const QRect* nearest = nullptr;
    int64_t nearestGap = std::numeric_limits<int64_t>::max();
    for (const QRect& screen : screens) {
        const Box area = FromRect(screen);
        if (Overlap(window.Left, window.Width, area.Left, area.Width) >= across &&
            Overlap(window.Top, band, area.Top, area.Height) >= band)
            return frame.topLeft();
        if (const int64_t gap = Gap(window, area); gap < nearestGap) {
            nearestGap = gap;
            nearest = &screen;
        }
    }
    // Without screens there is nothing to measure against, so the window stays.
    if (!nearest) return frame.topLeft();
    const Box area = FromRect(*nearest);
    // For a 400 x 300 window at (3000, 100) and a 1920 x 1080 screen at the origin, left becomes
    // min(3000, 1520) = 1520 and top stays 100.
    return QPoint(int(Clamp(window.Left, window.Width, area.Left, area.Width)),
                  int(Clamp(window.Top, window.Height, area.Top, area.Height)));
}

void KeepReachable(QWidget& window) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect frame = window.frameGeometry();
    const QPoint place = ReachablePlace(frame, screens);
    // Moves by the difference between the two frame corners, and not at all when the place is
    // unchanged.
    if (place != frame.topLeft()) window.move(window.pos() + (place - frame.topLeft()));
}

}  // namespace tenlio
