// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GetOsInfo: the name of the operating system, as the support library reports it.
#pragma once

#include <string>
#include <string_view>

namespace tenlio {

// The distribution's name from /etc/os-release (its PRETTY_NAME, else NAME), "Linux" without one.
std::string GetOsInfo();

// The name given by the text of an os-release file; empty when it names none.
std::string OsNameFromOsRelease(std::string_view osRelease);

}  // namespace tenlio
