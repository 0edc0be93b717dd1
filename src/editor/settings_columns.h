// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the simulator's settings file says of the route data: the folders it reads the routes and
// the broadcast data from, and what the columns past the fare chart are for. No Qt.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tenlio {

struct RouteSettings {
    std::string FareFolder, BroadcastFolder;
    std::map<int, std::string> ColumnPurposes;  // by column, 1 to 150
};

// The settings of a settings file's bytes; nullopt when they are no settings file.
std::optional<RouteSettings> RouteSettingsOf(std::string_view settingsFile);

}  // namespace tenlio
