// Where the options dialog's controls stand and what they are: one table per page, in twips as
// the dialog was designed (15 twips a pixel), each place relative to its container.
#pragma once

#include <span>

#include "support/twips.h"

namespace tenlio {

// The window's outer size and the part its fixed dialog border takes of the width.
constexpr int kOptionOuterWidth = 9570;
constexpr int kOptionOuterHeight = 5610;
constexpr int kOptionBorderWidth = 90;

enum class ControlKind {
    Frame,         // a frame with a caption (none when empty)
    PageButton,    // a push-button-style option choosing a page or sub-page
    Button,        // a push button
    ColourButton,  // a flat button showing a colour as its face
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    DropDownList,
    ListBox,
    NoteBox,  // a read-only text of several lines with a vertical scroll bar
    Digit,    // the seven-segment preview
};

struct OptionControl {
    const char* Name;  // the layout name, also the widget's objectName
    ControlKind Kind;
    const char* Caption;
    const char* Container;  // nullptr: the window itself
    TwipsRect Rect;
};

// The tables: the parts common to all pages first, then pages 0 to 5. A container comes before
// the controls it holds, and a control later in a table lies in front of one earlier.
constexpr int kOptionTables = 7;
std::span<const OptionControl> OptionPlaces(int table);

}  // namespace tenlio
