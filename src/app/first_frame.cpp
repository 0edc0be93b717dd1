// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/first_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tenlio {

// Keeps tasks behind a gate that opens once, either when the last waited-for window is exposed or
// when the timer runs out. That timer starts here, so the patience counts from construction and
// not from Watch. Run may come from any thread, so the mutex guards released_ and tasks_; waiting_
// and the timer are used without it and belong to the object's own thread.
AfterFirstFrame::AfterFirstFrame(std::chrono::milliseconds patience) {
    patience_.setSingleShot(true);
    patience_.setInterval(patience);
    connect(&patience_, &QTimer::timeout, this, [this] { Release(); });
    patience_.start();
}

void AfterFirstFrame::Watch(const std::vector<QWidget*>& windows) {
    for (QWidget* widget : windows) {
        QWindow* window = widget->isVisible() ? widget->windowHandle() : nullptr;
        if (!window || window->isExposed() || Waiting(window)) continue;
        waiting_.emplace_back(window);
        window->installEventFilter(this);
    }
    // With nothing to wait for, the gate still opens on a later turn, never inside Watch.
    if (waiting_.empty()) QTimer::singleShot(0, this, [this] { Release(); });
}

void AfterFirstFrame::Run(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    if (!released_) {
        tasks_.push_back(std::move(task));
        return;
    }
    lock.unlock();
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

bool AfterFirstFrame::Waiting(QWindow* window) const {
    return std::find(waiting_.begin(), waiting_.end(), window) != waiting_.end();
}

bool AfterFirstFrame::WindowsDrawn() const {
    std::lock_guard lock(mutex_);
    return released_;
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
    auto* window = static_cast<QWindow*>(watched);
    // An expose event also comes when a window stops being exposed, hence the isExposed test.
    if (event->type() == QEvent::Expose && Waiting(window) && window->isExposed()) {
        // The window paints and hands its pixels to the display while this event is handled;
        // the tasks run after that, on the next turn of the event loop.
        window->removeEventFilter(this);
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), window));
        if (waiting_.empty()) QTimer::singleShot(0, this, [this] { Release(); });
    }
    return false;
}

void AfterFirstFrame::Release() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        if (released_) return;
        released_ = true;
        // Taking the list out under the lock lets the tasks run without it, so one that calls Run
        // does not deadlock.
        tasks.swap(tasks_);
    }
    patience_.stop();
    for (QWindow* window : waiting_)
        if (window) window->removeEventFilter(this);
    waiting_.clear();
    for (auto& task : tasks)
        task();
}

}  // namespace tenlio
