// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The remote control: each call presses the control panel's own controls, as the operator would,
// so the same handlers run with the same sounds, messages, locks and order. A control the panel
// keeps locked at that moment refuses the call and nothing changes. The state of the board is
// reported after every change, at most once per display frame.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "components/qt_units.h"
#include "remote/board_state.h"
#include "remote/observed_ports.h"

class QAbstractButton;
class QWidget;

namespace tenlio {

class RouteOperation;
class frmCtl;
struct PanelControls;

struct RemoteError {
    std::string Name;  // one of the error names of remote_names.h
    std::string Message;
};
using RemoteResult = std::optional<RemoteError>;

// What fare cell 1 to 60 shows, as ShownDigits gives it.
using FareCellText = std::function<std::string(int cell)>;

class RemoteControl : public QObject {
    Q_OBJECT
public:
    // The panel must drive `operation`, which must have been made with `board` and `environment`
    // as its board and environment.
    RemoteControl(frmCtl& panel, RouteOperation& operation, ObservedBoard& board, ObservedEnvironment& environment,
                  FareCellText fares, int frameMs = DisplayFrameMs());
    ~RemoteControl() override;

    // The digits as text (route up to 5, section up to 3, either may be empty) entered on the
    // entry panel in front, then its リセット. A refused route ends with the reset's message.
    RemoteResult Reset(const std::string& route, const std::string& section);
    RemoteResult Next();
    RemoteResult Back();
    RemoteResult SetDisplayClear(bool on);
    RemoteResult SetLateNight(bool on);
    RemoteResult SetBacklight(int state);  // 0 OFF, 1 ON1, 2 ON2
    RemoteResult TapeNext();
    RemoteResult TapeBack();
    RemoteResult TapeStop();
    RemoteResult SetScroll(int speed, int wait);  // 1 to 2000; 0 to 3000 ms

    BoardState State() const;

    // Runs between the slices of the reset's pause, and after it with `over` true.
    void SetBetweenSleeps(std::function<void(bool over)> run) { environment_.BetweenSleeps = std::move(run); }

    // Told of a message as the panel shows it, before the operator has closed it.
    std::function<void(const std::string&)> MessageShown;

signals:
    void StateChanged(const tenlio::BoardState& state);

private:
    // Refuses when the control is locked now, saying why.
    RemoteResult Locked(QWidget* control, const char* caption) const;
    RemoteResult Press(QAbstractButton* button, const char* caption);
    RemoteResult SetToggle(QAbstractButton* button, const char* caption, bool on);
    void EnterOnLists(const std::string& route, const std::string& section);
    void EnterOnKeypad(const std::string& route, const std::string& section);

    // A change: reported at the next frame. The reset's pause: reported at once, since nothing
    // runs until it is over.
    void Changed();
    void ReportNow();
    void Report();

    frmCtl& panel_;
    const PanelControls& controls_;
    RouteOperation& operation_;
    ObservedBoard& board_;
    ObservedEnvironment& environment_;
    FareCellText fares_;
    FrameGate gate_;
    QElapsedTimer clock_;
    QTimer frame_;
    std::optional<BoardState> reported_;
    std::optional<std::string> message_;
};

}  // namespace tenlio
