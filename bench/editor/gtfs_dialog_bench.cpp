// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The import dialog on a feed given on the command line: how long until its routes are listed
// and until the first pattern's preview is shown, and the longest the dialog's event loop was
// kept waiting meanwhile (what a user would feel as a frozen window). bench/editor/gtfs_dialog.py
// runs it on a large feed it writes.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "editor/gtfs_import_dialog.h"

namespace {

// Runs the event loop until `done` holds; false after ten minutes.
template <typename F>
bool WaitFor(F&& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 600000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: gtfs_dialog_bench FEED\n");
        return 2;
    }
    const auto folder = std::filesystem::temp_directory_path() / "tenlio-gtfs-dialog-bench";
    tenlio::GtfsImportDialog dialog(tenlio::RouteFolders{folder.string(), ""});
    dialog.show();
    QElapsedTimer clock, sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { longest = std::max(longest, sinceTick.restart()); });
    ticks.start(5);
    sinceTick.start();
    clock.start();

    auto* routes = dialog.findChild<QComboBox*>("Routes");
    auto* patterns = dialog.findChild<QTableWidget*>("Patterns");
    auto* import = dialog.findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Ok);
    dialog.ReadFeed(QString::fromLocal8Bit(argv[1]));
    if (!WaitFor([&] { return routes->count() > 0; })) return 1;
    const qint64 listed = clock.elapsed();
    routes->setCurrentIndex(routes->count() - 1);
    patterns->selectRow(0);
    if (!WaitFor([&] { return import->isEnabled(); })) return 1;
    const qint64 previewed = clock.elapsed() - listed;
    std::printf(
        "routes listed after %lld ms (%d routes), a pattern's preview after %lld ms more; "
        "longest wait of the event loop %lld ms\n",
        static_cast<long long>(listed), routes->count(), static_cast<long long>(previewed),
        static_cast<long long>(longest));
    return 0;
}
