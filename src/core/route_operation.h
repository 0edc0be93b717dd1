// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control panel's logic: the reset, the data steps and the presentation of a row (DispData).
// RouteOperation alone changes the route state, the route table and the keypad's displays.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/ports.h"
#include "core/route_setting.h"
#include "core/route_table.h"

namespace tenlio {

struct RoutePorts {
    BoardPort& Board;
    PreviewPort& Preview;
    SoundPort& Sound;
    TapePort& Tape;
    EnvironmentPort& Environment;
    OperationPanelPort& Panel;
    const OptionsView& Options;
};

// The reset's messages, one per outcome that refuses the route.
extern const char* const kMessageMissing;
extern const char* const kMessageNoRecords;
extern const char* const kMessageSectionTooLarge;
// The text the stop-name line shows during the reset's pause.
extern const char* const kResetText;
constexpr int kResetPauseMs = 3000;

// "MM-DD-YYYY" and "HH:MM:SS".
std::string TicketDateText(const LocalTime& t);
std::string TimeText(const LocalTime& t);

class RouteOperation {
public:
    explicit RouteOperation(RoutePorts ports) : ports_(ports) {}

    // Command1(index): 0 resets from the list panel's selections, any other index from the
    // keypad's displays.
    void Reset(int index, const ListSelections& lists = {});
    // Command2(index), and the tape's data steps: 0 one row back, 1 one row forward.
    void Step(int index);
    // Presents one row of the table on the board and the preview.
    void DispData(int row);
    // DispData of the row shown now.
    void Redisplay();
    // The stop name and the ticket number of the row shown now.
    const std::string& StopName() const;
    int16_t TicketNo() const;

    // CommandButton1(index) of the keypad panel.
    void KeypadClick(int index);
    // A click in a route digit list List2 or a section digit list List3.
    void RouteListClick();
    void SectionListClick();

    const RouteState& State() const { return state_; }
    const Keypad& Keys() const { return keys_; }
    // The ticket date taken at the last successful reset.
    const std::string& TicketDate() const { return ticketDate_; }
    // Whether a reset has loaded a route, so that a row is shown.
    bool RouteLoaded() const { return routeLoaded_; }
    // The reset's pause: from the painted lit cells to their zeros.
    bool Resetting() const { return resetting_; }
    // Told as the reset's pause starts and as it ends. The windows stand still in between, so
    // whoever reports the state must do it from here.
    void SetPauseListener(std::function<void()> listener) { pauseListener_ = std::move(listener); }

private:
    void PlayKeySound(int soundIndex);
    void SetResetting(bool resetting);
    // The step sound file for `row`; none when the row chooses no sound.
    std::optional<std::string> StepSound(int row) const;

    RoutePorts ports_;
    RouteState state_;
    RouteTable table_;
    Keypad keys_;
    std::string ticketDate_;
    int16_t savedTsugiwaMode_ = 0;
    bool routeLoaded_ = false;
    bool resetting_ = false;
    std::function<void()> pauseListener_;
};

}  // namespace tenlio
