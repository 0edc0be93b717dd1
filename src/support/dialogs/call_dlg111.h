// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Call_dlg111: the date picker, a modal calendar over its owner with Japanese captions.
#pragma once

#include <cstdint>

class QWidget;

namespace tenlio {

// The date record: eight 16-bit fields.
struct DateRecord {
    int16_t Year = 0, Month = 0, DayOfWeek = 0, Day = 0;
    int16_t Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

// Nonzero when a date was picked: year, month, day and the day of the week (0 Sunday) are
// set. The calendar opens on the record's date when it is a valid one, else on today.
int32_t Call_dlg111(QWidget* owner, DateRecord& date);

}  // namespace tenlio
