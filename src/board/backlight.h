// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The backlight switch's choice of panel picture and its failure message. No windows here.
#pragma once

#include <string>

#include "settings/option_info.h"

namespace tenlio {

enum Backlight : int { kBacklightOff = 0, kBacklightOn1 = 1, kBacklightOn2 = 2 };

struct PanelChoice {
    int BuiltIn = -1;      // the imgRes picture to show, or -1 for the user file
    std::string UserFile;  // txtSelectPanel(state) when BuiltIn is -1
};

// The picture for a backlight state (0 to 2): the user file when the panels are set per state and
// that state's "ユーザーパネル" is selected, else the built-in picture of the state.
PanelChoice ChoosePanel(const PanelInfo& panel, int state);

// The message box text of a failed backlight switch: "エラーです。", two line breaks, the code and
// the detail text the code has, or `detail` when it is given.
std::string BacklightFailureText(int code, const std::string& detail = {});

}  // namespace tenlio
