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
    target.SetTsugiwaBold(chimei.Check5 == 1);

    target.Option4_Click(BacklightPicture(target));
}

}  // namespace tenlio
