// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the operation core drives and reads: the board, the ticket preview, the sounds, the tape,
// the message box, the panel and the options. Windows and devices implement these; tests use fakes.
#pragma once

#include <cstdint>
#include <string>

#include "core/degit_value.h"

namespace tenlio {

// The fare cells Degit(1) to Degit(60) and the stop-name line ChimeiCtl of the board.
class BoardPort {
public:
    virtual ~BoardPort() = default;
    virtual void SetDegitValue(int cell, const DegitValue& value) = 0;
    // ResetDegit: lit lights every segment, otherwise every segment goes dark.
    virtual void ResetDegit(int cell, bool lit) = 0;
    virtual int16_t TsugiwaMode() const = 0;
    virtual void SetTsugiwaMode(int16_t mode) = 0;
    virtual void SetChimei(const std::string& text) = 0;
};

// The control panel's ticket preview picture picSeirikenPrev and the plug-in drawing on it.
struct TicketDrawing {
    std::string PluginPath;
    std::string StopName;
    std::string DateText;  // MM-DD-YYYY or the fixed date
    std::string TimeText;  // HH:MM:SS
    int32_t RouteNo = 0;
    int16_t TicketNo = 0;
    int16_t Row = 0;
    int32_t CompanyIndex = -1;
    bool operator==(const TicketDrawing&) const = default;
};

class PreviewPort {
public:
    virtual ~PreviewPort() = default;
    virtual void Clear() = 0;
    virtual void Draw(const TicketDrawing& drawing) = 0;  // Kest4_DrawSeiriken, then a refresh
};

class SoundPort {
public:
    virtual ~SoundPort() = default;
    // SndPlayFile: slot "S1" to "S4"; sync plays to the end before returning.
    virtual void SndPlayFile(const std::string& path, const std::string& slot, bool sync, int pauseMs) = 0;
};

class TapePort {
public:
    virtual ~TapePort() = default;
    virtual void TapeLoad(const std::string& folder, const std::string& routeStem) = 0;
};

// Event handling and time, so that the reset's pause and "let pending events run" are explicit.
struct LocalTime {
    int Year = 2000, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;
};

class EnvironmentPort {
public:
    virtual ~EnvironmentPort() = default;
    virtual void ProcessEvents() = 0;
    virtual void Sleep(int ms) = 0;  // blocks without handling events
    virtual LocalTime Now() const = 0;
    // An OK-only message box with no icon and the application's title.
    virtual void ShowMessage(const std::string& text) = 0;
};

// The control panel's own values that the core reads and the buttons it unlocks.
class OperationPanelPort {
public:
    virtual ~OperationPanelPort() = default;
    virtual bool LateNight() const = 0;        // Check2 checked
    virtual int32_t CompanyIndex() const = 0;  // Combo1 item number, -1 for none
    virtual void EnableStepButtons() = 0;      // Command2(0), Command2(1) and Check1
};

// The options the core reads, named after the options dialog's controls. Check boxes give 0 or 1,
// option buttons true when selected, lists the item number or -1 for none.
class OptionsView {
public:
    virtual ~OptionsView() = default;
    virtual std::string Text2(int index) const = 0;           // 0 fare-data folder, 1 broadcast-data folder
    virtual std::string txtSelectSound(int index) const = 0;  // sound files 0 to 10
    virtual bool Option2(int index) const = 0;                // step sound: 0 always, 1 by column
    virtual int Combo1() const = 0;                           // the step-sound column (item + 1)
    virtual bool Option6(int index) const = 0;                // 0 synchronous step sound
    virtual int Check3(int index) const = 0;                  // information cells 0 to 3, 4 count from 0
    virtual int Combo4(int index) const = 0;                  // information cell numbers / data column
    virtual bool Option4(int index) const = 0;                // ticket date mode 0 to 2
    virtual std::string Label10() const = 0;                  // the fixed ticket date
    virtual int chkUseSeiriPrev() const = 0;
    virtual std::string txtSeiriPlgDir() const = 0;
    virtual int Combo6() const = 0;  // next-stop prefix mode
};

}  // namespace tenlio
