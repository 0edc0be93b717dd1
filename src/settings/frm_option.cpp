#include "settings/frm_option.h"

#include <QDate>
#include <algorithm>

#include "settings/option_lists.h"

namespace tenlio {

frmOption::frmOption(QWidget* parent) : QDialog(parent) {
    setObjectName("frmOption");
    for (OptionList list : {OptionList::Combo4_0, OptionList::Combo4_1, OptionList::Combo4_2, OptionList::Combo4_3,
                            OptionList::Combo1, OptionList::Combo4_4}) {
        lists_[list] = ListEntries(list);
        options_.SetListIndex(list, 0);
    }
    AddComboItem();
    for (OptionList list : {OptionList::Combo3, OptionList::Combo5, OptionList::Combo6})
        lists_[list] = ListEntries(list);
    options_.Seiriken.Label10 = TodayText();
}

std::string frmOption::TodayText() { return QDate::currentDate().toString("yyyy/MM/dd").toStdString(); }

void frmOption::AddComboItem() {
    lists_[OptionList::Combo2] = Combo2Entries();
    options_.SetListIndex(OptionList::Combo2, 0);
}

void frmOption::SetProp() {
    if (target_) tenlio::SetProp(options_, *target_);
}

std::optional<Failure> frmOption::SetOptionInfo(const OptionInfo& stored) {
    OptionInfo& o = options_;
    auto list = [&](OptionList which) { return o.SetListIndex(which, stored.ListIndex(which)); };

    o.Folder = stored.Folder;

    const PanelInfo& panel = stored.Panel;
    o.Panel.Check1 = panel.Check1;
    std::copy(std::begin(panel.Command5), std::end(panel.Command5), o.Panel.Command5);
    if (auto failure = list(OptionList::Combo2)) return failure;
    o.Panel.Check2 = panel.Check2;
    std::copy(std::begin(panel.Option3), std::end(panel.Option3), o.Panel.Option3);
    std::copy(std::begin(panel.txtSelectPanel), std::end(panel.txtSelectPanel), o.Panel.txtSelectPanel);
    if (target_) target_->Option4_Click(BacklightPicture(*target_));

    std::copy(std::begin(stored.Degit.Command8), std::end(stored.Degit.Command8), o.Degit.Command8);
    o.Degit.Check3[0] = stored.Degit.Check3[0];
    if (auto failure = list(OptionList::Combo4_0)) return failure;
    o.Degit.Check3[4] = stored.Degit.Check3[4];
    o.Degit.Check3[1] = stored.Degit.Check3[1];
    if (auto failure = list(OptionList::Combo4_1)) return failure;
    o.Degit.Check3[2] = stored.Degit.Check3[2];
    if (auto failure = list(OptionList::Combo4_2)) return failure;
    o.Degit.Check3[3] = stored.Degit.Check3[3];
    if (auto failure = list(OptionList::Combo4_4)) return failure;
    if (auto failure = list(OptionList::Combo4_3)) return failure;

    o.Chimei.Command9[0] = stored.Chimei.Command9[0];
    o.Chimei.Command9[1] = stored.Chimei.Command9[1];
    if (auto failure = list(OptionList::Combo3)) return failure;
    o.Chimei.Check4 = stored.Chimei.Check4;
    if (auto failure = list(OptionList::Combo6)) return failure;
    o.Chimei.Command9[2] = stored.Chimei.Command9[2];
    if (auto failure = list(OptionList::Combo5)) return failure;
    o.Chimei.Check5 = stored.Chimei.Check5;

    const SoundInfo& sound = stored.Sound;
    std::copy(std::begin(sound.txtSelectSound), std::end(sound.txtSelectSound), o.Sound.txtSelectSound);
    std::copy(std::begin(sound.Option6), std::end(sound.Option6), o.Sound.Option6);
    std::copy(std::begin(sound.Option2), std::end(sound.Option2), o.Sound.Option2);
    if (auto failure = list(OptionList::Combo1)) return failure;
    std::copy(std::begin(sound.Option7), std::end(sound.Option7), o.Sound.Option7);

    o.Seiriken = stored.Seiriken;
    if (setPlgin_) setPlgin_(o.Seiriken.txtSeiriPlgDir);
    return std::nullopt;
}

}  // namespace tenlio
