// The control panel is designed in twips; the screen has 15 twips to a pixel.
#pragma once

#include <QColor>
#include <QRect>
#include <cstdint>

namespace tenlio::ctl {

constexpr int kTwips = 15;  // twips per pixel

// Twips to whole pixels, rounded to the nearest.
constexpr int Px(int twips) { return (twips + (twips >= 0 ? kTwips / 2 : -kTwips / 2)) / kTwips; }

// A place and size in twips, as the layout gives it.
struct TwipsRect {
    int Left, Top, Width, Height;
    QRect ToPixels() const { return QRect(Px(Left), Px(Top), Px(Width), Px(Height)); }
};

// A colour value 0x00BBGGRR, red in the lowest byte.
inline QColor Color(uint32_t value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

}  // namespace tenlio::ctl
