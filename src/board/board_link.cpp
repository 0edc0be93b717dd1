/*
 * Passes the control panel's requests on to the board window, one call each, and keeps no state
 * beyond the reference to the board. The backlight request goes to the free function Option4_Click
 * instead of a board method.
 */
#include "board/board_link.h"

#include "board/form1.h"
#include "board/mdl_q58_000.h"

namespace tenlio {

void BoardLink::SetBoardCaption(const std::string& caption) { board_.setWindowTitle(QString::fromStdString(caption)); }
void BoardLink::SetBoardEnabled(bool enabled) { board_.setEnabled(enabled); }
void BoardLink::SetScrollSpeed(int16_t speed) { board_.SetScrollSpeed(speed); }
void BoardLink::SetScrollStartWait(int32_t ms) { board_.SetScrollStartWait(ms); }
void BoardLink::StopClock() { board_.StopClock(); }
void BoardLink::StartClockIfVisible() { board_.StartClockIfVisible(); }
void BoardLink::Backlight(int16_t index) { Option4_Click(board_, index); }

}  // namespace tenlio
