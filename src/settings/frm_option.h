// The options dialog. It is created once at start-up, stays hidden except when the control panel
// shows it modally, and owns the options model that every other part reads.
#pragma once

#include <QDialog>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/option_info.h"
#include "settings/options_target.h"
#include "settings/options_view.h"

namespace tenlio {

class frmOption : public QDialog {
    Q_OBJECT
public:
    // The dialog's start: fills the lists, selects their first entries and dates Label10 today.
    explicit frmOption(QWidget* parent = nullptr);

    OptionInfo& Options() { return options_; }
    const OptionInfo& Options() const { return options_; }
    // The same options as the operation core reads them.
    const OptionsView& View() const { return view_; }

    // The entries of a list as the dialog's start filled them.
    const std::vector<std::string>& ListItems(OptionList list) const { return lists_.at(list); }

    // What SetProp and SetOptionInfo apply the options to, and the ticket plug-in loader.
    void SetTarget(OptionsTarget* target) { target_ = target; }
    void SetPluginLoader(std::function<void(const std::string&)> setPlgin) { setPlgin_ = std::move(setPlgin); }

    // Fills Combo2 with its twelve entries and selects entry 0.
    void AddComboItem();
    // Applies the options to the target (options_target.h); nothing without one.
    void SetProp();
    // The options as the settings file keeps them.
    OptionInfo GetOptionInfo() const { return options_; }
    // Takes stored options field by field in the dialog's order. A list index its list cannot take
    // fails with 380 there; the fields before it stay set.
    std::optional<Failure> SetOptionInfo(const OptionInfo& stored);

    // Today as Label10 shows it: "yyyy/mm/dd".
    static std::string TodayText();

private:
    OptionInfo options_;
    OptionsViewAdapter view_{options_};
    std::map<OptionList, std::vector<std::string>> lists_;
    OptionsTarget* target_ = nullptr;
    std::function<void(const std::string&)> setPlgin_;
};

}  // namespace tenlio
