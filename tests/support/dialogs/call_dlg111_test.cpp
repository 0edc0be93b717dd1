// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/dialogs/call_dlg111.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTimer>

namespace tenlio {
namespace {

// Answers the calendar the next modal call opens: notes the date it opened on, picks `pick` and
// accepts, or rejects when `pick` is not valid.
void AnswerCalendar(QDate pick, QDate* opened) {
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("日付の選択"));
        auto* calendar = dialog->findChild<QCalendarWidget*>("calDate");
        ASSERT_NE(calendar, nullptr);
        *opened = calendar->selectedDate();
        if (!pick.isValid()) return dialog->reject();
        calendar->setSelectedDate(pick);
        dialog->accept();
    });
}

TEST(Call_dlg111, APickedDateFillsYearMonthDayAndWeekday) {
    DateRecord date;
    QDate opened;
    AnswerCalendar(QDate(2027, 3, 5), &opened);
    EXPECT_NE(Call_dlg111(nullptr, date), 0);
    EXPECT_EQ(opened, QDate::currentDate());  // a zeroed record opens on today
    EXPECT_EQ(date.Year, 2027);
    EXPECT_EQ(date.Month, 3);
    EXPECT_EQ(date.Day, 5);
    EXPECT_EQ(date.DayOfWeek, 5);  // a Friday

    AnswerCalendar(QDate(), &opened);
    EXPECT_EQ(Call_dlg111(nullptr, date), 0);
    EXPECT_EQ(opened, QDate(2027, 3, 5));
    EXPECT_EQ(date.Day, 5);  // cancelling changes nothing
}

}  // namespace
}  // namespace tenlio
