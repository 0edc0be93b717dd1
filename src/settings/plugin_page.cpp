// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/plugin_page.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <utility>

#include "settings/frm_option.h"
#include "support/dialogs/pickers.h"
#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {

// The clear button's cross, drawn in the button's text colour.
QIcon CrossIcon(const QColor& color) {
    QPixmap pixmap(10, 10);
    // A new pixmap's contents are undefined, so it is made transparent before the strokes go on.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6));
    // The strokes end 1.5 pixels inside the square, which leaves room for the pen's half width of
    // 0.8.
    painter.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 8.5));
    painter.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 8.5));
    return QIcon(pixmap);
}

}  // namespace

// The NULs are appended as single characters because a string built from a literal ends at the
// first NUL. One NUL ends each part, and one more closes the list.
const std::string PluginPage::kFilter = std::string("整理券プラグイン(*.4SP)") + '\0' + "*.4SP" + '\0' + '\0';
const char* const PluginPage::kTitle = "プラグインの選択";
const char* const PluginPage::kLoadErrorTitle = "プラグインロードエラー";
const char* const PluginPage::kLoadErrorText = "指定したファイルはプラグインでないか、内容が不正です";

int32_t SetPlgin(const std::string& path, const PluginTargets& targets) {
    PluginInfo info{};
    if (path.empty()) return 0;
    // Both early returns come before any target is touched, so a failed load leaves the display as
    // it was.
    if (Kest4_GetPlgInfo(path, info) == 0) return 0;
    Kest4_SetPlgComment(path, targets.txtPlginComment);
    // The cast of a null pointer gives null, so a missing list and a widget of another type are
    // passed over alike.
    if (auto* list = qobject_cast<QListWidget*>(targets.List1)) {
        list->clear();
        for (const std::string& line : PluginPropertyLines(info))
            list->addItem(QString::fromStdString(line));
    }
    if (targets.Panel) {
        targets.Panel->SizePreview(info.Width, info.Height);
        // This adds to the panel's list without emptying it; a caller that replaces a plug-in
        // clears the companies first.
        if (info.CompanyCount >= 1) targets.Panel->AddCompanies(path);
    }
    return 1;
}

PluginPage::PluginPage(frmOption& dialog, PluginPanelPort* panel, PluginPageChoosers choosers)
    : QObject(&dialog), dialog_(dialog), panel_(panel), choosers_(std::move(choosers)) {
    if (!choosers_.File) choosers_.File = Kest3FileDlg;
    // The dialog may already have its controls when the page is made. The buttons are then bound
    // at once instead of at the signal.
    if (dialog_.HasControls())
        BindPage();
    else
        connect(&dialog_, &frmOption::ControlsMade, this, &PluginPage::BindPage);
}

void PluginPage::BindPage() {
    if (auto* button = dialog_.Control<QPushButton>("Command1"))
        connect(button, &QPushButton::clicked, this, &PluginPage::Command1_Click);
    if (auto* button = dialog_.Control<QPushButton>("Command11")) {
        button->setText(QString());
        button->setIcon(CrossIcon(button->palette().color(QPalette::ButtonText)));
        connect(button, &QPushButton::clicked, this, &PluginPage::Command11_Click);
    }
    if (auto* button = dialog_.Control<QPushButton>("Command7"))
        connect(button, &QPushButton::clicked, this, &PluginPage::Command7_Click);
    // A plug-in loaded before the page was made shows in its list and remarks now.
    if (!unshownPlugin_.empty()) {
        PluginTargets page;
        page.List1 = dialog_.Control("List1");
        page.txtPlginComment = dialog_.Control("txtPlginComment");
        // The path is taken out of the member as it is used, so it is shown once. The targets
        // leave the panel out because it took this plug-in when it was loaded, and its companies
        // would otherwise be added twice.
        tenlio::SetPlgin(std::exchange(unshownPlugin_, std::string()), page);
    }
}

PluginTargets PluginPage::Targets() const {
    PluginTargets targets;
    targets.Panel = panel_;
    targets.List1 = dialog_.Control("List1");
    targets.txtPlginComment = dialog_.Control("txtPlginComment");
    return targets;
}

int32_t PluginPage::SetPlgin(const std::string& path) {
    if (dialog_.HasControls()) return tenlio::SetPlgin(path, Targets());
    // The stored plug-in is loaded with the settings, before the dialog is first opened: the
    // panel takes it now, the page when it is made. A plug-in that fails changes nothing.
    const int32_t loaded = tenlio::SetPlgin(path, PluginTargets{nullptr, nullptr, panel_});
    // A later plug-in replaces an earlier one here, so the page shows the last that loaded.
    if (loaded != 0) unshownPlugin_ = path;
    return loaded;
}

void PluginPage::Command1_Click() {
    const std::string path = choosers_.File(&dialog_, 0, kFilter, std::string(), kTitle);
    // An empty path means that nothing was chosen; returning here keeps the current plug-in and
    // its companies.
    if (path.empty()) return;
    if (panel_) panel_->ClearCompanies();
    if (SetPlgin(path) != 0) {
        // The path goes into the options after the load has succeeded, so a file that is refused
        // is not stored.
        dialog_.EditOptions([&path](OptionInfo& options) { options.Seiriken.txtSeiriPlgDir = path; });
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kLoadErrorTitle), QString::fromUtf8(kLoadErrorText),
                    QMessageBox::Ok, &dialog_);
    box.exec();
}

void PluginPage::Command11_Click() {
    if (auto* list = dialog_.Control<QListWidget>("List1")) list->clear();
    if (auto* remarks = dialog_.Control<QPlainTextEdit>("txtPlginComment")) remarks->clear();
    dialog_.EditOptions([](OptionInfo& options) { options.Seiriken.txtSeiriPlgDir.clear(); });
}

void PluginPage::Command7_Click() {
    DateRecord date;
    // A result of 0 leaves the stored date alone, as does a page without a date chooser.
    if (!choosers_.Date || choosers_.Date(&dialog_, date) == 0) return;
    // Month and day are padded to two digits: year 2031, month 3, day 5 gives "2031/03/05".
    const std::string text = QString("%1/%2/%3")
                                 .arg(date.Year)
                                 .arg(date.Month, 2, 10, QChar('0'))
                                 .arg(date.Day, 2, 10, QChar('0'))
                                 .toStdString();
    dialog_.EditOptions([&text](OptionInfo& options) { options.Seiriken.Label10 = text; });
}

}  // namespace tenlio
