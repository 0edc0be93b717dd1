// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/engine_libraries.h"

namespace tenlio {

EngineLibraries& EngineLibraryNames() {
    static EngineLibraries names;
    return names;
}

}  // namespace tenlio
