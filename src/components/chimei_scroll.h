// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scroll of a long stop name, one step at a time: how far each step moves the dot surface,
// the pause before each new pass, and the rule that ends a pass. No clock and no drawing here;
// the component runs one step per elapsed millisecond.
#pragma once

#include <cstdint>

namespace tenlio {

enum class ChimeiVariant {
    D,   // ChimeiCtl_D: Speed / 200 px per step; a pass ends a window width after the name left
    DX,  // ChimeiCtl_DX: Speed ÷ 200 + Speed / 200 px per step; a pass ends when the name left
};

class ChimeiScroll {
public:
    // Starts a scroll of a surface `surfaceWidth` px wide in a frame `frameWidth` px wide.
    // A Speed of 0 becomes 1, as it did on the component.
    ChimeiScroll(ChimeiVariant variant, int16_t speed, int32_t startWaitMs, int surfaceWidth, int frameWidth);

    // One step; returns the milliseconds the line then rests before the next step (1, or the
    // pause when a pass has just ended).
    int32_t Step();

    // Ends the scroll: the dot surface returns to left edge 0.
    void Stop();

    double Left() const { return left_; }
    int16_t Speed() const { return speed_; }
    bool Stopped() const { return stopped_; }
    int64_t Steps() const { return steps_; }

    // Speed and the pause may change while a scroll runs (the panel's scroll bars).
    void SetSpeed(int16_t speed) { speed_ = speed; }
    void SetStartWait(int32_t ms) { startWaitMs_ = ms; }

private:
    int32_t Pause() const { return startWaitMs_ < 0 ? 0 : startWaitMs_; }

    ChimeiVariant variant_;
    int16_t speed_;
    int32_t startWaitMs_;
    int surfaceWidth_;
    int frameWidth_;
    double pos_;
    double left_;
    bool stopped_ = false;
    int64_t steps_ = 0;
};

}  // namespace tenlio
