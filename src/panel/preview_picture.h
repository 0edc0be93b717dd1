// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// picSeirikenPrev: the white picture the numbered-ticket preview is drawn on. It keeps its drawing
// and offers its picture for copying with a right-click.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "core/ports.h"

namespace tenlio {

class PreviewPicture : public QWidget, public PreviewPort {
    Q_OBJECT
public:
    // Draws one ticket on the picture (the ticket plug-in engine); none draws nothing.
    using Drawer = std::function<void(QImage& picture, const TicketDrawing& drawing)>;

    explicit PreviewPicture(QWidget* parent = nullptr);

    void SetDrawer(Drawer drawer) { drawer_ = std::move(drawer); }
    const QImage& Picture() const { return picture_; }

    // PreviewPort
    void Clear() override;
    void Draw(const TicketDrawing& drawing) override;

    // MnuHideCopy: the clipboard is emptied, then given the picture as a bitmap.
    void MnuHideCopy_Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    Drawer drawer_;
};

}  // namespace tenlio
