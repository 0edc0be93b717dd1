// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/remote_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/route_operation.h"
#include "core/route_setting.h"
#include "panel/frm_ctl.h"
#include "remote/remote_names.h"

namespace tenlio {
namespace {

// Drives the control panel through its own widgets and reports the resulting board state at a
// bounded rate. An action with limits checks its arguments first, then Locked decides whether the
// control can be used, so a refusal comes before a widget is touched. What the panel's handlers
// change comes back through the hooks set in the constructor, which lead to Changed or, for the
// reset's pause, to ReportNow. Both end in Report, which emits a state only when it differs from
// the last one emitted. A message shown during a reset reaches Reset through message_.
bool IsDigits(const std::string& text, size_t most) {
    if (text.size() > most) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

RemoteError InvalidArgs(std::string message) { return {kErrorInvalidArgs, std::move(message)}; }

}  // namespace

RemoteControl::RemoteControl(frmCtl& panel, RouteOperation& operation, ObservedBoard& board,
                             ObservedEnvironment& environment, FareCellText fares, int frameMs)
    : panel_(panel),
      controls_(panel.Controls()),
      operation_(operation),
      board_(board),
      environment_(environment),
      fares_(std::move(fares)),
      gate_(frameMs) {
    clock_.start();
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5% early
    connect(&frame_, &QTimer::timeout, this, &RemoteControl::Report);
    board_.Changed = [this] { Changed(); };
    // The text is kept before it is passed on, because Reset looks at message_ after its click to
    // learn whether the reset was refused.
    environment_.MessageShown = [this](const std::string& text) {
        message_ = text;
        if (MessageShown) MessageShown(text);
    };
    operation_.SetPauseListener([this] {
        if (operation_.Resetting())
            ReportNow();
        else
            Changed();
    });
    const QAbstractButton* toggles[] = {controls_.Check1, controls_.Check2, controls_.Option4[0], controls_.Option4[1],
                                        controls_.Option4[2]};
    // Changing the selected Option4 button toggles two buttons, the old one off and the new one
    // on; the frame timer merges both signals into one report.
    for (const QAbstractButton* toggle : toggles)
        connect(toggle, &QAbstractButton::toggled, this, &RemoteControl::Changed);
}

// The hooks capture this object, so they are cleared before it goes. The board, the environment
// and the operation must therefore outlive it.
RemoteControl::~RemoteControl() {
    board_.Changed = nullptr;
    environment_.MessageShown = nullptr;
    environment_.BetweenSleeps = nullptr;
    operation_.SetPauseListener(nullptr);
}

// Returns nothing when the control can be used. The modal check comes first because a control can
// still count as enabled while a modal window blocks the operator's input to it. The later tests
// only choose the reason for a disabled control, and the first that fits wins.
RemoteResult RemoteControl::Locked(QWidget* control, const char* caption) const {
    std::string why;
    if (QApplication::activeModalWidget())
        why = "a dialog or message box is open";
    else if (control->isEnabled())
        return std::nullopt;
    else if (!panel_.isEnabled())
        why = "the panel is locked by an open dialog";
    else if (controls_.Check1->isChecked() && control != controls_.Check1)
        why = "the display clear is on";
    else if (!operation_.RouteLoaded())
        why = "no route has been reset yet";
    else if (const QWidget* tape = controls_.grpVk_Tape; tape->isAncestorOf(control))
        why = tape->toolTip().isEmpty() ? "the announcement tape is not available (no speech)"
                                        : "no broadcast data for this route: " + tape->toolTip().toStdString();
    else
        why = "it is disabled";
    return RemoteError{kErrorLocked,
                       std::string(caption) + " (" + control->objectName().toStdString() + ") is locked: " + why};
}

RemoteResult RemoteControl::Press(QAbstractButton* button, const char* caption) {
    if (auto refused = Locked(button, caption)) return refused;
    // click() does nothing on a disabled button, so without the check above a locked control would
    // look like a success.
    button->click();
    return std::nullopt;
}

RemoteResult RemoteControl::SetToggle(QAbstractButton* button, const char* caption, bool on) {
    if (auto refused = Locked(button, caption)) return refused;
    // A click flips the button, so one already in the wanted state is left alone; the call then
    // succeeds without running a handler.
    if (button->isChecked() != on) button->click();
    return std::nullopt;
}

void RemoteControl::EnterOnLists(const std::string& route, const std::string& section) {
    // The digits stand at the right; a list left of them has no selection and so gives no digit.
    const auto enter = [](const auto& lists, const std::string& digits) {
        const int count = static_cast<int>(lists.size());
        // With five lists and the digits "12", first is 3: lists 0 to 2 are cleared, list 3 gets
        // row 1 and list 4 gets row 2. Empty digits clear them all.
        const int first = count - static_cast<int>(digits.size());
        for (int i = 0; i < count; ++i) {
            QListWidget* list = lists[static_cast<size_t>(i)];
            if (i < first) {
                const QSignalBlocker quiet(list);  // no operator's click, so no sound
                list->setCurrentRow(-1);
                list->clearSelection();
                list->scrollToTop();
            } else {
                // The row number is the digit itself, which relies on Reset having let only '0' to
                // '9' through.
                list->setCurrentRow(digits[static_cast<size_t>(i - first)] - '0');
            }
        }
    };
    enter(controls_.List2, route);
    enter(controls_.List3, section);
}

// Digit n is the key at index n. The route key goes before the route's digits and the section key
// before the section's, even when the text is empty.
void RemoteControl::EnterOnKeypad(const std::string& route, const std::string& section) {
    const auto key = [this](int index) { controls_.CommandButton1[static_cast<size_t>(index)]->click(); };
    key(kKeyRoute);
    for (const char digit : route)
        key(digit - '0');
    key(kKeySection);
    for (const char digit : section)
        key(digit - '0');
}

RemoteResult RemoteControl::Reset(const std::string& route, const std::string& section) {
    if (!IsDigits(route, kRouteDigits) || !IsDigits(section, kSectionDigits))
        return InvalidArgs("the route is up to " + std::to_string(kRouteDigits) + " digits and the section up to " +
                           std::to_string(kSectionDigits) + " digits");
    // The entry panel in front decides both how the digits are entered and which reset button is
    // pressed, so the two must be chosen together.
    const bool keypad = panel_.FrontEntryPanel() == 1;
    QAbstractButton* button = controls_.Command1[keypad ? 1 : 0];
    // This is checked before the digits are entered, so that a refused call leaves the operator's
    // entry as it was.
    if (auto refused = Locked(button, "リセット")) return refused;
    if (keypad)
        EnterOnKeypad(route, section);
    else
        EnterOnLists(route, section);
    // Cleared after the entry and just before the click, so that an older message is not taken for
    // this reset's refusal.
    message_.reset();
    button->click();
    if (message_) return RemoteError{kErrorResetRefused, *std::exchange(message_, std::nullopt)};
    return std::nullopt;
}

RemoteResult RemoteControl::Next() { return Press(controls_.Command2[1], "データ送り"); }
RemoteResult RemoteControl::Back() { return Press(controls_.Command2[0], "データ戻し"); }
RemoteResult RemoteControl::SetDisplayClear(bool on) { return SetToggle(controls_.Check1, "表示消去", on); }
RemoteResult RemoteControl::SetLateNight(bool on) { return SetToggle(controls_.Check2, "深夜料金", on); }

RemoteResult RemoteControl::SetBacklight(int state) {
    // The range is checked first because state is used as an index into Option4.
    if (state < 0 || state > 2) return InvalidArgs("the backlight is 0 (OFF), 1 (ON1) or 2 (ON2)");
    // The buttons are exclusive: pressing the selected one changes nothing.
    return SetToggle(controls_.Option4[static_cast<size_t>(state)], "バックライト", true);
}

RemoteResult RemoteControl::TapeNext() { return Press(controls_.Tape[PanelControls::cmdTapeNext], "送り"); }
RemoteResult RemoteControl::TapeBack() { return Press(controls_.Tape[PanelControls::cmdTapeBack], "戻し"); }
RemoteResult RemoteControl::TapeStop() { return Press(controls_.Tape[PanelControls::cmdTapeStop], "■"); }

RemoteResult RemoteControl::SetScroll(int speed, int wait) {
    // Both values are checked before either is set, so a bad wait does not leave a new speed
    // behind.
    if (speed < 1 || speed > 2000 || wait < 0 || wait > 3000)
        return InvalidArgs("the scroll speed is 1 to 2000 and the wait 0 to 3000");
    // The lock of the speed bar stands for both bars.
    if (auto refused = Locked(controls_.HScroll1[0], "ｽｸﾛｰﾙ速度")) return refused;
    panel_.SetHScroll1(0, speed);
    panel_.SetHScroll1(1, wait);
    return std::nullopt;
}

BoardState RemoteControl::State() const {
    // operation_ is a reference and stays non-const even in this const method; the const alias
    // limits the calls below to const members.
    const RouteOperation& operation = operation_;
    const RouteState& route = operation.State();
    BoardState s;
    s.Route = route.RouteNo;
    s.Section = route.SectionNo;
    // Until a route is loaded, the row and the ticket number stay 0 and the name stays empty.
    if (operation.RouteLoaded()) {
        // DataIndex counts from 0, so index 0 is reported as row 1 and 0 is left to mean no row.
        s.Row = route.DataIndex + 1;
        s.StopName = operation.StopName();
        s.TicketNo = operation.TicketNo();
    }
    // Cells are numbered from 1, but the array starts at 0.
    for (int cell = 1; cell <= kFareCells; ++cell)
        s.Fares[static_cast<size_t>(cell - 1)] = fares_(cell);
    s.Prefix = board_.PrefixShown();
    s.LateNight = panel_.LateNight();
    s.Backlight = panel_.BacklightState();
    s.DisplayClear = controls_.Check1->isChecked();
    s.Resetting = operation.Resetting();
    s.BroadcastProblem = controls_.grpVk_Tape->toolTip().toStdString();
    return s;
}

void RemoteControl::Changed() {
    // A running timer is not restarted, so a steady stream of changes cannot put the report off.
    // With a 16 ms frame and a report at 100, a change at 105 starts an 11 ms wait and one at 110
    // joins it. A wait of 0 still goes through the event loop, so the report follows the running
    // handler.
    if (!frame_.isActive()) frame_.start(static_cast<int>(gate_.Wait(clock_.elapsed())));
}

void RemoteControl::ReportNow() {
    // The pause blocks the thread for seconds; waiting out the rest of a frame keeps the bound.
    if (const int64_t wait = gate_.Wait(clock_.elapsed()); wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    // The report below covers the pending changes too, so the timer need not fire for them.
    frame_.stop();
    Report();
}

void RemoteControl::Report() {
    BoardState state = State();
    // An unchanged state returns before the gate is marked, so it does not delay the next real
    // change.
    if (reported_ && *reported_ == state) return;
    gate_.Reported(clock_.elapsed());
    // Stored before the signal, so that a slot that leads back here compares against the state
    // being sent.
    reported_ = state;
    emit StateChanged(state);
}

}  // namespace tenlio
