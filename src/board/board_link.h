// What the control panel does to the board window, and the board's side of it.
#pragma once

#include <cstdint>
#include <string>

namespace tenlio {

class Form1;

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
};

class BoardLink : public BoardWindowPort {
public:
    explicit BoardLink(Form1& board) : board_(board) {}

    void SetBoardCaption(const std::string& caption) override;
    void SetBoardEnabled(bool enabled) override;
    void SetScrollSpeed(int16_t speed) override;
    void SetScrollStartWait(int32_t ms) override;
    void StopClock() override;
    void StartClockIfVisible() override;
    void Backlight(int16_t index) override;

private:
    Form1& board_;
};

}  // namespace tenlio
