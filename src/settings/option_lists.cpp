// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/option_lists.h"

#include <array>

#include "core/fare_cells.h"
#include "core/route_table.h"

namespace tenlio {
namespace {

// Supplies the texts and lengths of the dialog's drop-down lists. Lists with worded entries come
// from fixed tables, and the others are plain numbers counted from 1. ListEntries takes the length
// of a number list from ListCount, so the two cannot disagree.
struct Combo2Entry {
    const char* Prefix;
    int Count;
    const char* Suffix;
};

// Each numbering fills exactly kFareCells cells. With 60 cells, a first entry of 0 or a word
// followed by 1 ends at 59, while a word followed by 2 ends at 60.
constexpr std::array<Combo2Entry, 12> kCombo2{{
    {"1,2,3...", kFareCells, " （既定の表示）"},
    {"0,1,2...", kFareCells - 1, ""},
    {"「なし」、1,2...", kFareCells - 1, ""},
    {"「なし」、2,3...", kFareCells, ""},
    {"「無券」、1,2...", kFareCells - 1, ""},
    {"「無券」、2,3...", kFareCells, ""},
    {"「券なし」、1,2...", kFareCells - 1, ""},
    {"「券なし」、2,3...", kFareCells, ""},
    {"「券無し」、1,2...", kFareCells - 1, ""},
    {"「券無し」、2,3...", kFareCells, ""},
    {"(無地)、1,2...", kFareCells - 1, ""},
    {"(無地)、2,3...", kFareCells, ""},
}};

const std::vector<std::string> kCombo3{"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝",
                                       "漢字は明朝、それ以外はゴシック", "英数字はゴシック、それ以外は明朝"};
const std::vector<std::string> kCombo5{"すべてゴシック体", "「は」だけ明朝体", "すべて明朝体", "「は」だけゴシック体"};
const std::vector<std::string> kCombo6{"「次は」表示なし", "「次は」を表示（「は」が小さい）",
                                       "「次は」を表示（同じ大きさ）"};

// Index i holds the number i + 1, so a stored index is one less than the number shown.
std::vector<std::string> Numbers(int count) {
    std::vector<std::string> entries;
    for (int n = 1; n <= count; ++n)
        entries.push_back(std::to_string(n));
    return entries;
}

}  // namespace

int ListCount(OptionList list) {
    switch (list) {
        case OptionList::Combo2: return static_cast<int>(kCombo2.size());
        case OptionList::Combo3: return static_cast<int>(kCombo3.size());
        case OptionList::Combo5: return static_cast<int>(kCombo5.size());
        case OptionList::Combo6: return static_cast<int>(kCombo6.size());
        case OptionList::Combo1:
        // Combo4_4 chooses a data column, unlike the other Combo4 lists, which choose a cell and
        // fall to the default.
        case OptionList::Combo4_4: return kRouteColumns;
        default: return kFareCells;
    }
}

std::vector<std::string> Combo2Entries() {
    std::vector<std::string> entries;
    for (const auto& e : kCombo2)
        entries.push_back(std::string(e.Prefix) + " " + std::to_string(e.Count) + e.Suffix);
    return entries;
}

// Returns a fresh copy each time, so callers may change it.
std::vector<std::string> ListEntries(OptionList list) {
    switch (list) {
        case OptionList::Combo2: return Combo2Entries();
        case OptionList::Combo3: return kCombo3;
        case OptionList::Combo5: return kCombo5;
        case OptionList::Combo6: return kCombo6;
        default: return Numbers(ListCount(list));
    }
}

}  // namespace tenlio
