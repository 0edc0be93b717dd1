// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/ticket_renderer.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <algorithm>

#include "support/typeface/typeface.h"
#include "support/typeface/typeface_font.h"

namespace tenlio {
namespace {

QColor ColorOf(Rgb rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QRect RectOf(const Place& p) { return QRect(p.X, p.Y, p.W, p.H); }

std::string_view FaceName(TicketFace face) {
    switch (face) {
        case TicketFace::Mincho: return kMsMincho;
        case TicketFace::PGothic: return kMsPGothic;
        default: return kMsGothic;
    }
}

struct Drawer {
    QPainter& painter;
    const TicketPlugin& plugin;
    const TicketValues& values;
    TicketPictures& pictures;

    void operator()(const TextItem& t) const {
        const QString text = QString::fromStdString(ExpandFields(t.Content, values, plugin.Companies));
        if (text.isEmpty()) return;
        QFont font = TypefaceFontPixels(FaceName(t.Face), t.SizePx, t.Weight >= 600);
        if (t.Spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, t.Spacing);
        const QFontMetricsF metrics(font);
        const double stretch = t.Stretch / 100.0;
        const double natural = metrics.horizontalAdvance(text) * stretch;
        // A text wider than its box is narrowed to fit, as a ticket printer condenses it.
        const double across = natural > t.At.W ? t.At.W / natural * stretch : stretch;
        const double width = std::min<double>(natural, t.At.W);
        double x = t.At.X;
        if (t.Align == TextAlign::Center) x += (t.At.W - width) / 2;
        if (t.Align == TextAlign::Right) x += t.At.W - width;
        double baseline = t.At.Y + metrics.ascent();
        if (t.VAlign == TextVAlign::Middle) baseline = t.At.Y + (t.At.H - metrics.height()) / 2 + metrics.ascent();
        if (t.VAlign == TextVAlign::Bottom) baseline = t.At.Y + t.At.H - metrics.descent();

        painter.save();
        painter.setClipRect(RectOf(t.At));
        painter.setFont(font);
        painter.setPen(ColorOf(t.Color));
        painter.translate(x, baseline);
        painter.scale(across, 1.0);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }

    void operator()(const LineItem& l) const {
        painter.save();
        painter.setPen(QPen(ColorOf(l.Color), l.Width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2));
        painter.restore();
    }

    void operator()(const BoxItem& b) const {
        const QRect r = RectOf(b.At);
        if (b.Fill) painter.fillRect(r, ColorOf(*b.Fill));
        for (int i = 0; i < b.Width && 2 * i < std::min(r.width(), r.height()); ++i) {
            const QRect ring = r.adjusted(i, i, -i, -i);
            const QColor c = ColorOf(b.Color);
            painter.fillRect(ring.x(), ring.y(), ring.width(), 1, c);
            painter.fillRect(ring.x(), ring.bottom(), ring.width(), 1, c);
            painter.fillRect(ring.x(), ring.y(), 1, ring.height(), c);
            painter.fillRect(ring.right(), ring.y(), 1, ring.height(), c);
        }
    }

    void operator()(const BarcodeItem& b) const {
        const EncodedBarcode encoded = EncodeBarcode(b.Kind, ExpandFields(b.Data, values, plugin.Companies));
        if (!encoded.Modules) return;
        const BarcodeModules& m = *encoded.Modules;
        const int quiet = 2 * QuietModules(b.Kind);
        const bool matrix = IsMatrix(b.Kind);
        int module = b.Module;
        if (module == 0) {
            module = b.At.W / (m.Width + quiet);
            if (matrix) module = std::min(module, b.At.H / (m.Rows + quiet));
        }
        if (module < 1 || (m.Width + quiet) * module > b.At.W || (matrix && (m.Rows + quiet) * module > b.At.H)) return;
        const int left = b.At.X + (b.At.W - m.Width * module) / 2;
        const int rowHeight = matrix ? module : b.At.H;
        const int top = matrix ? b.At.Y + (b.At.H - m.Rows * module) / 2 : b.At.Y;
        const QColor dark = ColorOf(b.Color);
        for (int row = 0; row < m.Rows; ++row) {
            for (int column = 0; column < m.Width;) {
                if (!m.At(row, column)) {
                    ++column;
                    continue;
                }
                int run = column;
                while (run < m.Width && m.At(row, run))
                    ++run;
                painter.fillRect(left + column * module, top + row * rowHeight, (run - column) * module, rowHeight,
                                 dark);
                column = run;
            }
            if (!matrix) break;
        }
    }

    void operator()(const PictureItem& p) const {
        const QImage& image = pictures.Picture(p.File);
        if (image.isNull()) return;
        const QSize size = image.size().scaled(p.At.W, p.At.H, Qt::KeepAspectRatio);
        const QRect target(p.At.X + (p.At.W - size.width()) / 2, p.At.Y + (p.At.H - size.height()) / 2, size.width(),
                           size.height());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
        painter.restore();
    }
};

}  // namespace

const QImage& TicketPictures::Picture(const std::string& file) {
    auto it = pictures_.find(file);
    if (it == pictures_.end()) {
        QImageReader reader(QString::fromStdString(file));
        // A picture that would unpack to more than a ticket can show is refused, not decoded.
        if (reader.size().isValid() && reader.size().width() <= 4 * kMaxTicketSide &&
            reader.size().height() <= 4 * kMaxTicketSide)
            it = pictures_.emplace(file, reader.read()).first;
        else
            it = pictures_.emplace(file, QImage()).first;
    }
    return it->second;
}

void DrawTicket(QPainter& painter, const TicketPlugin& plugin, const TicketValues& values, TicketPictures& pictures) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(0, 0, plugin.Width, plugin.Height, ColorOf(plugin.Paper));
    const Drawer drawer{painter, plugin, values, pictures};
    for (const TicketItem& item : plugin.Items)
        std::visit(drawer, item);
    painter.restore();
}

QImage RenderTicket(const TicketPlugin& plugin, const TicketValues& values) {
    QImage image(plugin.Width, plugin.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    TicketPictures pictures;
    QPainter painter(&image);
    DrawTicket(painter, plugin, values, pictures);
    return image;
}

}  // namespace tenlio
