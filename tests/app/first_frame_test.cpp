// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Work kept until the windows are drawn: it waits for every shown window's first drawing, runs
// once, and does not wait for a window that is not shown or never drawn.
#include "app/first_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <thread>

namespace tenlio {
namespace {

// Processes events until `done` holds, at most 20 s.
template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

bool Exposed(QWidget& window) { return window.windowHandle() && window.windowHandle()->isExposed(); }

TEST(AfterFirstFrame, TasksRunOnceBothWindowsAreDrawnAndInTheOrderGiven) {
    AfterFirstFrame gate(std::chrono::seconds(60));
    std::vector<int> ran;
    bool bothDrawn = false;
    gate.Run([&] {
        ran.push_back(1);
        bothDrawn = true;
    });
    QWidget board, panel;
    board.resize(200, 100);
    panel.resize(100, 50);
    board.show();
    panel.show();
    gate.Watch({&board, &panel});
    gate.Run([&] {
        ran.push_back(2);
        bothDrawn = bothDrawn && Exposed(board) && Exposed(panel);
    });
    EXPECT_TRUE(ran.empty());  // nothing runs inside the calls
    ASSERT_TRUE(WaitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(bothDrawn);
    EXPECT_TRUE(gate.WindowsDrawn());

    // Once the windows are drawn, a task given from another thread runs on this one, later.
    std::atomic<bool> onThisThread = false;
    std::thread other(
        [&] { gate.Run([&] { onThisThread = QThread::currentThread() == QApplication::instance()->thread(); }); });
    other.join();
    EXPECT_TRUE(WaitFor([&] { return onThisThread.load(); }));
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(ran.size(), 2u);  // each task once
}

// Swallows a window's expose events, as for a window the display never shows.
class NeverShown : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Expose; }
};

TEST(AfterFirstFrame, AWindowNotShownOrNeverDrawnIsNotWaitedFor) {
    {
        AfterFirstFrame gate(std::chrono::seconds(60));
        QWidget hidden;
        bool ran = false;
        gate.Watch({&hidden});
        gate.Run([&] { ran = true; });
        EXPECT_TRUE(WaitFor([&] { return ran; }));
    }
    {
        AfterFirstFrame gate(std::chrono::milliseconds(200));
        QWidget window;
        window.resize(100, 50);
        window.show();
        gate.Watch({&window});
        // Installed after the gate's filter, so it sees each event first.
        NeverShown swallow;
        window.windowHandle()->installEventFilter(&swallow);
        bool ran = false;
        gate.Run([&] { ran = true; });
        EXPECT_TRUE(WaitFor([&] { return ran; }));
    }
}

}  // namespace
}  // namespace tenlio
