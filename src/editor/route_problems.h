// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What is wrong with a route as it stands: the faults the board or the voice would meet, each at
// the place the editor shows it. No Qt.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/route_document.h"

namespace tenlio {

struct RouteProblem {
    enum class Severity { Error, Warning };
    enum class Place { Route, Stop, Fare, Announcement, Reading };
    Severity Level = Severity::Error;
    Place Where = Place::Route;
    int Row = -1;    // the stop, announcement or reading dictionary line, from 0
    int Column = 0;  // for a fare: its column, 1 to 150
    std::string Text;
    bool operator==(const RouteProblem&) const = default;
};

// What the voice cannot say of a text (the characters its reading leaves as written); empty when
// it reads all of it.
using UnreadPart = std::function<std::string(const std::string& text)>;

// The problems of the document in the order of its parts: the route, the stops, the fares, the
// announcements, the reading dictionary. Names and texts are checked with `unread` when given.
// At most `limit` problems are listed; a last one then says how many more there are.
std::vector<RouteProblem> FindProblems(const RouteDocument& document, const UnreadPart& unread = {},
                                       size_t limit = 1000);

}  // namespace tenlio
