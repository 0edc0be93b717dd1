// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the board's start-up needs of the windows and modules around it. The control panel and the
// settings reader implement these; until they exist the start-up runs without them.
#pragma once

#include <cstdint>
#include <functional>

namespace tenlio {

class OptionsTarget;

// The control panel frmCtl as the board sees it.
class PanelWindowPort {
public:
    virtual ~PanelWindowPort() = default;
    virtual void Show() = 0;               // not modally; the panel's load runs
    virtual void Raise() = 0;              // to the top of the window order, not moved or resized
    virtual void MoveToBottomRight() = 0;  // its bottom-right corner at the screen's
    virtual void SetEnabled(bool enabled) = 0;
    // The selected backlight button Option4(0..2): 0 OFF, 1 ON1, 2 ON2, -1 none.
    virtual int16_t BacklightState() const = 0;
};

// The settings file module mdlIniIoEx: reads the file and applies it (a missing file changes nothing).
class SettingsReaderPort {
public:
    virtual ~SettingsReaderPort() = default;
    virtual void ReadIniInfo() = 0;
};

// What the board's load calls besides itself. Any part may be missing.
struct StartUpParts {
    std::function<void()> SndCloseAll;
    PanelWindowPort* Panel = nullptr;
    // What the defaults are applied to (board_options.h): the board's labels, cells, stop-name
    // line and backlight.
    OptionsTarget* Options = nullptr;
    SettingsReaderPort* Settings = nullptr;
};

}  // namespace tenlio
