// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the control panel drives besides the operation core and the board window: the program's
// other subsystems.
#pragma once

#include <functional>

namespace tenlio {

// The operations of subsystems that land on their own. An empty one does nothing.
struct PanelServices {
    std::function<void()> ShowOptions;  // frmOption shown modally; returns once it is hidden
    std::function<void()> SndCloseAll;
    std::function<void()> TapeInit;
    std::function<void()> TapeRelease;
    std::function<void()> WriteIniInfo;
    std::function<bool()> SpeechAvailable;  // none: no speech component
    // The tape buttons cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet.
    std::function<void()> TapeBack, TapeNext, TapeStop, TapeAdjust;
};

}  // namespace tenlio
