// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A second yardstick for the start-up: Qt Widgets alone, building as many controls of each kind as
// Q58 has when both its windows first show (QApplication::allWidgets() then: 226), in two windows
// of the board's and the panel's sizes, with Japanese captions. What this costs over the minimal
// program is the cost of such a window tree in Qt, whoever builds it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace {

struct Census {
    int Count;
    bool OnBoard;
    std::function<QWidget*(QWidget* parent, int index)> Make;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget board;
    board.setWindowTitle("census board");
    board.setFixedSize(624, 425);
    QWidget panel;
    panel.setWindowTitle("census panel");
    panel.setFixedSize(434, 212);
    // A list adds a viewport and two scroll bars; a group box, a combo box and a check box add
    // nothing Q58 counts apart. The counts are Q58's less those children.
    const Census census[] = {
        {68, true, [](QWidget* p, int) { return new QWidget(p); }},
        {60, true, [](QWidget* p, int i) { return new QLabel(QString(QChar(0xFF11 + i % 9)), p); }},
        {13, false, [](QWidget* p, int i) { return new QLabel(QString("整理券%1").arg(i), p); }},
        {27, false, [](QWidget* p, int i) { return new QPushButton(QString("データ送り%1").arg(i), p); }},
        {8, false,
         [](QWidget* p, int) {
             auto* list = new QListWidget(p);
             for (int digit = 0; digit <= 9; ++digit)
                 list->addItem(QString::number(digit));
             return list;
         }},
        {3, false, [](QWidget* p, int i) { return new QGroupBox(QString("系統%1").arg(i), p); }},
        {3, false, [](QWidget* p, int) { return new QFrame(p); }},
        {1, false, [](QWidget* p, int) { return new QComboBox(p); }},
        {1, false, [](QWidget* p, int) { return new QCheckBox("音声", p); }},
    };
    int placed = 0;
    for (const Census& kind : census)
        for (int i = 0; i < kind.Count; ++i, ++placed) {
            QWidget* parent = kind.OnBoard ? &board : &panel;
            kind.Make(parent, i)->setGeometry(placed * 37 % 560, placed * 23 % 180, 40, 24);
        }
    board.show();
    panel.show();
    return app.exec();
}
