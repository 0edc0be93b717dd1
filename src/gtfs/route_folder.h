// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes an imported route into a data folder: the route file N.hy3, the broadcast data Ntp.csv
// and the stops' readings merged into the folder's reading dictionary yomi.csv.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gtfs/route_import.h"

namespace tenlio::gtfs {

struct RouteFolderResult {
    std::vector<std::string> Written;  // the paths written
    std::vector<std::string> Notes;    // entries of yomi.csv kept over the feed's, and the like
    std::optional<std::string> Error;  // why the writing stopped; the files written before stay
};

// The file name of a route number: its digits without leading zeros ("00123" is "123", "" and
// "0" are "0"). Nullopt for anything but 1 to 5 digits (or none).
std::optional<std::string> RouteFileBase(const std::string& routeNumber);

// Writes the three files into `folder`, made when it is not there. An existing route file or broadcast data file (of
// that name in any letter case) is replaced only when `replace` is set. yomi.csv keeps every line it has, in its
// encoding (code page 932, or UTF-8 after a byte order mark); a reading is added for each board name it has no entry
// for, so an entry the user wrote wins.
RouteFolderResult WriteRouteFolder(const ImportedRoute& route, const std::string& folder,
                                   const std::string& routeNumber, bool replace);

}  // namespace tenlio::gtfs
