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

// Paints a parsed ticket in two layers. TicketPictures keeps a picture of the paper and the
// leading items without fields; DrawTicket copies it, then draws the remaining items over it with
// the current values. Both layers send items through the same Drawer, which picks an overload by
// the item's type and gets decoded pictures from the shared cache. The first layer is made once
// and is not keyed by plug-in, so a TicketPictures handed to a second plug-in would still show the
// first one's background.
QColor ColorOf(Rgb rgb) { return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QRect RectOf(const Place& p) { return QRect(p.X, p.Y, p.W, p.H); }

std::string_view FaceName(TicketFace face) {
    switch (face) {
        case TicketFace::Mincho: return kMsMincho;
        case TicketFace::PGothic: return kMsPGothic;
        default: return kMsGothic;
    }
}

// std::visit needs an overload here for every alternative of TicketItem, so a new item type will
// not compile until it has one. The members are references, so a Drawer must not outlive what it
// was built from.
struct Drawer {
    QPainter& painter;
    const TicketPlugin& plugin;
    const TicketValues& values;
    TicketPictures& pictures;

    void operator()(const TextItem& t) const {
        const QString text = QString::fromStdString(ExpandFields(t.Content, values, plugin.Companies));
        if (text.isEmpty()) return;
        // The weight comes down to two cases: 500 draws as normal, 600 as bold.
        QFont font = TypefaceFontPixels(FaceName(t.Face), t.SizePx, t.Weight >= 600);
        if (t.Spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, t.Spacing);
        const QFontMetricsF metrics(font);
        const double stretch = t.Stretch / 100.0;
        // Measured after the letter spacing is set, so the spacing counts and is stretched too.
        // With an advance of 200, a Stretch of 150 and a box 240 wide, natural is 300, across
        // becomes 240 / 300 * 1.5 = 1.2, and 200 * 1.2 fills the 240 exactly.
        const double natural = metrics.horizontalAdvance(text) * stretch;
        // A text wider than its box is narrowed to fit, as a ticket printer condenses it.
        const double across = natural > t.At.W ? t.At.W / natural * stretch : stretch;
        const double width = std::min<double>(natural, t.At.W);
        double x = t.At.X;
        if (t.Align == TextAlign::Center) x += (t.At.W - width) / 2;
        if (t.Align == TextAlign::Right) x += t.At.W - width;
        // drawText takes the baseline, not the top edge. In a box 40 high with ascent 14 and
        // descent 4, Middle puts the baseline at (40 - 18) / 2 + 14 = 25 below the box's top.
        double baseline = t.At.Y + metrics.ascent();
        if (t.VAlign == TextVAlign::Middle) baseline = t.At.Y + (t.At.H - metrics.height()) / 2 + metrics.ascent();
        if (t.VAlign == TextVAlign::Bottom) baseline = t.At.Y + t.At.H - metrics.descent();

        painter.save();
        // Set before the translate and scale, so the rectangle is still in ticket coordinates.
        // Text taller than its box is cut here, since only the width is condensed.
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
        // A flat cap ends the line at its end points; QPen's default square cap would add half the
        // width at each end.
        painter.setPen(QPen(ColorOf(l.Color), l.Width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(l.X1, l.Y1), QPointF(l.X2, l.Y2));
        painter.restore();
    }

    void operator()(const BoxItem& b) const {
        const QRect r = RectOf(b.At);
        if (b.Fill) painter.fillRect(r, ColorOf(*b.Fill));
        // Each pass draws a ring one pixel further in, and the second condition stops once the
        // rings meet: a box 10 by 5 takes at most three, the last one pixel high.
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
            // Whole-number division keeps every module the same size: 90 modules with 20 quiet
            // ones in a box 250 wide give 250 / 110 = 2 pixels. A box too small gives 0, which
            // draws nothing below.
            module = b.At.W / (m.Width + quiet);
            if (matrix) module = std::min(module, b.At.H / (m.Rows + quiet));
        }
        // A fixed Module that does not fit is also left out, not shrunk. Passing this test means
        // centring leaves at least the quiet zone on both sides.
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
                // Neighbouring dark modules are filled as one rectangle: columns 3 to 5 at 2
                // pixels a module become one bar 6 wide, starting 6 from the left.
                int run = column;
                while (run < m.Width && m.At(row, run))
                    ++run;
                painter.fillRect(left + column * module, top + row * rowHeight, (run - column) * module, rowHeight,
                                 dark);
                column = run;
            }
            // Other than in a matrix code, the first row already fills the box's height.
            if (!matrix) break;
        }
    }

    void operator()(const PictureItem& p) const {
        // Decoded at its drawn size, it is copied as it is.
        const QImage& image = pictures.Picture(p.File, QSize(p.At.W, p.At.H));
        if (image.isNull()) return;
        painter.drawImage(QPoint(p.At.X + (p.At.W - image.width()) / 2, p.At.Y + (p.At.H - image.height()) / 2), image);
    }
};

