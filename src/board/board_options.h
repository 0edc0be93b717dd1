// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the options are applied on the board: SetProp's target (the board's labels, cells and
// stop-name line, and the backlight state of the control panel), and what the settings file
// applies to the cells and the line before the options themselves.
#pragma once

#include "settings/ini_records.h"
#include "settings/option_info.h"
#include "settings/options_target.h"

namespace tenlio {

class ChimeiCtl_DX;
class Form1;
class PanelWindowPort;

class BoardOptions : public OptionsTarget {
public:
    // Without a panel the backlight reads OFF, the button the panel selects at start.
    explicit BoardOptions(Form1& board, const PanelWindowPort* panel = nullptr);

    void SetSeiriNumVisible(bool visible) override;
    void SeirikenNumSet(int16_t mode, int16_t pad) override;
    void SetSeiriNumColor(int32_t color) override;
    void SetFareCellColors(int32_t back, int32_t unlit, int32_t lit) override;
    void SetClockCellColors(int32_t back, int32_t unlit, int32_t lit) override;
    void SetChimeiBackColor(int32_t color) override;
    void SetChimeiForeColor(int32_t color) override;
    void SetChimeiFontMode(int16_t mode) override;
    void SetChimeiFontBold(bool bold) override;
    void SetTsugiwaMode(int16_t mode) override;
    void SetTsugiwaColor(int32_t color) override;
    void SetTsugiwaFontMode(int16_t mode) override;
    void SetTsugiwaBold(bool bold) override;
    int16_t BacklightState() const override;
    void Backlight(int16_t state) override;

    // The settings file's load: each fare cell takes its digit settings and is blanked, and the
    // fare and clock cells take the stored colours.
    void ApplyDegitSettings(const DegitSetTable& table, const DegitInfo& colours);
    // The same load: the stop-name line's colours and prefix settings; its font option and bold
    // wait for SetProp.
    void ApplyChimeiSettings(const ChimeiInfo& chimei);

private:
    Form1& board_;
    ChimeiCtl_DX& line_;
    const PanelWindowPort* panel_;
};

}  // namespace tenlio
