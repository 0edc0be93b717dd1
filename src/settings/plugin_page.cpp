#include "settings/plugin_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The clear button's cross, drawn in the button's text colour.
QIcon CrossIcon(const QColor& color) {
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.6));
    painter.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 8.5));
    painter.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 8.5));
    return QIcon(pixmap);
}

void SetText(QWidget* box, const QString& text) {
    if (!box) return;
    if (!box->setProperty("plainText", text)) box->setProperty("text", text);
}

}  // namespace

const char* const PluginPage::kLoadErrorTitle = "プラグインロードエラー";
const char* const PluginPage::kLoadErrorText = "指定したファイルはプラグインでないか、内容が不正です";

int32_t SetPlgin(const std::string& path, const PluginTargets& targets) {
    PluginInfo info{};
    if (path.empty()) return 0;
    if (Kest4_GetPlgInfo(path, info) == 0) return 0;
    Kest4_SetPlgComment(path, targets.txtPlginComment);
    if (auto* list = qobject_cast<QListWidget*>(targets.List1)) {
        list->clear();
        for (const std::string& line : PluginPropertyLines(info))
            list->addItem(Q(line));
    }
    if (targets.picSeirikenPrev) targets.picSeirikenPrev->resize(info.Width, info.Height);
    if (info.CompanyCount >= 1) Kest4_SetCorpAddList(path, targets.Combo1);
    return 1;
}

PluginPage::PluginPage(QWidget& page, OptionInfo& model, PluginTargets panel, PluginPageChoosers choosers,
                       std::function<void()> showOptions)
    : QObject(&page),
      page_(page),
      model_(model),
      panel_(panel),
      choosers_(std::move(choosers)),
      showOptions_(std::move(showOptions)) {
    if (auto* button = Control<QPushButton>("Command1"))
        connect(button, &QPushButton::clicked, this, &PluginPage::Command1_Click);
    if (auto* button = Control<QPushButton>("Command11")) {
        button->setText(QString());
        button->setIcon(CrossIcon(button->palette().color(QPalette::ButtonText)));
        connect(button, &QPushButton::clicked, this, &PluginPage::Command11_Click);
    }
    if (auto* button = Control<QPushButton>("Command7"))
        connect(button, &QPushButton::clicked, this, &PluginPage::Command7_Click);
    if (auto* box = Control<QCheckBox>("chkUseSeiriPrev"))
        connect(box, &QCheckBox::clicked, this, &PluginPage::chkUseSeiriPrev_Click);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Option4(" + std::to_string(i) + ")";
        if (auto* option = Control<QRadioButton>(name.c_str()))
            connect(option, &QRadioButton::clicked, this, [this, i] { Option4_Click(i); });
    }
}

template <typename W>
W* PluginPage::Control(const char* name) const {
    return page_.findChild<W*>(QString::fromUtf8(name));
}

PluginTargets PluginPage::Targets() const {
    PluginTargets targets = panel_;
    targets.List1 = Control("List1");
    targets.txtPlginComment = Control("txtPlginComment");
    return targets;
}

void PluginPage::Show() {
    if (showOptions_) showOptions_();
}

int32_t PluginPage::SetPlgin(const std::string& path) { return tenlio::SetPlgin(path, Targets()); }

void PluginPage::Command1_Click() {
    const std::string path = choosers_.File ? choosers_.File(&page_, "プラグインの選択") : std::string();
    if (path.empty()) return;
    if (panel_.Combo1) panel_.Combo1->clear();
    if (SetPlgin(path) != 0) {
        model_.Seiriken.txtSeiriPlgDir = path;
        if (auto* box = Control<QLineEdit>("txtSeiriPlgDir")) box->setText(Q(path));
        Show();
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kLoadErrorTitle), QString::fromUtf8(kLoadErrorText),
                    QMessageBox::Ok, &page_);
    box.exec();
}

void PluginPage::Command11_Click() {
    model_.Seiriken.txtSeiriPlgDir.clear();
    if (auto* box = Control<QLineEdit>("txtSeiriPlgDir")) box->clear();
    if (auto* list = Control<QListWidget>("List1")) list->clear();
    SetText(Control("txtPlginComment"), QString());
    Show();
}

void PluginPage::Command7_Click() {
    DateRecord date;
    if (!choosers_.Date || choosers_.Date(&page_, date) == 0) return;
    model_.Seiriken.Label10 = QString("%1/%2/%3")
                                  .arg(date.Year)
                                  .arg(date.Month, 2, 10, QChar('0'))
                                  .arg(date.Day, 2, 10, QChar('0'))
                                  .toStdString();
    if (auto* label = Control<QLabel>("Label10")) label->setText(Q(model_.Seiriken.Label10));
    Show();
}

void PluginPage::chkUseSeiriPrev_Click() {
    auto* box = Control<QCheckBox>("chkUseSeiriPrev");
    const bool on = box && box->isChecked();
    if (box) model_.Seiriken.chkUseSeiriPrev = on ? 1 : 0;
    for (const char* frame : {"Frame10", "Frame7"}) {
        if (QWidget* widget = Control(frame)) {
            widget->setEnabled(on);
            widget->setVisible(on);
        }
    }
    Show();
}

void PluginPage::Option4_Click(int index) {
    model_.SelectOption4(index);
    Show();
}

}  // namespace tenlio
