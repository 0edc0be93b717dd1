// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/board_view.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <cmath>
#include <unordered_map>

#include "board/form1.h"
#include "components/chimei_ctl.h"
#include "components/degit_glyphs.h"
#include "components/qt_units.h"
#include "components/vk_degit.h"
#include "core/fare_cells.h"

namespace tenlio {
namespace {

// Turns the board's widgets into JSON messages and one image for a page. Whole and Changes both go
// through Read, which compares each row and the line with the snapshot kept from the call before,
// so they share one memory of what has been told. Colours, segment pixels and packed dots are
// built only for parts that are sent. Layer stands apart and paints afresh on each call; the
// version string in each message tells when it came out otherwise. The row count is the fare rows
// from 0 to kFareCells and the two time rows.
constexpr int kRows = kFareCells + 1 + 2;
// Where the window shows the board's surface beside a smaller picture.
const QColor kBoardBackground(192, 192, 192);

QString Css(uint32_t bgr) { return ColorFromBgr(bgr).name(QColor::HexRgb); }

// One index runs over both sets of rows: with kFareCells at 60, index 60 is the last fare row, 61
// is TimeDegit(0) and 62 is TimeDegit(1). The index is not checked, so callers stay below kRows.
const Vk_Degit& RowAt(const Form1& board, int index) {
    return index <= kFareCells ? board.Degit(index) : board.TimeDegit(index - kFareCells - 1);
}

// The seven segments' pixels, each run as [row, column, width].
QJsonArray GeometryJson(const std::array<SegmentPixels, 7>& segments) {
    QJsonArray all;
    for (const SegmentPixels& segment : segments) {
        QJsonArray runs;
        for (const PixelRun& run : segment)
            runs.append(QJsonArray{run.Y, run.X, run.Width});
        all.append(runs);
    }
    return all;
}

}  // namespace

// Two passes: the first numbers the colours in the order they are met, row by row, the second
// writes each pixel's number.
QJsonObject PackedBits(const QImage& source) {
    // RGB32 makes each pixel one whole QRgb, which the casts of the scan lines below rely on.
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> palette;
    std::unordered_map<QRgb, int> index;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // The size test comes before emplace, so a full palette adds no index above 255.
        for (int x = 0; x < picture.width(); ++x)
            if (palette.size() < 256 && index.emplace(line[x], int(palette.size())).second) palette.push_back(line[x]);
    }
    // Doubling keeps the width at 1, 2, 4 or 8, which divide a byte evenly: 3 colours give 2 bits,
    // 5 give 4, 17 give 8.
    int bits = 1;
    while ((1u << bits) < palette.size())
        bits *= 2;
    // Rounds up to whole bytes: 10 pixels of 1 bit make (10 + 7) / 8 = 2 bytes.
    const int rowBytes = (picture.width() * bits + 7) / 8;
    QByteArray data(rowBytes * picture.height(), '\0');
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* out = reinterpret_cast<uchar*>(data.data()) + y * rowBytes;
        for (int x = 0; x < picture.width(); ++x) {
            const auto found = index.find(line[x]);
            // A colour that found no room in the palette is shown as the first one.
            const int value = found == index.end() ? 0 : found->second;
            const int bit = x * bits;
            // With 2 bits a pixel, x = 5 starts at bit 10: byte 1, shifted left by 8 - 2 - 2 = 4.
            // The OR needs the bytes to start at zero.
            out[bit / 8] |= uchar(value << (8 - bits - bit % 8));
        }
    }
    QJsonArray colours;
    for (const QRgb rgb : palette)
        colours.append(QColor(rgb).name(QColor::HexRgb));
    return {{"width", picture.width()},
            {"height", picture.height()},
            {"bits", bits},
            {"colours", colours},
            {"data", QString::fromLatin1(data.toBase64())}};
}

BoardView::BoardView(Form1& board) : board_(board), rows_(kRows), started_(QDateTime::currentMSecsSinceEpoch()) {}

// Not const, because it also files the row's segment pixels under the geometry key that the JSON
// names.
QJsonObject BoardView::RowJson(int index) {
    const Vk_Degit& row = RowAt(board_, index);
    const DegitCellSize cell = CellSizeFor(row.DegitSize());
    // The glyphs are laid one pixel taller than the cell and drawn a row up, as the row draws them.
    const int style = row.DegitStyle() == 1 || row.DegitStyle() == 2 ? row.DegitStyle() : 0;
    // Rows of the same look share one key: style 1 in a cell 10 wide and 20 high starts
    // "1/10/21/". Styles other than 1 and 2 all go under 0, so the first such row's pixels serve
    // for the rest.
    const QString geometry =
        QString("%1/%2/%3/%4").arg(style).arg(cell.Width).arg(cell.Height + 1).arg(row.DegitBold());
    // The insertion succeeds only for a new key, so each shape's pixels are worked out once.
    // Entries are not removed, and JSON kept from earlier can still name them.
    if (geometries_.insert(geometry).second)
        geometryJson_.insert(
            geometry, GeometryJson(SegmentPixelsOf(row.DegitStyle(), cell.Width, cell.Height + 1, row.DegitBold())));
    QJsonArray lit;
    for (const uint8_t segments : row.LitSegments())
        lit.append(segments);
    return {{"x", row.x()},
            {"y", row.y()},
            {"width", cell.Width},
            {"height", cell.Height},
            {"geometry", geometry},
            {"back", Css(row.BackColor())},
            {"unlit", Css(row.BaseForeColor())},
            {"lit", Css(row.DegitForeColor())},
            {"segments", lit}};
}

