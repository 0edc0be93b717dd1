// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/dialogs/call_dlg100.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace tenlio {
namespace {

// The zero modes in their order 0 to 3.
constexpr const char* kZeroModes[] = {
    "0は表示しない",
    "0を表示する",
    "-1を0と表示し、0は表示しない",
    "0と-1を0と表示する",
};

}  // namespace

// Each starting value is forced into its control's range here, so the getters return usable
// settings even when the user presses OK without touching anything.
Dlg100::Dlg100(QWidget* parent, int16_t keta, int16_t zeroMode, int16_t shift, int16_t fillZero) : QDialog(parent) {
    setWindowTitle(QStringLiteral("表示桁の設定"));
    // The limits below need at least one cell: keta 0 counts as 1, which leaves 0 as the only
    // shift, and keta 20 counts as 15.
    const int cells = std::clamp<int>(keta, 1, 15);

    zeroMode_ = new QComboBox(this);
    zeroMode_->setObjectName("cboZeroMode");
    for (const char* caption : kZeroModes)
        zeroMode_->addItem(QString::fromUtf8(caption));
    // The captions were added in mode order, so the list index is the zero mode itself; a mode
    // outside 0 to 3 selects 0.
    zeroMode_->setCurrentIndex((zeroMode >= 0 && zeroMode <= 3) ? zeroMode : 0);

    shift_ = new QSpinBox(this);
    shift_->setObjectName("spnShift");
    shift_->setRange(0, cells - 1);
    shift_->setSuffix(QStringLiteral(" 桁"));
    // With keta 5 the range is 0 to 4, so a given shift of 7 starts at 4.
    shift_->setValue(std::clamp<int>(shift, 0, cells - 1));

    fillZero_ = new QSpinBox(this);
    fillZero_->setObjectName("spnFillZero");
    fillZero_->setRange(0, cells);
    fillZero_->setSuffix(QStringLiteral(" 桁"));
    // Qt shows this text in place of the number at the minimum, so 0 reads as no filling while
    // value() still returns 0.
    fillZero_->setSpecialValueText(QStringLiteral("しない"));
    fillZero_->setValue(std::clamp<int>(fillZero, 0, cells));

    applyAll_ = new QCheckBox(QStringLiteral("すべての運賃表示に適用する"), this);
    applyAll_->setObjectName("chkApplyAll");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("ゼロの表示:"), zeroMode_);
    form->addRow(QStringLiteral("左へずらす:"), shift_);
    form->addRow(QStringLiteral("ゼロで埋める:"), fillZero_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(applyAll_);
    layout->addWidget(buttons);
}

int16_t Dlg100::ZeroMode() const { return int16_t(zeroMode_->currentIndex()); }
int16_t Dlg100::Shift() const { return int16_t(shift_->value()); }
int16_t Dlg100::FillZero() const { return int16_t(fillZero_->value()); }
bool Dlg100::ApplyToAll() const { return applyAll_->isChecked(); }

int32_t Call_dlg100(QWidget* hWnd, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) {
    Dlg100 dialog(hWnd, keta, zeroMode, shift, fillZero);
    // It holds its own window only; the caller locks whatever else must wait, and the panel
    // still hears a close request meanwhile.
    dialog.setWindowModality(Qt::WindowModal);
    // Returning before the assignments keeps the caller's values exactly as given, even one the
    // dialog had clamped: with keta 5 a shift of 7 stays 7 after cancel, but an untouched OK makes
    // it 4.
    if (dialog.exec() != QDialog::Accepted) return kDlg100Cancel;
    zeroMode = dialog.ZeroMode();
    shift = dialog.Shift();
    fillZero = dialog.FillZero();
    return dialog.ApplyToAll() ? kDlg100ApplyAll : kDlg100Ok;
}

}  // namespace tenlio
