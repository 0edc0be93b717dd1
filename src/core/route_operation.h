// The control panel's logic: the reset, the data steps and the presentation of a row (DispData).
#pragma once

#include <optional>
#include <string>

#include "core/ports.h"
#include "core/route_file.h"
#include "core/route_setting.h"
#include "core/route_table.h"

namespace tenlio {

struct RoutePorts {
    BoardPort& Board;
    PreviewPort& Preview;
    SoundPort& Sound;
    TapePort& Tape;
    EnvironmentPort& Environment;
    PanelPort& Panel;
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
    // Command2(index): 0 one row back, 1 one row forward.
    void Step(int index);
    // Presents one row of the table on the board and the preview.
    void DispData(int row);

    // CommandButton1(index) of the keypad panel.
    void KeypadClick(int index);
    // A click in a route digit list List2 or a section digit list List3.
    void RouteListClick();
    void SectionListClick();

    RouteState State;
    RouteTable Table;
    Keypad Keys;
    std::string TicketDate;
    int16_t SavedTsugiwaMode = 0;

private:
    void PlayKeySound(int soundIndex);
    // The step sound file for `row`; none when the row chooses no sound.
    std::optional<std::string> StepSound(int row) const;

    RoutePorts ports_;
};

}  // namespace tenlio
