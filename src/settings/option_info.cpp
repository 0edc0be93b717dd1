// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/option_info.h"

#include <span>
#include <type_traits>

namespace tenlio {
namespace {

// A button array and, for each of its buttons, the frame it stands in: the buttons of one frame
// form a group.
template <typename Value>
struct Group {
    Value* Values;  // int16_t, or const int16_t for reading
    std::span<const int> FrameOf;
};

// In these tables the position is the button's index and the number its frame. Frame numbers are
// only compared for equality, so each table needs one entry per button but its numbering is free.
constexpr int kFramesOption2[] = {0, 0, 1, 1};
constexpr int kFramesOption3[] = {0, 0, 2, 2, 3, 3, 1, 1};  // 0, 1 | 7, 6 OFF | 3, 2 ON1 | 4, 5 ON2
constexpr int kFramesOption4[] = {0, 0, 0};
constexpr int kFramesPair[] = {0, 0};

// A template so that one switch serves both setters and const readers: a const OptionInfo makes
// the element type const int16_t, and every branch returns the same G, as the deduced return type
// requires.
template <typename Info>
auto Buttons(Info& info, OptionGroup group) {
    using G = Group<std::remove_reference_t<decltype(info.Sound.Option7[0])>>;
    switch (group) {
        case OptionGroup::Option2: return G{info.Sound.Option2, kFramesOption2};
        case OptionGroup::Option3: return G{info.Panel.Option3, kFramesOption3};
        case OptionGroup::Option4: return G{info.Seiriken.Option4, kFramesOption4};
        case OptionGroup::Option6: return G{info.Sound.Option6, kFramesPair};
        case OptionGroup::Option7: break;
    }
    return G{info.Sound.Option7, kFramesPair};
}

}  // namespace

// Walks the whole array but writes only to buttons sharing the frame of `index`, which must lie
// inside the array. Selecting Option3[7] (frame 1) stores -1 there and 0 in Option3[6]; the other
// six keep their values.
void OptionInfo::Select(OptionGroup group, int index) {
    const auto buttons = Buttons(*this, group);
    for (size_t member = 0; member < buttons.FrameOf.size(); ++member)
        if (buttons.FrameOf[member] == buttons.FrameOf[index])
            buttons.Values[member] = static_cast<int>(member) == index ? kSelected : kCleared;
}

// Any non-zero value is stored as -1, so 5 and -1 have the same effect.
void OptionInfo::SetOptionValue(OptionGroup group, int index, int value) {
    if (value != kCleared)
        Select(group, index);
    else
        Buttons(*this, group).Values[index] = kCleared;
}

int16_t OptionInfo::OptionValue(OptionGroup group, int index) const { return Buttons(*this, group).Values[index]; }

// The range is tested before the write, so a refused value leaves `box` untouched.
std::optional<Failure> OptionInfo::SetCheck(int16_t& box, int value) {
    if (value < 0 || value > 2) return MakeFailure(kErrInvalidProperty);
    box = static_cast<int16_t>(value);
    return std::nullopt;
}

namespace {

// Returns a reference to the field itself, const when `info` is, so SetListIndex and ListIndex
// share one mapping.
template <typename Info>
auto& ListField(Info& info, OptionList list) {
    switch (list) {
        case OptionList::Combo1: return info.Sound.Combo1;
        case OptionList::Combo2: return info.Panel.Combo2;
        case OptionList::Combo3: return info.Chimei.Combo3;
        case OptionList::Combo4_0: return info.Degit.Combo4[0];
        case OptionList::Combo4_1: return info.Degit.Combo4[1];
        case OptionList::Combo4_2: return info.Degit.Combo4[2];
        case OptionList::Combo4_3: return info.Degit.Combo4[3];
        case OptionList::Combo4_4: return info.Degit.Combo4[4];
        case OptionList::Combo5: return info.Chimei.Combo5;
        case OptionList::Combo6: break;
    }
    return info.Chimei.Combo6;
}

}  // namespace

std::optional<Failure> OptionInfo::SetListIndex(OptionList list, int index) {
    // The count itself is already out of range: a list of 12 takes -1 to 11.
    if (index < kNoSelection || index >= ListCount(list)) return MakeFailure(kErrInvalidProperty);
    ListField(*this, list) = static_cast<int16_t>(index);
    return std::nullopt;
}

int16_t OptionInfo::ListIndex(OptionList list) const { return ListField(*this, list); }

}  // namespace tenlio
