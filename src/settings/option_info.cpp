#include "settings/option_info.h"

#include <initializer_list>

namespace tenlio {
namespace {

// Selects `index` among the buttons of its frame and clears the others.
template <size_t N>
void SelectInGroup(int16_t (&buttons)[N], std::initializer_list<int> frame, int index) {
    bool inFrame = false;
    for (int member : frame)
        inFrame = inFrame || member == index;
    if (!inFrame) return;
    for (int member : frame)
        buttons[member] = member == index ? kSelected : kCleared;
}

template <size_t N>
void SelectInFrames(int16_t (&buttons)[N], std::initializer_list<std::initializer_list<int>> frames, int index) {
    for (auto frame : frames)
        SelectInGroup(buttons, frame, index);
}

}  // namespace

void OptionInfo::SelectOption3(int index) { SelectInFrames(Panel.Option3, {{0, 1}, {7, 6}, {3, 2}, {4, 5}}, index); }
void OptionInfo::SelectOption2(int index) { SelectInFrames(Sound.Option2, {{0, 1}, {2, 3}}, index); }
void OptionInfo::SelectOption6(int index) { SelectInFrames(Sound.Option6, {{0, 1}}, index); }
void OptionInfo::SelectOption7(int index) { SelectInFrames(Sound.Option7, {{0, 1}}, index); }
void OptionInfo::SelectOption4(int index) { SelectInFrames(Seiriken.Option4, {{0, 1, 2}}, index); }

namespace {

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
    if (index < kNoSelection || index >= ListCount(list)) return MakeFailure(kErrInvalidProperty);
    ListField(*this, list) = static_cast<int16_t>(index);
    return std::nullopt;
}

int16_t OptionInfo::ListIndex(OptionList list) const { return ListField(*this, list); }

}  // namespace tenlio
