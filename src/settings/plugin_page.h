// Page 5 of the options dialog, "整理券プレビュー": loading a ticket plug-in (SetPlgin) into the
// page's property list and remarks and into the control panel's preview and company list, the
// plug-in and clear buttons, the preview switch and the ticket date settings.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "settings/option_info.h"
#include "support/dialogs/call_dlg111.h"

class QComboBox;
class QWidget;

namespace tenlio {

// What SetPlgin fills; a missing control is passed over.
struct PluginTargets {
    QWidget* List1 = nullptr;            // the property list (a QListWidget)
    QWidget* txtPlginComment = nullptr;  // the remarks
    QWidget* picSeirikenPrev = nullptr;  // the control panel's preview, sized to the ticket
    QComboBox* Combo1 = nullptr;         // the control panel's company list
};

// 0 when the plug-in could not be loaded; then nothing has changed.
int32_t SetPlgin(const std::string& path, const PluginTargets& targets);

// The choosers the page's buttons open; tests give their own.
struct PluginPageChoosers {
    // The plug-in file: owner, title; empty when cancelled.
    std::function<std::string(QWidget* owner, const std::string& title)> File;
    std::function<int32_t(QWidget* owner, DateRecord& date)> Date = Call_dlg111;
};

// The page's handlers on the options model. `page` holds the page's controls by their layout
// names; `panel` gives the control panel's preview and company list. After a change of the model
// `showOptions` shows it in the controls.
class PluginPage : public QObject {
    Q_OBJECT
public:
    PluginPage(QWidget& page, OptionInfo& model, PluginTargets panel, PluginPageChoosers choosers,
               std::function<void()> showOptions);

    int32_t SetPlgin(const std::string& path);

    void Command1_Click();   // choose a plug-in
    void Command11_Click();  // clear the plug-in
    void Command7_Click();   // choose the fixed date
    void chkUseSeiriPrev_Click();
    void Option4_Click(int index);

    // The message of a plug-in that does not load.
    static const char* const kLoadErrorTitle;
    static const char* const kLoadErrorText;

private:
    template <typename W = QWidget>
    W* Control(const char* name) const;
    PluginTargets Targets() const;
    void Show();

    QWidget& page_;
    OptionInfo& model_;
    PluginTargets panel_;
    PluginPageChoosers choosers_;
    std::function<void()> showOptions_;
};

}  // namespace tenlio
