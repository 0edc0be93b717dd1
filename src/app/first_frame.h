// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Work that can wait until the windows are on the screen: tasks given to it run once every
// watched window has been drawn for the first time, so that they do not compete with the first
// frame for the processor and the dynamic loader.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

class QWidget;

namespace tenlio {

class AfterFirstFrame : public QObject {
public:
    // A window that is not drawn within `patience` (hidden, minimised, on another desktop) is
    // not waited for any longer.
    explicit AfterFirstFrame(std::chrono::milliseconds patience = std::chrono::seconds(1));

    // Waits for the first drawing of each shown window of `windows`; a window drawn already, or
    // not shown, is not waited for.
    void Watch(const std::vector<QWidget*>& windows);
    // Runs `task` on the user-interface thread on a later turn of the event loop: once the
    // windows are drawn, or at once when they are. Safe to call from any thread.
    void Run(std::function<void()> task);
    bool WindowsDrawn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();
    bool Waiting(QWindow* window) const;

    mutable std::mutex mutex_;
    bool released_ = false;
    std::vector<std::function<void()>> tasks_;
    std::vector<QPointer<QWindow>> waiting_;  // the windows not drawn yet
    QTimer patience_;
};

}  // namespace tenlio
