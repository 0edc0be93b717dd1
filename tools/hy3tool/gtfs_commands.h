// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// hy3tool gtfs: lists the stop patterns of a GTFS-JP feed and imports one trip as a route.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tenlio {

// Runs "hy3tool gtfs ..." with `args` starting at "gtfs"; returns hy3tool's exit status.
int RunGtfsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tenlio
