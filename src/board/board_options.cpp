#include "board/board_options.h"

#include "board/backlight.h"
#include "board/form1.h"
#include "board/mdl_q58_000.h"
#include "components/chimei_ctl.h"
#include "components/vk_degit.h"

namespace tenlio {
namespace {

void SetColors(Vk_Degit& cell, int32_t back, int32_t unlit, int32_t lit) {
    cell.SetBackColor(uint32_t(back));
    cell.SetBaseForeColor(uint32_t(unlit));
    cell.SetDegitForeColor(uint32_t(lit));
}

}  // namespace

void BoardOptions::SetSeiriNumVisible(bool visible) { board_.SetSeiriNumVisible(visible); }
void BoardOptions::SeirikenNumSet(int16_t mode, int16_t pad) { tenlio::SeirikenNumSet(board_, mode, pad); }
void BoardOptions::SetSeiriNumColor(int32_t color) { board_.SetSeiriNumColor(color); }

void BoardOptions::SetFareCellColors(int32_t back, int32_t unlit, int32_t lit) {
    for (int i = 1; i <= kFareCells; ++i) SetColors(board_.Degit(i), back, unlit, lit);
}

void BoardOptions::SetClockCellColors(int32_t back, int32_t unlit, int32_t lit) {
    for (int i = 0; i < 2; ++i) SetColors(board_.TimeDegit(i), back, unlit, lit);
}

void BoardOptions::SetChimeiBackColor(int32_t color) { board_.ChimeiCtl().SetBackColor(uint32_t(color)); }
void BoardOptions::SetChimeiForeColor(int32_t color) { board_.ChimeiCtl().SetForeColor(uint32_t(color)); }
void BoardOptions::SetChimeiFontMode(int16_t mode) { board_.ChimeiCtl().SetFontMode(mode); }
void BoardOptions::SetChimeiFontBold(bool bold) { board_.ChimeiCtl().SetFontBold(bold); }
void BoardOptions::SetTsugiwaMode(int16_t mode) { board_.ChimeiCtl().SetTsugiwaMode(mode); }
void BoardOptions::SetTsugiwaColor(int32_t color) { board_.ChimeiCtl().SetTsugiwaColor(uint32_t(color)); }
void BoardOptions::SetTsugiwaFontMode(int16_t mode) { board_.ChimeiCtl().SetTsugiwaFontMode(mode); }
void BoardOptions::SetTsugiwaBold(bool bold) { board_.ChimeiCtl().SetTsugiwaBold(bold); }

int16_t BoardOptions::BacklightState() const {
    return board_.Panel() ? board_.Panel()->BacklightState() : int16_t{kBacklightOff};
}

void BoardOptions::Option4_Click(int16_t index) { tenlio::Option4_Click(board_, index); }

}  // namespace tenlio
