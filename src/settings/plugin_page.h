// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Page 5 of the options dialog, "整理券プレビュー": loading a ticket plug-in (SetPlgin) into the
// page's property list and remarks and into the control panel's preview and company list, the
// plug-in and clear buttons and the date button. The dialog itself binds the preview switch, the
// plug-in's path and the date modes to the options model.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "settings/plugin_panel_port.h"
#include "support/dialogs/call_dlg111.h"

class QWidget;

namespace tenlio {

class frmOption;

// What SetPlgin fills; a missing one is passed over.
struct PluginTargets {
    QWidget* List1 = nullptr;            // the property list (a QListWidget)
    QWidget* txtPlginComment = nullptr;  // the remarks
    PluginPanelPort* Panel = nullptr;    // the control panel's preview and company list
};

// 0 when the plug-in could not be loaded; then nothing has changed.
int32_t SetPlgin(const std::string& path, const PluginTargets& targets);

// The choosers the page's buttons open: the support library's, unless a test gives its own.
struct PluginPageChoosers {
    // Kest3FileDlg's arguments after the owner: flags, filter pairs, start text, title.
    std::function<std::string(QWidget* owner, int32_t flags, const std::string& filter, const std::string& text,
                              const std::string& title)>
        File;
    std::function<int32_t(QWidget* owner, DateRecord& date)> Date = Call_dlg111;
};

// The page's handlers. It lives as long as the dialog, which owns it; `panel` (which may be
// missing) outlives it. The buttons are bound once the dialog has made its controls.
class PluginPage : public QObject {
    Q_OBJECT
public:
    PluginPage(frmOption& dialog, PluginPanelPort* panel, PluginPageChoosers choosers = {});

    // SetPlgin into the page's list and remarks and the panel's preview and company list.
    int32_t SetPlgin(const std::string& path);

    void Command1_Click();   // choose a plug-in
    void Command11_Click();  // clear the plug-in
    void Command7_Click();   // choose the fixed date

    // The plug-in dialog's filter and title, and the message of a plug-in that does not load.
    static const std::string kFilter;
    static const char* const kTitle;
    static const char* const kLoadErrorTitle;
    static const char* const kLoadErrorText;

private:
    void BindPage();
    PluginTargets Targets() const;

    frmOption& dialog_;
    PluginPanelPort* panel_;
    PluginPageChoosers choosers_;
    std::string unshownPlugin_;  // loaded while the page had no controls
};

}  // namespace tenlio
