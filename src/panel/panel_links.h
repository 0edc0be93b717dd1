// What the control panel drives besides the operation core: the board window's caption, enabling,
// scroll settings, clock, backlight and shape, and the program's other subsystems.
#pragma once

#include <cstdint>
#include <functional>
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
    // The backlight handler Option4_Click: 0 OFF, 1 ON1, 2 ON2.
    virtual void Backlight(int16_t index) = 0;
    virtual void DeleteRgn() = 0;
};

// The operations of subsystems that land on their own. An empty one does nothing.
struct PanelServices {
    std::function<void()> ShowOptions;   // frmOption shown modally; returns once it is hidden
    std::function<void()> SndCloseAll;
    std::function<void()> TapeInit;
    std::function<void()> TapeRelease;
    std::function<void()> WriteIniInfo;
    std::function<bool()> SpeechAvailable;  // none: no speech component
    // The tape buttons cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet.
    std::function<void()> TapeBack, TapeNext, TapeStop, TapeAdjust;
};

}  // namespace tenlio
