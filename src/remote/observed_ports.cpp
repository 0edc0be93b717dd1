// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/observed_ports.h"

#include <algorithm>
#include <chrono>

namespace tenlio {

void ObservedBoard::SetDegitValue(int cell, const DegitValue& value) {
    board_.SetDegitValue(cell, value);
    Report();
}

void ObservedBoard::ResetDegit(int cell, bool lit) {
    board_.ResetDegit(cell, lit);
    Report();
}

void ObservedBoard::SetChimei(const std::string& text) {
    board_.SetChimei(text);
    // The prefix is drawn by the name's SetChimei in the mode the line has then.
    prefixShown_ = !text.empty() && board_.TsugiwaMode() != 0;
    Report();
}

void ObservedEnvironment::Sleep(int ms) {
    if (!BetweenSleeps) return environment_.Sleep(ms);
    // A slice counts as long as it took, so the whole sleep lasts as long as asked.
    constexpr int kSliceMs = 2;
    for (int left = ms; left > 0;) {
        const int slice = std::min(left, kSliceMs);
        const auto start = std::chrono::steady_clock::now();
        environment_.Sleep(slice);
        BetweenSleeps(false);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        left -= std::max(slice, static_cast<int>(took.count()));
    }
    BetweenSleeps(true);
}

void ObservedEnvironment::ShowMessage(const std::string& text) {
    if (MessageShown) MessageShown(text);
    environment_.ShowMessage(text);
}

}  // namespace tenlio
