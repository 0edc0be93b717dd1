// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/typeface/typeface_font.h"

#include "support/typeface/typeface.h"

namespace tenlio {

QFont TypefaceFont(std::string_view windowsName, bool bold) {
    const ResolvedTypeface& face = ResolveTypeface(windowsName);
    QFont font(QString::fromStdString(face.Family));
    // A condensed face is a width of its family: "DejaVu Sans" at 75 is DejaVu Sans Condensed.
    if (face.Width != 100) font.setStretch(face.Width);
    font.setBold(bold);
    return font;
}

QFont TypefaceFontPoints(std::string_view windowsName, double points, bool bold) {
    QFont font = TypefaceFont(windowsName, bold);
    font.setPointSizeF(points);
    return font;
}

QFont TypefaceFontPixels(std::string_view windowsName, int pixels, bool bold) {
    QFont font = TypefaceFont(windowsName, bold);
    font.setPixelSize(pixels);
    return font;
}

}  // namespace tenlio
