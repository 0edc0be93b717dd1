// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the remote control reports of the board and the panel, and its JSON form.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "components/degit_format.h"
#include "core/degit_value.h"
#include "core/fare_cells.h"

namespace tenlio {

struct BoardState {
    std::string Route;  // the route digits as entered
    int Section = 0;
    int Row = 0;  // the row shown, 0 before a route is loaded
    std::string StopName;
    int TicketNo = 0;
    // What each fare cell shows, one character per digit cell, blank digit cells as spaces.
    std::array<std::string, kFareCells> Fares{};
    bool Prefix = false;  // the "次は" prefix leads the stop name
    bool LateNight = false;
    int Backlight = 0;  // 0 OFF, 1 ON1, 2 ON2
    bool DisplayClear = false;
    bool Resetting = false;  // the reset's pause
    // Why the route's broadcast data did not load ("0tp.csv: line 3: ..."); empty when it did.
    std::string BroadcastProblem;
    bool operator==(const BoardState&) const = default;
};

// The characters a seven-segment row shows, padded on the left to its Keta cells.
std::string ShownDigits(const DegitValue& value, const DegitSettings& settings);

// One JSON object on one line, the keys in the order of BoardState, text in UTF-8.
std::string ToJson(const BoardState& state);

// A bound on how often the state is reported: at most once per frame interval.
class FrameGate {
public:
    explicit FrameGate(int64_t frameMs) : frameMs_(frameMs) {}
    // Milliseconds from `nowMs` until a report is allowed; 0 when one is allowed now.
    int64_t Wait(int64_t nowMs) const;
    void Reported(int64_t nowMs) { last_ = nowMs; }
    int64_t FrameMs() const { return frameMs_; }

private:
    int64_t frameMs_;
    int64_t last_ = INT64_MIN / 2;
};

}  // namespace tenlio