// Leaves out the scroll position, which Read sends as "at", so a line that only moves costs one
// number and not its dots again.
QJsonObject BoardView::LineJson() const {
    const ChimeiCtl_DX& line = board_.ChimeiCtl();
    return {{"x", line.x()},
            {"y", line.y()},
            {"width", line.width()},
            {"height", line.height()},
            {"back", Css(line.BackColor())},
            {"heldLeft", line.HeldLeft()},
            {"surface", PackedBits(line.DotSurface())}};
}

uint64_t BoardView::LayerKey() const {
    // The picture, and each label's place, text, colour, face and whether it shows.
    size_t key = qHash(board_.Picture().cacheKey());
    for (int i = 0; i <= kFareCells; ++i) {
        const QLabel& label = board_.lblSeiriNum(i);
        const bool shown = label.isVisibleTo(&board_);
        key = qHashMulti(key, shown);
        // A hidden label counts only as hidden; a new text in it does not change the key until it
        // shows.
        if (!shown) continue;
        key = qHashMulti(key, label.text(), label.palette().color(QPalette::WindowText).rgba(), label.font().key(),
                         label.x(), label.y(), label.width(), label.height());
    }
    return key;
}

void BoardView::Read(QJsonObject& out, bool all) {
    QJsonObject changedRows;
    for (int i = 0; i < kRows; ++i) {
        const Vk_Degit& row = RowAt(board_, i);
        Row& shot = rows_[size_t(i)];
        // Visibility is asked relative to the board, so the rows still count as shown while the
        // window itself is hidden.
        const bool shown = row.isVisibleTo(&board_);
        // The surface's cache key stands in for its pixels. Colours and segments are not compared
        // themselves, so a change in them is noticed through a redrawn surface.
        const bool changed = shown != shot.Shown || row.Surface().cacheKey() != shot.SurfaceKey || row.x() != shot.X ||
                             row.y() != shot.Y;
        if (changed) {
            shot.Shown = shown;
            shot.SurfaceKey = row.Surface().cacheKey();
            shot.X = row.x();
            shot.Y = row.y();
            shot.Json = shown ? RowJson(i) : QJsonObject{{"hidden", true}};
        }
        // A full message leaves out rows that were hidden and still are; a row that has just been
        // hidden is sent as such.
        if (changed || (all && shown)) changedRows.insert(QString::number(i), shot.Json);
    }
    if (!changedRows.isEmpty()) {
        out.insert("rows", changedRows);
        // The whole collection goes along, not just the new shapes, so each key in these rows can
        // be looked up in the same message.
        out.insert("geometries", geometryJson_);
    }

    const ChimeiCtl_DX& line = board_.ChimeiCtl();
    const qint64 surfaceKey = line.DotSurface().cacheKey();
    if (all || surfaceKey != line_.SurfaceKey || line.HeldLeft() != line_.HeldLeft || line.BackColor() != line_.Back) {
        line_.SurfaceKey = surfaceKey;
        line_.HeldLeft = line.HeldLeft();
        line_.Back = line.BackColor();
        out.insert("line", LineJson());
    }
    // Where the frame shows the held part, as the line paints it.
    const int at = int(std::lround(line.SurfaceLeft())) + line.HeldLeft();
    if (all || at != line_.At) {
        line_.At = at;
        out.insert("at", at);
    }

    const uint64_t layerKey = LayerKey();
    // The version moves on only here, so LayerVersion is up to date only after Whole or Changes
    // has run.
    if (layerKey != layerKey_) {
        layerKey_ = layerKey;
        ++layerVersion_;
    }
    // A page that comes back to a program started anew asks for its layer again.
    out.insert("layer", QString("%1-%2").arg(started_).arg(layerVersion_));
}

// Also renews the snapshot that Changes compares with. Pages already connected must be sent
// Changes before this is called, or they miss what is first seen here.
QByteArray BoardView::Whole() {
    QJsonObject out{{"type", "board"}, {"width", board_.width()}, {"height", board_.height()}};
    Read(out, true);
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

QByteArray BoardView::Changes() {
    QJsonObject out;
    const uint64_t version = layerVersion_;
    Read(out, false);
    // Read puts in "layer" each time, so a size of 1 means that no row or line part changed, and
    // the version taken beforehand tells whether the layer did.
    if (out.size() == 1 && version == layerVersion_) return {};  // the layer's version alone
    out.insert("type", "board");
    return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

QImage BoardView::Layer(bool transparent) const {
    QImage layer(board_.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage's memory is not initialised, so the fill is needed even when nothing is painted
    // under the labels.
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    if (!transparent) {
        painter.fillRect(layer.rect(), kBoardBackground);
        painter.drawPixmap(0, 0, board_.Picture());
    }
    for (int i = 0; i <= kFareCells; ++i) {
        auto& label = const_cast<QLabel&>(board_.lblSeiriNum(i));
        // DrawChildren without DrawWindowBackground keeps a label's window background from
        // covering the picture.
        if (label.isVisibleTo(&board_)) label.render(&painter, label.pos(), QRegion(), QWidget::DrawChildren);
    }
    return layer;
}

}  // namespace tenlio
