// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58-settings, the settings tool: shows a settings file (Q58.in4) as text and builds one from text.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tenlio {

// Runs q58-settings with `args` (without the program name). Results go to `out`, messages to
// `err`. The exit status is 0 on success, 1 when a file is refused or cannot be read or written,
// 2 when the command line is wrong.
int RunQ58Settings(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tenlio
