// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/board_preview.h"

#include <QPainter>

#include "board/board_layout.h"
#include "board/seiriken_num.h"
#include "components/qt_units.h"
#include "settings/option_info.h"

namespace tenlio {

// Builds a fixed picture of the board from child widgets and fills it with the values of one stop.
// The constructor creates and places each cell, label and the name line once; Show then changes
// their contents, while paintEvent draws the background and the grid boxes behind them. The cell
// arrays are indexed from 1 like the fare columns, so element 0 stays null. The widgets are owned
// by this one as their Qt parent and need no deletion.
BoardPreview::BoardPreview(QWidget* parent) : QWidget(parent) {
    setObjectName("BoardPreview");
    // The children sit at absolute positions, so the size must not follow a layout.
    setFixedSize(kBoardWidth, kBoardHeight);
    const DegitInfo colours;  // the options' colours until the settings say otherwise
    line_ = new ChimeiCtl_DX(this);
    line_->setGeometry(ToQRect(kChimeiCtlRect));
    line_->SetBackColor(0x404040);
    line_->SetForeColor(0x80C0FF);
    line_->SetTsugiwaMode(1);
    QFont labelFont = font();
    labelFont.setBold(true);
    labelFont.setPixelSize(14);
    for (int n = 1; n <= kFareCells; ++n) {
        auto* cell = new Vk_Degit(this);
        cell->move(ToQRect(FareCellRect(n)).topLeft());
        cell->SetDegitStyle(1);
        cell->SetBackColor(uint32_t(colours.Command8[0]));
        cell->SetBaseForeColor(uint32_t(colours.Command8[1]));
        cell->SetDegitForeColor(uint32_t(colours.Command8[2]));
        cells_[size_t(n)] = cell;
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(labelFont);
        label->setGeometry(ToQRect(SeiriLabelRect(n)));
        label->setText(QString::fromStdString(SeiriNumberText(n, false)));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        labels_[size_t(n)] = label;
    }
}

void BoardPreview::Show(const RouteModel& route, int stop) {
    // Stops count from 0 here: with 5 stops, 0 to 4 are shown and -1 or 5 blanks the board.
    const bool shown = stop >= 0 && stop < route.Count();
    for (int n = 1; n <= kFareCells; ++n) {
        // Column n goes to cell n. The blank is a text value, because a number 0 would be a value
        // to show.
        cells_[size_t(n)]->SetValue(shown ? DegitValue(route.Stop(stop).Column(n)) : DegitValue(std::string(" ")));
        cells_[size_t(n)]->DrawDegit();
    }
    const std::string name = shown ? route.Stop(stop).Name : std::string();
    // The line starts its scroll again only when the name changes.
    if (name != shownName_ || !shown) line_->SetChimei(QString::fromStdString(name));
    shownName_ = name;
}

void BoardPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x30, 0x30, 0x30));
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    for (int n = 1; n <= kFareCells; ++n) {
        const PixelRect box = GridBox(n);
        // drawRect with a one-pixel pen covers one pixel more than the given size, so 1 is taken
        // off to stay inside the box.
        painter.drawRect(box.X, box.Y, box.Width - 1, box.Height - 1);
    }
}

}  // namespace tenlio
