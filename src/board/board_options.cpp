#include "board/board_options.h"

#include "board/backlight.h"
#include "board/form1.h"
#include "board/mdl_q58_000.h"

namespace tenlio {

void BoardOptions::SetSeiriNumVisible(bool visible) { board_.SetSeiriNumVisible(visible); }
void BoardOptions::SeirikenNumSet(int16_t mode, int16_t pad) { tenlio::SeirikenNumSet(board_, mode, pad); }
void BoardOptions::SetSeiriNumColor(int32_t color) { board_.SetSeiriNumColor(color); }

void BoardOptions::SetFareCellColors(int32_t back, int32_t unlit, int32_t lit) {
    board_.SetFareCellColors(uint32_t(back), uint32_t(unlit), uint32_t(lit));
}

void BoardOptions::SetClockCellColors(int32_t back, int32_t unlit, int32_t lit) {
    board_.SetClockCellColors(uint32_t(back), uint32_t(unlit), uint32_t(lit));
}

void BoardOptions::SetChimeiBackColor(int32_t color) { board_.SetChimeiBackColor(uint32_t(color)); }
void BoardOptions::SetChimeiForeColor(int32_t color) { board_.SetChimeiForeColor(uint32_t(color)); }
void BoardOptions::SetChimeiFontMode(int16_t mode) { board_.SetChimeiFontMode(mode); }
void BoardOptions::SetChimeiFontBold(bool bold) { board_.SetChimeiFontBold(bold); }
void BoardOptions::SetTsugiwaMode(int16_t mode) { board_.SetTsugiwaMode(mode); }
void BoardOptions::SetTsugiwaColor(int32_t color) { board_.SetTsugiwaColor(uint32_t(color)); }
void BoardOptions::SetTsugiwaFontMode(int16_t mode) { board_.SetTsugiwaFontMode(mode); }
void BoardOptions::SetTsugiwaBold(bool bold) { board_.SetTsugiwaBold(bold); }

int16_t BoardOptions::BacklightState() const {
    return board_.Panel() ? board_.Panel()->BacklightState() : int16_t{kBacklightOff};
}

void BoardOptions::Option4_Click(int16_t index) { tenlio::Option4_Click(board_, index); }

void BoardOptions::ApplyDegitSettings(const DegitSetTable& table, const DegitInfo& colours) {
    board_.SetFareCellSettings(table);
    SetFareCellColors(colours.Command8[0], colours.Command8[1], colours.Command8[2]);
    SetClockCellColors(colours.Command8[0], colours.Command8[1], colours.Command8[2]);
}

void BoardOptions::ApplyChimeiSettings(const ChimeiInfo& chimei) {
    SetChimeiBackColor(chimei.Command9[0]);
    SetChimeiForeColor(chimei.Command9[1]);
    SetTsugiwaMode(chimei.Combo6);
    SetTsugiwaColor(chimei.Command9[2]);
    SetTsugiwaBold(chimei.Check5 != 0);
    SetTsugiwaFontMode(chimei.Combo5);
}

}  // namespace tenlio
