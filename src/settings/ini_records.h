// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The records of the settings file that belong to no options page: the control panel's state, the
// board's position, the colour picker's custom colours and the fare cells' digit settings.
#pragma once

#include <array>
#include <cstdint>

#include "core/fare_cells.h"
#include "support/custom_colours.h"

namespace tenlio {

// The control panel's saved state (frmCtl GetCtrlDataInfo / SetCtrlDataInfo).
struct CtrlDataInfo {
    int16_t EntryMode = 0;    // the entry panel last sent behind: 0 the lists, 1 the keypad
    int32_t ScrollSpeed = 1;  // HScroll1(0); 1, its start value, is also the least it takes
    int32_t ScrollWait = 0;   // HScroll1(1)
    int16_t LateNight = 0;    // Check2
    int16_t PreviewOpen = 0;  // Check4
    int32_t PanelLeft = 0;    // twips
    int32_t PanelTop = 0;
    bool operator==(const CtrlDataInfo&) const = default;
};

// The board's saved position (Form1 GetFormInfo / SetFormInfo), twips.
struct FormInfo {
    int32_t BoardLeft = 0;
    int32_t BoardTop = 0;
    bool operator==(const FormInfo&) const = default;
};

// One fare cell's digit settings.
struct DegitSetInfo {
    int16_t Shift = 0;
    int16_t ZeroMode = 0;
    int16_t FillZero = 0;
    bool operator==(const DegitSetInfo&) const = default;
};

using DegitSetTable = std::array<DegitSetInfo, kFareCells>;  // fare cells 1 to 60

}  // namespace tenlio
