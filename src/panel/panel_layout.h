// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the control panel's controls stand, in twips as the panel was designed (15 twips a pixel).
#pragma once

#include <span>

#include "support/twips.h"

namespace tenlio {

// The inner area is 5295 x 2595 twips; the window's outer width is 5385 twips folded and 9000
// open, of which the fixed dialog border takes 90.
constexpr int kPanelInnerHeight = 2595;
constexpr int kPanelFoldedWidth = 5385;
constexpr int kPanelOpenWidth = 9000;
constexpr int kPanelBorderWidth = 90;

// A control's place inside its container, by the control's layout name.
struct PanelPlace {
    const char* Name;
    TwipsRect Rect;
};

// Every control the panel places, the keypad keys CommandButton1(0) to (11) among them.
std::span<const PanelPlace> PanelPlaces();

}  // namespace tenlio
