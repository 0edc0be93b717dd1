// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/preview_picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <chrono>

#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {

TicketValues ValuesOf(const TicketDrawing& d) {
    return TicketValues{d.StopName, d.DateText, d.TimeText, d.RouteNo, d.TicketNo, d.Row, d.CompanyIndex};
}

// How long a data step draws its ticket before leaving it to the drawing thread: an eighth of a
// display frame, several times what an ordinary ticket takes.
constexpr auto kInTheStep = std::chrono::milliseconds(2);

}  // namespace

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("picSeirikenPrev");
    // Qt no longer erases the background before a paint, so paintEvent must cover the whole
    // widget; it can because resizeEvent keeps picture_ at the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetDrawer([](QImage& picture, const TicketDrawing& d, bool inTheStep, const std::function<bool()>& abandoned) {
        return DrawSeiriken(d.PluginPath, picture, ValuesOf(d), abandoned, inTheStep);
    });
}

PreviewPicture::~PreviewPicture() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        ++asked_;  // abandons the drawing in hand
    }
    wake_.notify_all();
    // The thread uses the mutex and the other members, so it must have ended before they are
    // destroyed. It is not joinable when no ticket was ever left to it.
    if (thread_.joinable()) thread_.join();
}

bool PreviewPicture::Drawing() const {
    const std::lock_guard lock(mutex_);
    const uint64_t latest = asked_;
    // The latest ticket can be waiting, in hand or finished but not yet shown. The test for 0
    // matters before the first request, when asked_ is 0 as well and an idle thread would look
    // busy.
    return (job_ && job_->Asked == latest) || (inHand_ != 0 && inHand_ == latest) || (done_ && done_->Asked == latest);
}

const QImage& PreviewPicture::Picture() {
    {
        std::unique_lock lock(mutex_);
        const uint64_t latest = asked_;
        // A finished ticket in done_ does not hold up the wait, since TakeFinished below shows it
        // at once; the call already posted for it then finds done_ empty and returns.
        finished_.wait(lock, [&] { return !(job_ && job_->Asked == latest) && (inHand_ == 0 || inHand_ != latest); });
    }
    TakeFinished();
    return picture_;
}

void PreviewPicture::Clear() {
    {
        const std::lock_guard lock(mutex_);
        // The new number makes a drawing in hand stop and a finished one count as stale, so
        // neither can paint over the cleared picture.
        ++asked_;
        job_.reset();
    }
    picture_.fill(Qt::white);
    update();
}

void PreviewPicture::Draw(const TicketDrawing& drawing) {
    if (!drawer_) return update();
    uint64_t asked = 0;
    {
        const std::lock_guard lock(mutex_);
        asked = ++asked_;
        job_.reset();
    }
    // QImage shares its pixels until one copy is painted on, so this cheaply keeps the picture as
    // it was, to undo a partly drawn ticket.
    const QImage cleared = picture_;
    const auto deadline = std::chrono::steady_clock::now() + kInTheStep;
    if (drawer_(picture_, drawing, true, [deadline] { return std::chrono::steady_clock::now() > deadline; }))
        return update();
    picture_ = cleared;
    {
        const std::lock_guard lock(mutex_);
        job_ = Job{asked, cleared, drawing, drawer_};
        // Started on first need and then kept for later jobs; Work cannot look at job_ until this
        // lock is released.
        if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
    update();
}

void PreviewPicture::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return ending_ || job_; });
        if (ending_) return;
        Job job = std::move(*job_);
        // Moving from the optional leaves it engaged, so without the reset the wait would wake
        // again for an emptied job.
        job_.reset();
        inHand_ = job.Asked;
        // Drawing runs unlocked so that Clear and Draw can go on and raise asked_, which is atomic
        // because the abandon check reads it without the mutex.
        lock.unlock();
        const uint64_t mine = job.Asked;
        job.Draw(job.Picture, job.Drawing, false, [this, mine] { return asked_ != mine; });
        lock.lock();
        inHand_ = 0;
        if (asked_ == mine) {
            done_ = std::move(job);
            // Shown from the window's own thread; a window that is gone takes no posted call.
            QMetaObject::invokeMethod(this, "TakeFinished", Qt::QueuedConnection);
        }
        finished_.notify_all();
    }
}

void PreviewPicture::TakeFinished() {
    std::optional<Job> done;
    {
        const std::lock_guard lock(mutex_);
        if (!done_) return;
        if (done_->Asked == asked_) done = std::move(done_);
        // Drops a stale ticket as well as the moved-from shell: if ticket 5 is finished and a
        // Clear has made asked_ 6, nothing is shown.
        done_.reset();
    }
    if (!done) return;
    Show(done->Picture);
    emit Drawn();
}

void PreviewPicture::Show(const QImage& drawn) {
    if (drawn.size() == picture_.size()) {
        picture_ = drawn;
    } else {
        // Resized while it was drawn: the new area is white, as after a resize.
        picture_.fill(Qt::white);
        QPainter(&picture_).drawImage(0, 0, drawn);
    }
    update();
}

void PreviewPicture::MnuHideCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Picture() may block until the latest ticket is complete, so the copy is never a half-drawn
    // or still blank one.
    clipboard->setImage(Picture());
}

void PreviewPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void PreviewPicture::resizeEvent(QResizeEvent*) {
    // The picture keeps what was drawn; a new area starts white.
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(Qt::white);
    QPainter(&grown).drawImage(0, 0, picture_);
    picture_ = grown;
}

void PreviewPicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    QMenu menu(this);
    menu.setObjectName("MnuHide");
    QAction* copy = menu.addAction("コピー(&C)");
    copy->setObjectName("MnuHideCopy");
    connect(copy, &QAction::triggered, this, &PreviewPicture::MnuHideCopy_Click);
    menu.exec(event->globalPosition().toPoint());
}

}  // namespace tenlio
