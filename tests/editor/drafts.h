// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Drafts of routes for the editor's tests.
#pragma once

#include <string>
#include <vector>

#include "editor/route_model.h"

namespace tenlio::testing {

// Stops of these names, each issuing the next ticket number, with these fares.
inline RouteDraft Draft(const std::vector<std::string>& names, std::vector<std::vector<int>> fares = {}) {
    RouteDraft draft;
    for (const std::string& name : names) {
        RouteDraftStop& stop = draft.Stops.emplace_back();
        stop.Name = name;
    }
    draft.Fares = std::move(fares);
    return draft;
}

}  // namespace tenlio::testing
