// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/version.h"

namespace tenlio {

// The numbers come from the project's version in the build, given to this file alone.
ProgramVersion TenlioVersion() { return {TENLIO_VERSION_MAJOR, TENLIO_VERSION_MINOR, TENLIO_VERSION_PATCH}; }

std::string TenlioVersionNumber() {
    const ProgramVersion v = TenlioVersion();
    return std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Patch);
}

}  // namespace tenlio
