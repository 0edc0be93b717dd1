// Colours are kept as the program's 32-bit 0x00BBGGRR values and turned into QColor for drawing.
#pragma once

#include <QColor>
#include <cstdint>

namespace tenlio {

inline QColor ColorFromBgr(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline uint32_t BgrFromColor(const QColor& c) {
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

}  // namespace tenlio
