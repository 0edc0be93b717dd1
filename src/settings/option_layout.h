// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the options dialog's controls stand and what they are: one table per page, in twips as
// the dialog was designed (15 twips a pixel), each place relative to its container.
#pragma once

#include <span>

#include "support/twips.h"

namespace tenlio {

// The window's inner area. The window was designed 9570 x 5610 twips outside; its fixed dialog
// border takes 90 twips of the width. Its title bar lies outside the inner area here, which keeps
// the full height so that the OK button (bottom edge at 5520) stands clear of the edge.
constexpr int kOptionInnerWidth = 9570 - 90;
constexpr int kOptionInnerHeight = 5610;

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
