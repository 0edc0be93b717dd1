// The windows' units in Qt's types: colours kept as the program's 32-bit 0x00BBGGRR values (red in
// the lowest byte) and places kept in twips.
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

#include "support/twips.h"

namespace tenlio {

inline QColor ColorFromBgr(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline uint32_t BgrFromColor(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

inline QRect ToQRect(const PixelRect& r) { return QRect(r.X, r.Y, r.Width, r.Height); }
inline QRect ToQRect(const TwipsRect& r) { return ToQRect(ToPixels(r)); }

}  // namespace tenlio
