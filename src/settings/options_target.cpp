// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/options_target.h"

namespace tenlio {

int16_t BacklightPicture(const OptionsTarget& target) {
    const int16_t backlight = target.BacklightState();
    return backlight == 0 || backlight == 1 ? backlight : int16_t{2};
}

void SetProp(const OptionInfo& options, OptionsTarget& target) {
    const PanelInfo& panel = options.Panel;
    target.SetSeiriNumVisible(panel.Check1 != 0);
    target.SeirikenNumSet(panel.Combo2, panel.Check2);

    const int16_t backlight = target.BacklightState();
    target.SetSeiriNumColor(backlight >= 0 && backlight <= 2 ? panel.Command5[backlight] : 0);

    const int32_t* digit = options.Degit.Command8;
    target.SetFareCellColors(digit[0], digit[1], digit[2]);
    target.SetClockCellColors(digit[0], digit[1], digit[2]);

    const ChimeiInfo& chimei = options.Chimei;
    target.SetChimeiBackColor(chimei.Command9[0]);
    target.SetChimeiForeColor(chimei.Command9[1]);
    target.SetChimeiFontMode(chimei.Combo3);
    target.SetChimeiFontBold(chimei.Check4 == 1);
    target.SetTsugiwaMode(chimei.Combo6);
    target.SetTsugiwaColor(chimei.Command9[2]);
    target.SetTsugiwaFontMode(chimei.Combo5);
    // Here the bold settings are read as the check boxes they are: only a ticked box (1) is
    // bold, a greyed one (2) is not. The settings file's load (BoardOptions::ApplyChimeiSettings)
    // gives the stored number to the line's Boolean TsugiwaBold as it stands, so any nonzero
    // value is bold there; SetProp runs after that load and has the last word.
    target.SetTsugiwaBold(chimei.Check5 == 1);

    target.Backlight(BacklightPicture(target));
}

}  // namespace tenlio
