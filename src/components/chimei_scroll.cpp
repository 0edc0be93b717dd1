// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/chimei_scroll.h"

namespace tenlio {

ChimeiScroll::ChimeiScroll(ChimeiVariant variant, int16_t speed, int32_t startWaitMs, int surfaceWidth, int frameWidth)
    : variant_(variant),
      speed_(speed == 0 ? int16_t{1} : speed),
      startWaitMs_(startWaitMs),
      surfaceWidth_(surfaceWidth),
      frameWidth_(frameWidth),
      pos_(frameWidth),
      left_(frameWidth) {}

int32_t ChimeiScroll::Step() {
    if (stopped_) return 0;
    ++steps_;
    if (variant_ == ChimeiVariant::D) {
        pos_ -= speed_ / 200.0;
        left_ = pos_;
        // The pass ends once the name's right end is a whole window width beyond the left edge.
        if (left_ + surfaceWidth_ <= -frameWidth_) {
            left_ = pos_ = frameWidth_;
            return 1 + Pause();
        }
        return 1;
    }
    // ChimeiCtl_DX moves by the whole part of Speed / 200 and then by the real quotient.
    pos_ -= speed_ / 200;
    left_ = pos_;
    int32_t rest = 1;
    if (left_ <= -surfaceWidth_) {
        left_ = pos_ = frameWidth_;
        rest = Pause();
    }
    pos_ -= speed_ / 200.0;
    return rest;
}

void ChimeiScroll::Stop() {
    stopped_ = true;
    left_ = 0;
}

}  // namespace tenlio
