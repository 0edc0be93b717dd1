// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// hy3tool, the route data tool: checks, shows, exports and builds route files (*.hy3).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tenlio {

// Exit statuses of hy3tool.
constexpr int kToolOk = 0;
constexpr int kToolFailed = 1;  // the file was refused, or the work could not be done
constexpr int kToolUsage = 2;   // the command line was wrong

// Runs hy3tool with `args` (without the program name). Results go to `out`, messages to `err`.
int RunHy3Tool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tenlio
