// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/dialogs/call_dlg111.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tenlio {

// Lets the user pick a day in a modal calendar and writes it to the caller's record only after
// acceptance, leaving the time fields alone.
int32_t Call_dlg111(QWidget* owner, DateRecord& date) {
    QDialog box(owner);
    box.setObjectName("dlg111");
    box.setWindowTitle(QStringLiteral("日付の選択"));
    auto* calendar = new QCalendarWidget(&box);
    calendar->setObjectName("calDate");
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setGridVisible(true);
    const QDate given(date.Year, date.Month, date.Day);
    // A record left at its zero defaults is no valid date, nor is 30 February, so both open the
    // calendar on today.
    calendar->setSelectedDate(given.isValid() ? given : QDate::currentDate());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it accepts the box just as the OK button does.
    QObject::connect(calendar, &QCalendarWidget::activated, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    box.setFixedSize(box.sizeHint());
    if (box.exec() != QDialog::Accepted) return 0;

    const QDate picked = calendar->selectedDate();
    date.Year = static_cast<int16_t>(picked.year());
    date.Month = static_cast<int16_t>(picked.month());
    date.Day = static_cast<int16_t>(picked.day());
    // Qt numbers the days from Monday 1 to Sunday 7; the remainder turns 7 into 0 and leaves
    // Monday to Saturday at 1 to 6.
    date.DayOfWeek = static_cast<int16_t>(picked.dayOfWeek() % 7);
    return 1;
}

}  // namespace tenlio
