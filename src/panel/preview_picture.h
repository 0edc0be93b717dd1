// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// picSeirikenPrev: the white picture the numbered-ticket preview is drawn on. It keeps its drawing
// and offers its picture for copying with a right-click.
//
// A ticket is drawn in the data step when it takes little drawing, as every ordinary ticket does.
// One that is not complete after two milliseconds (a plug-in of many large texts), and a plug-in's
// first ticket (which decodes its pictures), is left to a drawing thread of the picture's own,
// which draws it afresh, so that the step goes on: the
// picture stays blank, as cleared, until that ticket is complete. Only the latest ticket asked
// for is drawn: a drawing that a newer one supersedes is abandoned between its items.
#pragma once

#include <QImage>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/ports.h"

namespace tenlio {

class PreviewPicture : public QWidget, public PreviewPort {
    Q_OBJECT
public:
    // Draws one ticket on the picture; it stops early once `abandoned` says so, and then returns
    // false, as it may in the step for what it would rather do off it. It may run on the drawing
    // thread, so it must use nothing of the window.
    using Drawer = std::function<bool(QImage& picture, const TicketDrawing& drawing, bool inTheStep,
                                      const std::function<bool()>& abandoned)>;

    // Draws with the ticket plug-in engine.
    explicit PreviewPicture(QWidget* parent = nullptr);
    ~PreviewPicture() override;

    void SetDrawer(Drawer drawer) { drawer_ = std::move(drawer); }

    // The picture of the latest Clear or Draw: a ticket still being drawn is waited for.
    const QImage& Picture();
    // What the window shows now.
    const QImage& Shown() const { return picture_; }
    // Whether the latest ticket asked for is not yet shown, being drawn off the data step.
    bool Drawing() const;

    // PreviewPort
    void Clear() override;
    void Draw(const TicketDrawing& drawing) override;

    // MnuHideCopy: the clipboard is emptied, then given the picture as a bitmap.
    void MnuHideCopy_Click();

signals:
    // A ticket drawn off the data step is shown.
    void Drawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Job {
        uint64_t Asked = 0;  // the number of the Clear or Draw that asked for it
        QImage Picture;      // the cleared picture it is drawn on
        TicketDrawing Drawing;
        Drawer Draw;
    };

    void Work();
    // Shows the finished ticket when it is still the latest asked for. A slot, so that the drawing
    // thread posts it by name, and all it hands over goes through the mutex.
    Q_SLOT void TakeFinished();
    void Show(const QImage& drawn);

    QImage picture_;
    Drawer drawer_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // a job, or the end
    std::condition_variable finished_;  // a job done or abandoned
    std::atomic<uint64_t> asked_{0};    // Clear and Draw calls so far
    std::optional<Job> job_;            // not yet taken by the drawing thread
    uint64_t inHand_ = 0;               // the job being drawn, 0 for none
    std::optional<Job> done_;           // drawn, not yet shown
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace tenlio
