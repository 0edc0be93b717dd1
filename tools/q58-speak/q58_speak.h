// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58-speak: what the announcement voice makes of a text or of a route's broadcast data.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tenlio {

// Runs the tool on its arguments (without the program name); returns the exit status.
int RunQ58Speak(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tenlio
