// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/dialogs/call_dlg110.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tenlio {

// Shows the text in a selectable label above one OK button and returns once the box is closed.
void Call_dlg110(QWidget* owner, int /*kind*/, const std::string& text) {
    QDialog box(owner);
    box.setObjectName("dlg110");
    box.setWindowTitle(QStringLiteral("バージョン情報"));
    // Trimming drops the last line's ending, which would otherwise leave an empty line under the
    // text: "A\r\nB\r\n" is shown as "A\nB".
    auto* label = new QLabel(QString::fromStdString(text).replace("\r\n", "\n").trimmed(), &box);
    label->setObjectName("lblVersion");
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(label);
    layout->addWidget(buttons);
    box.setFixedSize(box.sizeHint());
    box.exec();
}

}  // namespace tenlio
