#include "remote/remote_control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <chrono>
#include <cmath>
#include <thread>

#include "panel/frm_ctl.h"
#include "remote/remote_names.h"

namespace tenlio {
namespace {

constexpr int kRouteDigits = 5;
constexpr int kSectionDigits = 3;
constexpr int kKeypadRoute = 10;    // "系統"
constexpr int kKeypadSection = 11;  // "区間"

bool IsDigits(const std::string& text, size_t most) {
    if (text.size() > most) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

RemoteError InvalidArgs(std::string message) { return {kErrorInvalidArgs, std::move(message)}; }

std::string Indexed(const char* name, int index) { return std::string(name) + "(" + std::to_string(index) + ")"; }

}  // namespace

int DisplayFrameMs() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    return std::max(1, static_cast<int>(std::ceil(1000.0 / rate)));
}

RemoteControl::RemoteControl(frmCtl& panel, ObservedBoard& board, ObservedEnvironment& environment, FareCellText fares,
                             int frameMs)
    : panel_(panel), board_(board), environment_(environment), fares_(std::move(fares)), gate_(frameMs) {
    clock_.start();
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5% early
    connect(&frame_, &QTimer::timeout, this, &RemoteControl::Report);
    board_.Changed = [this] { Changed(); };
    environment_.MessageShown = [this](const std::string& text) {
        message_ = text;
        if (MessageShown) MessageShown(text);
    };
    panel_.Operation().SetPauseListener([this] {
        if (panel_.Operation().Resetting())
            ReportNow();
        else
            Changed();
    });
    for (const char* name : {"Check1", "Check2", "Option4(0)", "Option4(1)", "Option4(2)"})
        connect(Control(name), &QAbstractButton::toggled, this, &RemoteControl::Changed);
}

RemoteControl::~RemoteControl() {
    board_.Changed = nullptr;
    environment_.MessageShown = nullptr;
    panel_.Operation().SetPauseListener(nullptr);
}

template <typename W>
W* RemoteControl::Control(const char* name) const {
    W* control = panel_.findChild<W*>(name);
    Q_ASSERT(control);
    return control;
}

RemoteResult RemoteControl::Locked(QWidget* control, const char* caption) const {
    std::string why;
    if (QApplication::activeModalWidget())
        why = "a dialog or message box is open";
    else if (control->isEnabled())
        return std::nullopt;
    else if (!panel_.isEnabled())
        why = "the panel is locked by an open dialog";
    else if (Control("Check1")->isChecked() && control != Control("Check1"))
        why = "the display clear is on";
    else if (!panel_.Operation().RouteLoaded())
        why = "no route has been reset yet";
    else if (QWidget* tape = Control<QWidget>("grpVk_Tape"); tape->isAncestorOf(control))
        why = "the announcement tape is not available (no speech, or no broadcast data for this route)";
    else
        why = "it is disabled";
    return RemoteError{kErrorLocked,
                       std::string(caption) + " (" + control->objectName().toStdString() + ") is locked: " + why};
}

RemoteResult RemoteControl::Press(const char* name, const char* caption) {
    QAbstractButton* button = Control(name);
    if (auto refused = Locked(button, caption)) return refused;
    button->click();
    return std::nullopt;
}

RemoteResult RemoteControl::SetToggle(const char* name, const char* caption, bool on) {
    QAbstractButton* button = Control(name);
    if (auto refused = Locked(button, caption)) return refused;
    if (button->isChecked() != on) button->click();
    return std::nullopt;
}

void RemoteControl::EnterOnLists(const std::string& route, const std::string& section) {
    // The digits stand at the right; a list left of them has no selection and so gives no digit.
    const auto enter = [this](const char* lists, int count, const std::string& digits) {
        const int first = count - static_cast<int>(digits.size());
        for (int i = 0; i < count; ++i) {
            auto* list = Control<QListWidget>(Indexed(lists, i).c_str());
            if (i < first) {
                const QSignalBlocker quiet(list);  // no operator's click, so no sound
                list->setCurrentRow(-1);
                list->clearSelection();
                list->scrollToTop();
            } else {
                list->setCurrentRow(digits[static_cast<size_t>(i - first)] - '0');
            }
        }
    };
    enter("List2", kRouteDigits, route);
    enter("List3", kSectionDigits, section);
}

void RemoteControl::EnterOnKeypad(const std::string& route, const std::string& section) {
    const auto key = [this](int index) { Control(Indexed("CommandButton1", index).c_str())->click(); };
    key(kKeypadRoute);
    for (const char digit : route)
        key(digit - '0');
    key(kKeypadSection);
    for (const char digit : section)
        key(digit - '0');
}

RemoteResult RemoteControl::Reset(const std::string& route, const std::string& section) {
    if (!IsDigits(route, kRouteDigits) || !IsDigits(section, kSectionDigits))
        return InvalidArgs("the route is up to 5 digits and the section up to 3 digits");
    const bool keypad = panel_.FrontEntryPanel() == 1;
    const std::string reset = Indexed("Command1", keypad ? 1 : 0);
    QAbstractButton* button = Control(reset.c_str());
    if (auto refused = Locked(button, "リセット")) return refused;
    if (keypad)
        EnterOnKeypad(route, section);
    else
        EnterOnLists(route, section);
    message_.reset();
    button->click();
    if (message_) return RemoteError{kErrorResetRefused, *std::exchange(message_, std::nullopt)};
    return std::nullopt;
}

RemoteResult RemoteControl::Next() { return Press("Command2(1)", "データ送り"); }
RemoteResult RemoteControl::Back() { return Press("Command2(0)", "データ戻し"); }
RemoteResult RemoteControl::SetDisplayClear(bool on) { return SetToggle("Check1", "表示消去", on); }
RemoteResult RemoteControl::SetLateNight(bool on) { return SetToggle("Check2", "深夜料金", on); }

RemoteResult RemoteControl::SetBacklight(int state) {
    if (state < 0 || state > 2) return InvalidArgs("the backlight is 0 (OFF), 1 (ON1) or 2 (ON2)");
    // The buttons are exclusive: pressing the selected one changes nothing.
    return SetToggle(Indexed("Option4", state).c_str(), "バックライト", true);
}

RemoteResult RemoteControl::TapeNext() { return Press("cmdTapeNext", "送り"); }
RemoteResult RemoteControl::TapeBack() { return Press("cmdTapeBack", "戻し"); }
RemoteResult RemoteControl::TapeStop() { return Press("cmdTapeStop", "■"); }

RemoteResult RemoteControl::SetScroll(int speed, int wait) {
    if (speed < 1 || speed > 2000 || wait < 0 || wait > 3000)
        return InvalidArgs("the scroll speed is 1 to 2000 and the wait 0 to 3000");
    if (auto refused = Locked(Control<QScrollBar>("HScroll1(0)"), "ｽｸﾛｰﾙ速度")) return refused;
    panel_.SetHScroll1(0, speed);
    panel_.SetHScroll1(1, wait);
    return std::nullopt;
}

BoardState RemoteControl::State() const {
    const RouteOperation& operation = panel_.Operation();
    const RouteState& route = operation.State();
    BoardState s;
    s.Route = route.RouteNo;
    s.Section = route.SectionNo;
    if (operation.RouteLoaded()) {
        s.Row = route.DataIndex + 1;
        s.StopName = operation.StopName();
        s.TicketNo = operation.TicketNo();
    }
    for (int cell = 1; cell <= kFareCells; ++cell)
        s.Fares[static_cast<size_t>(cell - 1)] = fares_(cell);
    s.Prefix = board_.PrefixShown();
    s.LateNight = panel_.LateNight();
    s.Backlight = panel_.BacklightState();
    s.DisplayClear = Control("Check1")->isChecked();
    s.Resetting = operation.Resetting();
    return s;
}

void RemoteControl::Changed() {
    if (!frame_.isActive()) frame_.start(static_cast<int>(gate_.Wait(clock_.elapsed())));
}

void RemoteControl::ReportNow() {
    // The pause blocks the thread for seconds; waiting out the rest of a frame keeps the bound.
    if (const int64_t wait = gate_.Wait(clock_.elapsed()); wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    frame_.stop();
    Report();
}

void RemoteControl::Report() {
    BoardState state = State();
    if (reported_ && *reported_ == state) return;
    gate_.Reported(clock_.elapsed());
    reported_ = state;
    emit StateChanged(state);
}

}  // namespace tenlio
