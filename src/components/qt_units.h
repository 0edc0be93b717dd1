// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' units in Qt's types: colours kept as the program's 32-bit 0x00BBGGRR values (red in
// the lowest byte), places kept in twips, the display's frame, and the names of indexed controls.
#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "support/twips.h"

namespace tenlio {

inline QColor ColorFromBgr(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline QRect ToQRect(const PixelRect& r) { return QRect(r.X, r.Y, r.Width, r.Height); }
inline QRect ToQRect(const TwipsRect& r) { return ToQRect(ToPixels(r)); }

// The frame interval of `screen` (the primary screen when null) in whole milliseconds, rounded
// up; 60 Hz where the screen gives no rate.
inline int DisplayFrameMs(const QScreen* screen = nullptr) {
    if (!screen) screen = QGuiApplication::primaryScreen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::max(1, static_cast<int>(std::ceil(1000.0 / rate)));
}

// The layout name of the control `name` with the index `index`: "Degit(7)".
inline QString IndexedName(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

}  // namespace tenlio
