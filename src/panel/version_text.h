// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The text of the version box: the model, the version and the credits, each line ended by CR LF.
#pragma once

#include <string>

namespace tenlio {

// The model designation: the executable's base name.
inline constexpr const char* kModelName = "Q58";

std::string VersionText(int major, int minor, int revision, int year);

}  // namespace tenlio
