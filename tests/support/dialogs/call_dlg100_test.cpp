// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/dialogs/call_dlg100.h"

#include <QSpinBox>
#include <gtest/gtest.h>

namespace tenlio {
namespace {

// Checks that starting values are brought into range. With 4 cells, zero mode 7 becomes 0, shift 9
// becomes 3 and filling -3 becomes 0; with 1 cell no shift is left.
TEST(Dlg100Test, LimitsShiftAndFillingToTheCells) {
    Dlg100 dialog(nullptr, 4, 7, 9, -3);
    EXPECT_EQ(dialog.ShiftBox()->maximum(), 3);
    EXPECT_EQ(dialog.FillZeroBox()->maximum(), 4);
    EXPECT_EQ(dialog.ZeroMode(), 0);
    EXPECT_EQ(dialog.Shift(), 3);
    EXPECT_EQ(dialog.FillZero(), 0);
    Dlg100 one(nullptr, 1, 2, 0, 1);
    EXPECT_EQ(one.ShiftBox()->maximum(), 0);
    EXPECT_EQ(one.ZeroMode(), 2);
    EXPECT_EQ(one.FillZero(), 1);
}

}  // namespace
}  // namespace tenlio
