// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt fonts of the Windows Japanese typefaces the program names, as resolved in typeface.h.
#pragma once

#include <QFont>
#include <string_view>

namespace tenlio {

// The font of the face standing for `windowsName`, with no size set.
QFont TypefaceFont(std::string_view windowsName, bool bold = false);
// The same at a size in points, or in pixels.
QFont TypefaceFontPoints(std::string_view windowsName, double points, bool bold = false);
QFont TypefaceFontPixels(std::string_view windowsName, int pixels, bool bold = false);

}  // namespace tenlio
