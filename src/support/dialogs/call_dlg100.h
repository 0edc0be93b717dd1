// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The support library's digit settings dialog: zero mode, shift and zero filling of a row of
// digit cells, with a choice to give the settings to every fare cell.
#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace tenlio {

// Results of Call_dlg100.
enum Dlg100Result : int32_t {
    kDlg100Cancel = 0,
    kDlg100ApplyAll = 1,  // the host applies the settings to every fare cell
    kDlg100Ok = 2,        // this cell only
};

class Dlg100 : public QDialog {
    Q_OBJECT

public:
    Dlg100(QWidget* parent, int16_t keta, int16_t zeroMode, int16_t shift, int16_t fillZero);

    int16_t ZeroMode() const;
    int16_t Shift() const;
    int16_t FillZero() const;
    bool ApplyToAll() const;

    QComboBox* ZeroModeList() const { return zeroMode_; }
    QSpinBox* ShiftBox() const { return shift_; }
    QSpinBox* FillZeroBox() const { return fillZero_; }
    QCheckBox* ApplyAllBox() const { return applyAll_; }

private:
    QComboBox* zeroMode_;
    QSpinBox* shift_;
    QSpinBox* fillZero_;
    QCheckBox* applyAll_;
};

// Shows the dialog modally over `hWnd`. The three values are written back whatever the result:
// the chosen ones after OK, the given ones after cancel.
int32_t Call_dlg100(QWidget* hWnd, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero);

}  // namespace tenlio
