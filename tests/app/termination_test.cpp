// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <csignal>
#include <filesystem>

#include "../temp_folder.h"
#include "app/program.h"
#include "board/form1.h"
#include "settings/ini_format.h"
#include "support/dialogs/call_dlg100.h"

namespace tenlio {
namespace {
namespace fs = std::filesystem;

// A session's end (a logout's SIGTERM, Ctrl+C's SIGINT, a closed terminal's SIGHUP) saves what
// a confirmed close saves and ends the loop with 0, without the question and without waiting for
// the modal dialog the operator left open. A second signal would end the process at once.
TEST(UnattendedEnd, ATerminationSignalSavesAsAConfirmedCloseWithoutTheQuestion) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    for (const int signal : TerminationSignals::kSignals) {
        TempFolder folder;
        const fs::path file = fs::path(folder.Path()) / "Q58.in4";
        int boxes = 0;
        bool raised = false;
        struct sigaction during {};
        {
            Program program(file);
            program.Start();
            UnattendedEnd end(program);
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (qobject_cast<QMessageBox*>(modal)) {
                    ++boxes;
                    modal->close();
                } else if (qobject_cast<Dlg100*>(modal) && !raised) {
                    raised = true;
                    ::raise(signal);
                    ::sigaction(signal, nullptr, &during);
                }
            });
            poll.start(10);
            QTimer::singleShot(0, [&] { program.Board().Degit_DblClick(7); });
            QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
            EXPECT_EQ(QApplication::exec(), 0) << signal;
            end.Ended();
        }
        EXPECT_EQ(boxes, 0) << signal;
        EXPECT_GE(fs::file_size(file), kEmptyIniSize) << signal;
        EXPECT_TRUE(raised) << signal;
        EXPECT_EQ(during.sa_handler, SIG_DFL) << signal;
    }
}

}  // namespace
}  // namespace tenlio
