// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board and the environment as the control panel drives them, with every change of what the
// board shows and every message reported to the remote control.
#pragma once

#include <functional>
#include <string>

#include "core/ports.h"

namespace tenlio {

class ObservedBoard : public BoardPort {
public:
    explicit ObservedBoard(BoardPort& board) : board_(board) {}

    void SetDegitValue(int cell, const DegitValue& value) override;
    void ResetDegit(int cell, bool lit) override;
    int16_t TsugiwaMode() const override { return board_.TsugiwaMode(); }
    void SetTsugiwaMode(int16_t mode) override { board_.SetTsugiwaMode(mode); }
    void SetChimei(const std::string& text) override;

    // Whether the stop-name line shows a name led by the "次は" prefix.
    bool PrefixShown() const { return prefixShown_; }
    // Told after each change of a cell or of the stop-name line.
    std::function<void()> Changed;

private:
    void Report() {
        if (Changed) Changed();
    }
    BoardPort& board_;
    bool prefixShown_ = false;
};

class ObservedEnvironment : public EnvironmentPort {
public:
    explicit ObservedEnvironment(EnvironmentPort& environment) : environment_(environment) {}

    void ProcessEvents() override { environment_.ProcessEvents(); }
    void Sleep(int ms) override;
    LocalTime Now() const override { return environment_.Now(); }
    // Told first, then the message box is shown (and waits for the operator).
    void ShowMessage(const std::string& text) override;

    std::function<void(const std::string&)> MessageShown;
    // When set, a sleep is taken in slices of a few milliseconds, and this runs after each, with
    // `over` true after the last.
    std::function<void(bool over)> BetweenSleeps;

private:
    EnvironmentPort& environment_;
};

}  // namespace tenlio
