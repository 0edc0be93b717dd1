// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The options dialog's rules that follow from the options alone: which controls the others
// enable or show, and how stored options are taken field by field.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/option_info.h"
#include "support/failure.h"

namespace tenlio {

// A control whose state follows another's. Frames that hide as well as disable have Visible
// equal to Enabled; the others stay shown.
struct DependantState {
    const char* Name;  // the control's layout name
    bool Enabled;
    bool Visible;
};

// Frame3 follows Check1; Combo4(0) and Check3(4) follow Check3(0), Combo4(1) and (2) their boxes,
// Combo4(3) and (4) Check3(3); the three per-state picture frames show unless Option3(0) is
// selected; the plug-in and date frames follow chkUseSeiriPrev. A box counts as on when not 0.
std::vector<DependantState> DependantStates(const OptionInfo& options);

// What loading stored options calls on the way.
struct StoredOptionHooks {
    std::function<void()> PanelPicturesSet;            // after the panel record: show its pictures
    std::function<void(const std::string&)> SetPlgin;  // last: load the stored ticket plug-in
};

// Takes `stored` into `options` field by field in the dialog's order, each as its control takes
// a value (option_info.h). A check box or list that cannot take its value fails with 380 there:
// that field and every later one keep their values and no later hook runs.
std::optional<Failure> LoadStoredOptions(OptionInfo& options, const OptionInfo& stored, const StoredOptionHooks& hooks);

}  // namespace tenlio
