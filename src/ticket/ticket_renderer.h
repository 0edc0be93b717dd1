// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws a ticket plug-in's drawing with QPainter: texts in the system's Japanese faces, lines,
// boxes, pictures from the plug-in's folder and barcodes from libzint, module by module on whole
// pixels so that a reader can take them back.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <map>
#include <string>

#include "ticket/ticket_plugin.h"

namespace tenlio {

// What one plug-in's drawings share, so that a drawing at every data step does again only what
// its values change: each picture decoded once at the size it is drawn, and the paper with the
// items before the first one that shows a value, drawn once.
class TicketPictures {
public:
    // The picture in `file` as drawn into a box of `box`; one that cannot be read is null.
    const QImage& Picture(const std::string& file, QSize box);
    // The paper and the plug-in's leading items that show no value, drawn once; `items` tells
    // how many of them it holds.
    const QImage& Background(const TicketPlugin& plugin, size_t& items);

private:
    std::map<std::pair<std::string, std::pair<int, int>>, QImage> pictures_;
    QImage background_;
    size_t backgroundItems_ = 0;
    bool backgroundMade_ = false;
};

// Draws the ticket from the painter's origin: the paper, then each item in the plug-in's order.
// `pictures` belongs to this plug-in alone. Before each item `abandoned` (when given) is asked
// whether the drawing is still wanted; once it says no, the rest is left undrawn and the result is
// false.
bool DrawTicket(QPainter& painter, const TicketPlugin& plugin, const TicketValues& values, TicketPictures& pictures,
                const std::function<bool()>& abandoned = {});

// The ticket alone, as a picture of the plug-in's size.
QImage RenderTicket(const TicketPlugin& plugin, const TicketValues& values);

}  // namespace tenlio
