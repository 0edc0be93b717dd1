// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/preview_picture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace tenlio {

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("picSeirikenPrev");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPicture::Clear() {
    picture_.fill(Qt::white);
    update();
}

void PreviewPicture::Draw(const TicketDrawing& drawing) {
    if (drawer_) drawer_(picture_, drawing);
    update();
}

void PreviewPicture::MnuHideCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture_);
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
