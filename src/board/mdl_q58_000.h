// The board's backlight switch and the numbering of its ticket-number labels.
#pragma once

#include <QFont>
#include <QPixmap>
#include <cstdint>
#include <optional>
#include <string>

#include "support/failure.h"

namespace tenlio {

class Form1;

// The backlight buttons Option4(0..2) of the control panel: 0 OFF, 1 ON1, 2 ON2. Shows the panel
// picture of the state and recolours labels 1 to 60, after a failure too. A failure is shown once
// for a file until another picture has been shown or the file changes.
void Option4_Click(Form1& board, int16_t index);

// Numbers labels 1 to 60 by the mode of Combo2; pad nonzero gives one-digit numbers a leading zero.
void SeirikenNumSet(Form1& board, int16_t mode, int16_t pad);

// A user panel picture, BMP, GIF or JPEG told by its content. A file that is none of these, or
// cannot be decoded, fails with 481; one that cannot be opened with 53 or 75; a read error with 57;
// a picture too large to hold with 7, whose description is the message's detail text.
std::optional<Failure> LoadPanelPicture(const std::string& path, QPixmap& picture);

// The label faces: the number face ("Vk_NumC2" 9.75 pt), the face label 1 takes for a word
// ("ＭＳ Ｐゴシック"), and that of label 0 ("Halvane数字平体" 12.75 pt bold).
QFont SeiriNumberFont();
QFont SeiriWordFont();
QFont SeiriZeroFont();

}  // namespace tenlio
