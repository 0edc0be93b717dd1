// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The project's version: the one the version box shows and every program's --version prints.
#pragma once

#include <string>

namespace tenlio {

struct ProgramVersion {
    int Major;
    int Minor;
    int Patch;
};

ProgramVersion TenlioVersion();
// "major.minor.patch".
std::string TenlioVersionNumber();

}  // namespace tenlio
