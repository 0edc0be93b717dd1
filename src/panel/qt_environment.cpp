// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/qt_environment.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <chrono>
#include <thread>

namespace tenlio {

void ShowApplicationMessage(const std::string& text) {
    // The active window becomes the parent, so the box is modal to it; exec returns only once the
    // box is closed.
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("ApplicationMessage");
    box.exec();
}

void QtEnvironment::ProcessEvents() { QCoreApplication::processEvents(); }

// Blocks the calling thread, so no window events are handled until it returns.
void QtEnvironment::Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

LocalTime QtEnvironment::Now() const {
    // Date and time come from one reading; two readings around midnight could pair the old date
    // with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return LocalTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

}  // namespace tenlio
