// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Answers the digit settings dialog that the next modal call opens: sets its values and accepts
// or rejects it.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/dialogs/call_dlg100.h"

namespace tenlio {

inline void AnswerDigitDialog(int zeroMode, int shift, int fillZero, bool all, bool accept) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<Dlg100*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->ZeroModeList()->setCurrentIndex(zeroMode);
        dialog->ShiftBox()->setValue(shift);
        dialog->FillZeroBox()->setValue(fillZero);
        dialog->ApplyAllBox()->setChecked(all);
        accept ? dialog->accept() : dialog->reject();
    });
}

}  // namespace tenlio
