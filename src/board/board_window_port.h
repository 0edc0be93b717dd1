// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the control panel does to the board window. The board implements it.
#pragma once

#include <cstdint>
#include <string>

namespace tenlio {

class BoardWindowPort {
public:
    virtual ~BoardWindowPort() = default;
    virtual void SetBoardCaption(const std::string& caption) = 0;
    virtual void SetBoardEnabled(bool enabled) = 0;
    // Speed and ScrollStartWait of the stop-name line ChimeiCtl.
    virtual void SetScrollSpeed(int16_t speed) = 0;
    virtual void SetScrollStartWait(int32_t ms) = 0;
    // Timer1 stopped and both clock cells given an empty Value.
    virtual void StopClock() = 0;
    // Timer1 started when the hour clock cell is visible.
    virtual void StartClockIfVisible() = 0;
    // The backlight switch, which the panel's Option4_Click runs: 0 OFF, 1 ON1, 2 ON2.
    virtual void Backlight(int16_t state) = 0;
};

}  // namespace tenlio
