// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every option of the options dialog, in the six records the settings file keeps. Each field is
// named after the control that holds it; arrays are indexed by the control's index, so
// Option3[7] is the control Option3(7). Values follow the controls: a check box is 0 or 1, an
// option button -1 when selected and 0 when not, a list a 0-based index with -1 for none, a
// colour 0x00BBGGRR, a text UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/failure.h"

namespace tenlio {

constexpr int16_t kSelected = -1;     // an option button that is selected
constexpr int16_t kCleared = 0;       // an option button that is not
constexpr int16_t kNoSelection = -1;  // a list with nothing selected

// Record 1: the data folders.
struct FolderInfo {
    std::string Text2[2];  // 0 route data files "*.hy3", 1 broadcast data files
    bool operator==(const FolderInfo&) const = default;
};

// Record 2: ticket-number labels and panel pictures. The settings file keeps the Option3 buttons
// in the order 0, 1, 7, 6, 3, 2, 4, 5.
struct PanelInfo {
    int16_t Check1 = 1;                                    // labels shown
    int32_t Command5[3] = {0xFFFFFF, 0xC0FFC0, 0xC0FFC0};  // label colour for OFF, ON1, ON2
    int16_t Combo2 = 0;                                    // label numbering mode 0..11
    int16_t Check2 = 0;                                    // leading zero for one-digit numbers
    // 0 built-in pictures for every state / 1 chosen per state; then per state built-in / user:
    // OFF 7 / 6, ON1 3 / 2, ON2 4 / 5.
    int16_t Option3[8] = {kSelected, kCleared, kCleared, kSelected, kSelected, kCleared, kCleared, kSelected};
    std::string txtSelectPanel[3];  // user panel pictures for OFF, ON1, ON2
    bool operator==(const PanelInfo&) const = default;
};

// Record 3: fare-cell colours and the information cells. File order: Command8[0..2], Check3[0],
// Combo4[0], Check3[4], Check3[1], Combo4[1], Check3[2], Combo4[2], Check3[3], Combo4[4], Combo4[3].
struct DegitInfo {
    int32_t Command8[3] = {0x808080, 0x969696, 0x72D2F8};  // background, unlit, lit segments
    int16_t Check3[5] = {0, 0, 0, 0, 0};  // show position, ticket number, route, column; 4 count from 0
    int16_t Combo4[5] = {0, 0, 0, 0, 0};  // cells (0 is cell 1) for 0..3; 4 the data column (0 is column 1)
    bool operator==(const DegitInfo&) const = default;
};

// Record 4: the stop-name line and its "次は" prefix. File order: Command9[0], Command9[1],
// Combo3, Check4, Combo6, Command9[2], Combo5, Check5.
struct ChimeiInfo {
    int32_t Command9[3] = {0x808080, 0x00FFFF, 0x00FFFF};  // background, text, prefix colour
    int16_t Combo3 = kNoSelection;                         // stop-name font option
    int16_t Check4 = 0;                                    // stop-name bold
    int16_t Combo6 = kNoSelection;                         // prefix mode
    int16_t Combo5 = kNoSelection;                         // prefix font option
    int16_t Check5 = 0;                                    // prefix bold
    bool operator==(const ChimeiInfo&) const = default;
};

// Record 5: sounds. File order: txtSelectSound[0], [1], Option2[0], Option2[1], Option6[0],
// Option6[1], txtSelectSound[7], Combo1, txtSelectSound[8..10], Option2[2], Option2[3], Option7[0],
// Option7[1], txtSelectSound[3..6].
struct SoundInfo {
    // 0 route setting, 1 reset, 3..6 pre-broadcast (always, flags 1..3), 7..10 step (always,
    // column values 1..3); 2 is not used.
    std::string txtSelectSound[11];
    int16_t Option2[4] = {kSelected, kCleared, kSelected,
                          kCleared};             // step: always / by column; pre-broadcast: always / by flag
    int16_t Option6[2] = {kCleared, kSelected};  // step sound synchronous / asynchronous
    int16_t Combo1 = 0;                          // route-data column of the step sound (0 is column 1)
    int16_t Option7[2] = {kSelected, kCleared};  // pre-broadcast synchronous / asynchronous
    bool operator==(const SoundInfo&) const = default;
};

// Record 6: the numbered-ticket preview. File order: chkUseSeiriPrev, txtSeiriPlgDir, Option4[0..2],
// Label10.
struct SeirikenInfo {
    int16_t chkUseSeiriPrev = 0;
    std::string txtSeiriPlgDir;                            // ticket plug-in file
    int16_t Option4[3] = {kSelected, kCleared, kCleared};  // date: at each print / kept from route setting / fixed
    std::string Label10;  // the fixed date, "yyyy/mm/dd"; the dialog's start sets today
    bool operator==(const SeirikenInfo&) const = default;
};

// The option-button arrays of the options dialog. Each array's frames are its groups.
enum class OptionGroup { Option2, Option3, Option4, Option6, Option7 };

// The lists of the options dialog and how many entries each holds.
enum class OptionList { Combo1, Combo2, Combo3, Combo4_0, Combo4_1, Combo4_2, Combo4_3, Combo4_4, Combo5, Combo6 };
int ListCount(OptionList list);

// The options model: the six records, edited by the dialog's pages and read by every other part
// when it needs an option. Setters follow the controls' rules.
struct OptionInfo {
    FolderInfo Folder;
    PanelInfo Panel;
    DegitInfo Degit;
    ChimeiInfo Chimei;
    SoundInfo Sound;
    SeirikenInfo Seiriken;

    // Selecting an option button clears the others of its frame.
    void Select(OptionGroup group, int index);
    // Sets one button as the control takes a value: anything but 0 selects it (clearing the others
    // of its frame), 0 clears it alone. A frame may so end with none selected.
    void SetOptionValue(OptionGroup group, int index, int value);
    int16_t OptionValue(OptionGroup group, int index) const;

    // A check box takes 0 (off), 1 (on) or 2 (greyed, which counts as not 0 wherever it is read);
    // anything else fails with 380 and changes nothing.
    static std::optional<Failure> SetCheck(int16_t& box, int value);

    // A list takes -1 or an index of one of its entries; anything else fails with 380 and changes
    // nothing.
    std::optional<Failure> SetListIndex(OptionList list, int index);
    int16_t ListIndex(OptionList list) const;

    bool operator==(const OptionInfo&) const = default;
};

}  // namespace tenlio
