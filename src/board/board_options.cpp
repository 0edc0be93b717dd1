// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/board_options.h"

#include "board/backlight.h"
#include "board/form1.h"
#include "board/seiriken_num.h"
#include "components/chimei_ctl.h"

namespace tenlio {

// The stop-name line is taken from the board once and kept by reference, so the board must outlive
// this object. The panel may be null.
BoardOptions::BoardOptions(Form1& board, const PanelWindowPort* panel)
    : board_(board), line_(board.ChimeiCtl()), panel_(panel) {}

void BoardOptions::SetSeiriNumVisible(bool visible) { board_.SetSeiriNumVisible(visible); }
// The numbers are worked out from mode and pad first; the board receives only the finished set.
void BoardOptions::SeirikenNumSet(int16_t mode, int16_t pad) { board_.SetSeiriNumbers(SeirikenNumbers(mode, pad)); }
void BoardOptions::SetSeiriNumColor(int32_t color) { board_.SetSeiriNumColor(color); }

void BoardOptions::SetFareCellColors(int32_t back, int32_t unlit, int32_t lit) {
    // The settings hold colours as signed 32-bit numbers. The cast keeps the bits, so -2147483633
    // arrives as 0x8000000F.
    board_.SetFareCellColors(uint32_t(back), uint32_t(unlit), uint32_t(lit));
}

void BoardOptions::SetClockCellColors(int32_t back, int32_t unlit, int32_t lit) {
    board_.SetClockCellColors(uint32_t(back), uint32_t(unlit), uint32_t(lit));
}

void BoardOptions::SetChimeiBackColor(int32_t color) { line_.SetBackColor(uint32_t(color)); }
void BoardOptions::SetChimeiForeColor(int32_t color) { line_.SetForeColor(uint32_t(color)); }
void BoardOptions::SetChimeiFontMode(int16_t mode) { line_.SetFontMode(mode); }
void BoardOptions::SetChimeiFontBold(bool bold) { line_.SetFontBold(bold); }
void BoardOptions::SetTsugiwaMode(int16_t mode) { line_.SetTsugiwaMode(mode); }
void BoardOptions::SetTsugiwaColor(int32_t color) { line_.SetTsugiwaColor(uint32_t(color)); }
void BoardOptions::SetTsugiwaFontMode(int16_t mode) { line_.SetTsugiwaFontMode(mode); }
void BoardOptions::SetTsugiwaBold(bool bold) { line_.SetTsugiwaBold(bold); }

// Without a panel the backlight counts as off.
int16_t BoardOptions::BacklightState() const { return panel_ ? panel_->BacklightState() : int16_t{kBacklightOff}; }

void BoardOptions::Backlight(int16_t state) { board_.Backlight(state); }

// Fare cells and clock cells share one set of colours: Command8 holds background, unlit and lit,
// in that order.
void BoardOptions::ApplyDegitSettings(const DegitSetTable& table, const DegitInfo& colours) {
    board_.SetFareCellSettings(table);
    SetFareCellColors(colours.Command8[0], colours.Command8[1], colours.Command8[2]);
    SetClockCellColors(colours.Command8[0], colours.Command8[1], colours.Command8[2]);
}

// Command9 holds the line's background, its text colour and the Tsugiwa colour, in that order. The
// line's own font mode and weight are not set here; they have their own setters.
void BoardOptions::ApplyChimeiSettings(const ChimeiInfo& chimei) {
    SetChimeiBackColor(chimei.Command9[0]);
    SetChimeiForeColor(chimei.Command9[1]);
    SetTsugiwaMode(chimei.Combo6);
    SetTsugiwaColor(chimei.Command9[2]);
    // The stored number as the line's Boolean takes it: any nonzero value is bold. SetProp,
    // which follows, reads the value as a check box (only 1 is ticked) and so has the last word.
    SetTsugiwaBold(chimei.Check5 != 0);
    SetTsugiwaFontMode(chimei.Combo5);
}

}  // namespace tenlio
