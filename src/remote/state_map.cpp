// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/state_map.h"

#include <QStringList>

namespace tenlio {

// Carries a board state to a map keyed by name and back, one entry for each field. Both functions
// spell the same twelve keys, so a key renamed in one must be renamed in the other, or the reader
// finds nothing under it. A missing key reads as empty text, 0 or false.
QVariantMap ToVariantMap(const BoardState& s) {
    QStringList fares;
    for (const std::string& cell : s.Fares)
        fares << QString::fromStdString(cell);
    return {
        {"route", QString::fromStdString(s.Route)},
        {"section", s.Section},
        {"row", s.Row},
        {"stop_name", QString::fromStdString(s.StopName)},
        {"ticket_no", s.TicketNo},
        {"fares", fares},
        {"prefix", s.Prefix},
        {"late_night", s.LateNight},
        {"backlight", s.Backlight},
        {"display_clear", s.DisplayClear},
        {"resetting", s.Resetting},
        {"broadcast_problem", QString::fromStdString(s.BroadcastProblem)},
    };
}

BoardState FromVariantMap(const QVariantMap& map) {
    BoardState s;
    const auto text = [&map](const char* key) { return map.value(key).toString().toStdString(); };
    const auto number = [&map](const char* key) { return map.value(key).toInt(); };
    const auto boolean = [&map](const char* key) { return map.value(key).toBool(); };
    s.Route = text("route");
    s.Section = number("section");
    s.Row = number("row");
    s.StopName = text("stop_name");
    s.TicketNo = number("ticket_no");
    const QStringList fares = map.value("fares").toStringList();
    // Stops at the shorter of the two: a short list leaves the later cells as they began, and the
    // surplus of a long one is ignored, so no index passes the end of Fares.
    for (qsizetype i = 0; i < fares.size() && i < static_cast<qsizetype>(s.Fares.size()); ++i)
        s.Fares[static_cast<size_t>(i)] = fares[i].toStdString();
    s.Prefix = boolean("prefix");
    s.LateNight = boolean("late_night");
    s.Backlight = number("backlight");
    s.DisplayClear = boolean("display_clear");
    s.Resetting = boolean("resetting");
    s.BroadcastProblem = text("broadcast_problem");
    return s;
}

}  // namespace tenlio
