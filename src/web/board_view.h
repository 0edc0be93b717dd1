// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board as a page draws it: each seven-segment row's lit segments and look with the segments'
// pixels, the stop-name line's dot surface as bits with where the frame shows it, and a layer
// with the panel picture and the ticket-number labels. All of it is read from the board's own
// widgets, so the page shows what the window shows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>
#include <cstdint>
#include <set>
#include <vector>

namespace tenlio {

class Form1;

class BoardView {
public:
    explicit BoardView(Form1& board);

    // Everything, for a page that has just connected.
    QByteArray Whole();
    // What changed since the last call to Whole or Changes; empty when nothing did.
    QByteArray Changes();

    // The layer under the cells: the panel picture with the board's own background colour, or
    // nothing (transparent), and the ticket-number labels over it.
    QImage Layer(bool transparent) const;
    // Changes whenever the layer would come out otherwise.
    uint64_t LayerVersion() const { return layerVersion_; }

private:
    struct Row {
        bool Shown = false;
        int X = 0, Y = 0;
        qint64 SurfaceKey = -1;
        QJsonObject Json;
    };
    struct Line {
        qint64 SurfaceKey = -1;
        int HeldLeft = -1;
        uint32_t Back = 0;
        int At = INT32_MIN;
    };
    // Reads the board; each part that changed is put in `out`, all of them with `all`.
    void Read(QJsonObject& out, bool all);
    QJsonObject RowJson(int index);
    QJsonObject LineJson() const;
    uint64_t LayerKey() const;

    Form1& board_;
    std::vector<Row> rows_;  // Degit(0) to Degit(60), then TimeDegit(0) and (1)
    std::set<QString> geometries_;
    QJsonObject geometryJson_;
    Line line_;
    uint64_t layerKey_ = 0;
    uint64_t layerVersion_ = 0;
    qint64 started_;  // the layer's versions are this view's own
};

// A picture of few colours as bits: its colours, and each pixel's index in them packed MSB first,
// each row starting on a byte, 1, 2, 4 or 8 bits a pixel. A picture of more than 256 colours
// keeps its first 256.
QJsonObject PackedBits(const QImage& picture);

}  // namespace tenlio