bool HasFields(const FieldTemplate& content) {
    return std::any_of(content.Pieces.begin(), content.Pieces.end(),
                       [](const FieldPiece& piece) { return piece.Field.has_value(); });
}

// Whether the item draws the same whatever the values.
bool ShowsNoValue(const TicketItem& item) {
    if (const auto* text = std::get_if<TextItem>(&item)) return !HasFields(text->Content);
    if (const auto* barcode = std::get_if<BarcodeItem>(&item)) return !HasFields(barcode->Data);
    return true;
}

void BeginDrawing(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

}  // namespace

const QImage& TicketPictures::Picture(const std::string& file, QSize box) {
    const auto key = std::make_pair(file, std::make_pair(box.width(), box.height()));
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
        QImageReader reader(QString::fromStdString(file));
        // The size is asked for before decoding, so an oversized picture costs no pixel memory. An
        // unknown size leaves the image null.
        const QSize full = reader.size();
        QImage image;
        // A picture that would unpack to more than a ticket can show is refused, not decoded.
        if (full.isValid() && full.width() <= 4 * kMaxTicketSide && full.height() <= 4 * kMaxTicketSide) {
            // A 400 by 200 picture in a 100 by 100 box becomes 100 by 50; the Drawer centres it.
            const QSize drawn = full.scaled(box, Qt::KeepAspectRatio);
            if (drawn != full) {
                reader.setScaledSize(drawn);
                reader.setQuality(100);  // smooth scaling where the reader scales
            }
            image = reader.read();
            if (!image.isNull() && image.size() != drawn)
                image = image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!image.isNull())
                image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                      : QImage::Format_RGB32);
        }
        // A null image is stored too, so an unreadable file is not tried again at this size. Later
        // insertions into the map leave returned references valid.
        it = pictures_.emplace(key, std::move(image)).first;
    }
    return it->second;
}

const QImage& TicketPictures::Background(const TicketPlugin& plugin, size_t& items) {
    if (!backgroundMade_) {
        backgroundMade_ = true;
        // Stops at the first item with a field, even if plain ones follow, because those may have
        // to be painted over it.
        while (backgroundItems_ < plugin.Items.size() && ShowsNoValue(plugin.Items[backgroundItems_]))
            ++backgroundItems_;
        background_ = QImage(plugin.Width, plugin.Height, QImage::Format_RGB32);
        background_.fill(ColorOf(plugin.Paper));
        QPainter painter(&background_);
        BeginDrawing(painter);
        const TicketValues none{};
        const Drawer drawer{painter, plugin, none, *this};
        for (size_t i = 0; i < backgroundItems_; ++i)
            std::visit(drawer, plugin.Items[i]);
    }
    items = backgroundItems_;
    return background_;
}

bool DrawTicket(QPainter& painter, const TicketPlugin& plugin, const TicketValues& values, TicketPictures& pictures,
                const std::function<bool()>& abandoned) {
    size_t drawn = 0;
    const QImage& background = pictures.Background(plugin, drawn);
    painter.save();
    BeginDrawing(painter);
    painter.drawImage(0, 0, background);
    const Drawer drawer{painter, plugin, values, pictures};
    size_t i = drawn;
    // The size is tested first, so `abandoned` is not asked after the last item, and a drawing
    // that reached its end returns true.
    for (; i < plugin.Items.size() && !(abandoned && abandoned()); ++i)
        std::visit(drawer, plugin.Items[i]);
    painter.restore();
    return i == plugin.Items.size();
}

QImage RenderTicket(const TicketPlugin& plugin, const TicketValues& values) {
    QImage image(plugin.Width, plugin.Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // This cache lasts for one call, so repeated drawings gain only by calling DrawTicket with a
    // TicketPictures they keep.
    TicketPictures pictures;
    QPainter painter(&image);
    DrawTicket(painter, plugin, values, pictures);
    return image;
}

}  // namespace tenlio
