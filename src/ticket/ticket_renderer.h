// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws a ticket plug-in's drawing with QPainter: texts in the system's Japanese faces, lines,
// boxes, pictures from the plug-in's folder and barcodes from libzint, module by module on whole
// pixels so that a reader can take them back.
#pragma once

#include <QImage>
#include <QPainter>
#include <map>
#include <string>

#include "ticket/ticket_plugin.h"

namespace tenlio {

// Pictures a plug-in draws, each read once. A picture that cannot be read draws nothing.
class TicketPictures {
public:
    const QImage& Picture(const std::string& file);

private:
    std::map<std::string, QImage> pictures_;
};

// Draws the ticket from the painter's origin: the paper, then each item in the plug-in's order.
void DrawTicket(QPainter& painter, const TicketPlugin& plugin, const TicketValues& values, TicketPictures& pictures);

// The ticket alone, as a picture of the plug-in's size.
QImage RenderTicket(const TicketPlugin& plugin, const TicketValues& values);

}  // namespace tenlio
