// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What SetProp applies the options to: the board's labels, cells and stop-name line, and the
// backlight switch of the control panel.
#pragma once

#include <cstdint>

#include "settings/option_info.h"

namespace tenlio {

class OptionsTarget {
public:
    virtual ~OptionsTarget() = default;
    virtual void SetSeiriNumVisible(bool visible) = 0;  // lblSeiriNum(1..60)
    virtual void SeirikenNumSet(int16_t mode, int16_t pad) = 0;
    virtual void SetSeiriNumColor(int32_t color) = 0;
    virtual void SetFareCellColors(int32_t back, int32_t unlit, int32_t lit) = 0;   // Degit(1..60)
    virtual void SetClockCellColors(int32_t back, int32_t unlit, int32_t lit) = 0;  // TimeDegit(0..1)
    // The stop-name line ChimeiCtl, property by property.
    virtual void SetChimeiBackColor(int32_t color) = 0;
    virtual void SetChimeiForeColor(int32_t color) = 0;
    virtual void SetChimeiFontMode(int16_t mode) = 0;
    virtual void SetChimeiFontBold(bool bold) = 0;
    virtual void SetTsugiwaMode(int16_t mode) = 0;
    virtual void SetTsugiwaColor(int32_t color) = 0;
    virtual void SetTsugiwaFontMode(int16_t mode) = 0;
    virtual void SetTsugiwaBold(bool bold) = 0;
    // The control panel's backlight buttons: 0 OFF, 1 ON1, 2 ON2 selected, -1 none.
    virtual int16_t BacklightState() const = 0;
    // The backlight switch the panel's buttons run, for a state 0 to 2.
    virtual void Backlight(int16_t state) = 0;
};

// SetProp: applies every option to the target: the labels, their numbering and colour, the cell
// colours, the stop-name line, then the backlight picture.
void SetProp(const OptionInfo& options, OptionsTarget& target);

// The panel picture for the target's backlight: OFF or ON1 when selected, otherwise ON2.
int16_t BacklightPicture(const OptionsTarget& target);

}  // namespace tenlio
