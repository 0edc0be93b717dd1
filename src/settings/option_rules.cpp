// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/option_rules.h"

#include <algorithm>
#include <initializer_list>

namespace tenlio {
namespace {

// Works out which controls depend on other options, and copies stored options into the live ones.
// DependantStates runs a table of rules, each pairing a control name with a test on the options,
// and changes nothing. LoadStoredOptions changes the options it is given, one field after another,
// and stops at the first value that is refused.
struct Rule {
    const char* Name;
    bool Hides;  // hidden while disabled
    bool (*On)(const OptionInfo&);
};

// The box number is a template argument so that each instance is a plain function that fits
// Rule::On.
template <int Box>
bool Check3On(const OptionInfo& o) {
    return o.Degit.Check3[Box] != 0;
}
bool LabelsOn(const OptionInfo& o) { return o.Panel.Check1 != 0; }
bool PerStatePictures(const OptionInfo& o) { return o.Panel.Option3[0] == kCleared; }
bool PreviewOn(const OptionInfo& o) { return o.Seiriken.chkUseSeiriPrev != 0; }

// A control that follows the same option as another needs its own row, as Combo4(3) and Combo4(4)
// do for box 3.
constexpr Rule kRules[] = {
    {"Frame3", false, LabelsOn},           {"Combo4(0)", false, Check3On<0>},     {"Check3(4)", false, Check3On<0>},
    {"Combo4(1)", false, Check3On<1>},     {"Combo4(2)", false, Check3On<2>},     {"Combo4(3)", false, Check3On<3>},
    {"Combo4(4)", false, Check3On<3>},     {"Frame6(0)", true, PerStatePictures}, {"Frame6(1)", true, PerStatePictures},
    {"Frame6(2)", true, PerStatePictures}, {"Frame10", true, PreviewOn},          {"Frame7", true, PreviewOn},
};

}  // namespace

// With Check1 at 0, Frame3 comes out disabled but visible; with the preview off, Frame10 comes out
// disabled and hidden. Results keep the order of kRules.
std::vector<DependantState> DependantStates(const OptionInfo& options) {
    std::vector<DependantState> states;
    for (const Rule& rule : kRules) {
        const bool on = rule.On(options);
        states.push_back({rule.Name, on, on || !rule.Hides});
    }
    return states;
}

// Fields taken before a failure are not rolled back. Check boxes and lists can refuse a value, so
// each is tested; colours and texts are simply assigned.
std::optional<Failure> LoadStoredOptions(OptionInfo& o, const OptionInfo& s, const StoredOptionHooks& hooks) {
    const auto list = [&](OptionList which) { return o.SetListIndex(which, s.ListIndex(which)); };
    const auto options = [&](OptionGroup group, std::initializer_list<int> order) {
        for (int index : order)
            o.SetOptionValue(group, index, s.OptionValue(group, index));
    };
    // Both ends are included, so sounds(7, 7) takes one text.
    const auto sounds = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            o.Sound.txtSelectSound[i] = s.Sound.txtSelectSound[i];
    };

    o.Folder = s.Folder;

    if (auto failure = OptionInfo::SetCheck(o.Panel.Check1, s.Panel.Check1)) return failure;
    std::copy(std::begin(s.Panel.Command5), std::end(s.Panel.Command5), o.Panel.Command5);
    if (auto failure = list(OptionList::Combo2)) return failure;
    if (auto failure = OptionInfo::SetCheck(o.Panel.Check2, s.Panel.Check2)) return failure;
    // The order is that of the rows in kPanel: the two main choices, then the built-in and user
    // buttons for OFF, ON1 and ON2.
    options(OptionGroup::Option3, {0, 1, 7, 6, 3, 2, 4, 5});
    std::copy(std::begin(s.Panel.txtSelectPanel), std::end(s.Panel.txtSelectPanel), o.Panel.txtSelectPanel);
    // Runs once the panel fields are complete, so a failure further down comes after the pictures
    // were already shown.
    if (hooks.PanelPicturesSet) hooks.PanelPicturesSet();

    std::copy(std::begin(s.Degit.Command8), std::end(s.Degit.Command8), o.Degit.Command8);
    if (auto failure = OptionInfo::SetCheck(o.Degit.Check3[0], s.Degit.Check3[0])) return failure;
    if (auto failure = list(OptionList::Combo4_0)) return failure;
    if (auto failure = OptionInfo::SetCheck(o.Degit.Check3[4], s.Degit.Check3[4])) return failure;
    if (auto failure = OptionInfo::SetCheck(o.Degit.Check3[1], s.Degit.Check3[1])) return failure;
    if (auto failure = list(OptionList::Combo4_1)) return failure;
    if (auto failure = OptionInfo::SetCheck(o.Degit.Check3[2], s.Degit.Check3[2])) return failure;
    if (auto failure = list(OptionList::Combo4_2)) return failure;
    if (auto failure = OptionInfo::SetCheck(o.Degit.Check3[3], s.Degit.Check3[3])) return failure;
    // The column list comes before the cell list, as in the layout.
    if (auto failure = list(OptionList::Combo4_4)) return failure;
    if (auto failure = list(OptionList::Combo4_3)) return failure;

    o.Chimei.Command9[0] = s.Chimei.Command9[0];
    o.Chimei.Command9[1] = s.Chimei.Command9[1];
    if (auto failure = list(OptionList::Combo3)) return failure;
    if (auto failure = OptionInfo::SetCheck(o.Chimei.Check4, s.Chimei.Check4)) return failure;
    if (auto failure = list(OptionList::Combo6)) return failure;
    o.Chimei.Command9[2] = s.Chimei.Command9[2];
    if (auto failure = list(OptionList::Combo5)) return failure;
    if (auto failure = OptionInfo::SetCheck(o.Chimei.Check5, s.Chimei.Check5)) return failure;

    // The sounds follow the page's order and not their numbers: the page itself, the stepping
    // sub-page, then the announcement one. Index 2 is not copied.
    sounds(0, 1);
    options(OptionGroup::Option6, {0, 1});
    options(OptionGroup::Option2, {0, 1});
    sounds(7, 7);
    if (auto failure = list(OptionList::Combo1)) return failure;
    sounds(8, 10);
    options(OptionGroup::Option7, {0, 1});
    options(OptionGroup::Option2, {2, 3});
    sounds(3, 6);

    if (auto failure = OptionInfo::SetCheck(o.Seiriken.chkUseSeiriPrev, s.Seiriken.chkUseSeiriPrev)) return failure;
    o.Seiriken.txtSeiriPlgDir = s.Seiriken.txtSeiriPlgDir;
    options(OptionGroup::Option4, {0, 1, 2});
    // An empty fixed date is none chosen yet: the date the options hold (today, at the start) stays.
    if (!s.Seiriken.Label10.empty()) o.Seiriken.Label10 = s.Seiriken.Label10;
    // Reached only when no value was refused. The hook gets the path just copied into the options,
    // and an empty hook is skipped.
    if (hooks.SetPlgin) hooks.SetPlgin(o.Seiriken.txtSeiriPlgDir);
    return std::nullopt;
}

}  // namespace tenlio
