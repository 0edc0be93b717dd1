// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options dialog. It is created once at start-up, stays hidden except when the control panel
// shows it modally, and owns the options model that every other part reads. Its controls show
// the model and every change of theirs edits it at once; the board takes the options at OK.
// The model works from the start; the six pages' controls are made when the dialog is first
// shown or a control is first asked for, since most runs never open it.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "settings/option_info.h"
#include "settings/options_target.h"
#include "settings/options_view.h"
#include "support/dialogs/pickers.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tenlio {

class ColourButton;
class Vk_Degit;

// The pickers the dialog calls, the support library's by default; tests give their own.
struct OptionPickers {
    std::function<int32_t(QWidget* owner, int32_t& colour, CustomColourTable& custom)> ChooseColor = Kest3ChooseColor;
    std::function<std::string(QWidget* owner, int32_t flags, const std::string& filter, const std::string& text,
                              const std::string& title)>
        FileDlg = Kest3FileDlg;
    std::function<std::string(QWidget* owner, const std::string& prompt)> FolderDlg = Kest3FolderDlg;
    std::function<void(const std::string& folder)> OpenFolder = tenlio::OpenFolder;
};

class frmOption : public QDialog {
    Q_OBJECT
public:
    // The dialog's start: fills the lists, selects their first entries and dates Label10 today.
    // The pages are built later (HasControls).
    explicit frmOption(QWidget* parent = nullptr);
    ~frmOption() override;

    OptionInfo& Options() { return options_; }
    const OptionInfo& Options() const { return options_; }
    // The same options as the operation core reads them.
    const OptionsView& View() const { return view_; }

    // The entries of a list as the dialog's start filled them.
    const std::vector<std::string>& ListItems(OptionList list) const { return lists_.at(list); }

    // What SetProp and SetOptionInfo apply the options to, and the ticket plug-in loader.
    void SetTarget(OptionsTarget* target) { target_ = target; }
    void SetPluginLoader(std::function<void(const std::string&)> setPlgin) { setPlgin_ = std::move(setPlgin); }
    void SetPickers(OptionPickers pickers) { pickers_ = std::move(pickers); }
    // The colour picker's custom colours, which the settings file keeps; the dialog's own table
    // until one is given.
    void SetCustColors(CustomColourTable* table) { custColors_ = table ? table : &ownCustColors_; }

    // Fills Combo2 with its twelve entries and selects entry 0.
    void AddComboItem();
    // Applies the options to the target (options_target.h); nothing without one.
    void SetProp();
    // The options as the settings file keeps them.
    OptionInfo GetOptionInfo() const { return options_; }
    // Takes stored options field by field in the dialog's order, as the controls take values
    // (option_rules.h), and shows them. A check box or list that cannot take its value fails
    // with 380 there; the fields before it stay set, the later ones keep their values.
    std::optional<Failure> SetOptionInfo(const OptionInfo& stored);

    // Changes the model other than through the controls and says so (OptionsChanged), upon
    // which the controls show it.
    void EditOptions(const std::function<void(OptionInfo&)>& edit);

    // Shows the model in the controls: values, the enabling rules, the preview digit and the
    // paths' tooltips. Runs on OptionsChanged. Before the controls are made there is nothing to
    // show: they show the model when they are.
    void ShowOptions();

    // A control by its layout name ("Text2(0)", "Frame10"), nullptr when there is none. The first
    // call makes the controls.
    template <typename W = QWidget>
    W* Control(const QString& name) {
        MakeControls();
        return findChild<W*>(name);
    }
    // Whether the pages' controls are made: after the first show or the first Control call.
    bool HasControls() const { return controlsMade_; }
    // Builds the six pages, binds them to the model, shows it and signals ControlsMade; only the
    // first call does anything.
    void MakeControls();

    // Today as Label10 shows it: "yyyy/mm/dd".
    static std::string TodayText();

signals:
    // The pages' controls exist and show the model; those who add to the pages bind them now.
    void ControlsMade();
    // The model was changed through EditOptions.
    void OptionsChanged();

protected:
    // Escape and the window's close request do nothing: OK is the only way out.
    void reject() override {}
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;

private:
    struct TextBinding {
        QLineEdit* Box;
        std::string* Field;
    };
    struct CheckBinding {
        QCheckBox* Box;
        int16_t* Field;
    };
    struct ColourBinding {
        ColourButton* Button;
        int32_t* Field;
    };
    struct ListBinding {
        QComboBox* List;
        OptionList Which;
    };
    struct OptionBinding {
        QRadioButton* Button;
        OptionGroup Group;
        int Index;
    };

    void BuildControls();
    void FillLists();
    void BindTexts();
    void BindChecks();
    void BindColours();
    void BindLists();
    void BindOptions();
    void BindPages();
    void BindPickers();
    void ShowPage(const char* frame, int count, int index);

    void Command4_Click();
    void PickColour(int32_t& colour);
    void PickFolder(std::string& folder);
    void PickFile(std::string& path, const std::string& filter, const char* title);

    OptionInfo options_;
    OptionsViewAdapter view_{options_};
    std::map<OptionList, std::vector<std::string>> lists_;
    OptionsTarget* target_ = nullptr;
    std::function<void(const std::string&)> setPlgin_;
    OptionPickers pickers_;
    CustomColourTable ownCustColors_{};
    CustomColourTable* custColors_ = &ownCustColors_;

    std::vector<TextBinding> texts_;
    std::vector<CheckBinding> checks_;
    std::vector<ColourBinding> colours_;
    std::vector<ListBinding> combos_;
    std::vector<OptionBinding> optionButtons_;
    std::map<QWidget*, QButtonGroup*> groups_;  // by container
    bool controlsMade_ = false;
    QLabel* Label10_ = nullptr;
    Vk_Degit* Vk_Degit1_ = nullptr;
};

}  // namespace tenlio
