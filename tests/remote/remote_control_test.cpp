// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The remote control's calls against the control panel's own controls: a call runs the handlers
// that pressing its control runs, in the same order; a locked control refuses the call and
// nothing changes; the state follows the board; the reports keep to one per frame.
#include "remote/remote_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QTest>
#include <functional>

#include "remote/remote_names.h"
#include "remote_rig.h"

namespace tenlio {
namespace {
using ::testing::HasSubstr;

// Runs each case on two fresh rigs, one worked through its controls and one through the remote,
// and compares the call logs and the resulting states. A new remote call belongs in the table
// together with the hand action it stands for.
TEST_F(Remote, EachCallRunsTheHandlersOfItsControlInTheSameOrder) {
    struct Case {
        const char* Name;
        std::function<void(Rig&)> Before;  // on both panels, by hand
        std::function<void(Rig&)> ByHand;
        std::function<RemoteResult(RemoteControl&)> ByRemote;
    };
    const auto reset3 = [](Rig& r) { r.ResetOnLists("00012", "003"); };
    const Case cases[] = {
        {"next", reset3, [](Rig& r) { r.Click("Command2(1)"); }, [](RemoteControl& c) { return c.Next(); }},
        {"back", reset3, [](Rig& r) { r.Click("Command2(0)"); }, [](RemoteControl& c) { return c.Back(); }},
        {"display clear on", reset3, [](Rig& r) { r.Click("Check1"); },
         [](RemoteControl& c) { return c.SetDisplayClear(true); }},
        {"display clear off",
         [](Rig& r) {
             // The click toggles the display clear, so it must already be on for the compared
             // click to turn it off; the reset comes first because the control is locked until a
             // route is loaded.
             r.ResetOnLists("00012", "003");
             r.Click("Check1");
         },
         [](Rig& r) { r.Click("Check1"); }, [](RemoteControl& c) { return c.SetDisplayClear(false); }},
        {"late night, then a step", reset3,
         [](Rig& r) {
             // Late night changes the fares only from the next presentation on, so the step that
             // follows is part of the compared action.
             r.Control<QCheckBox>("Check2")->click();
             r.Click("Command2(1)");
         },
         [](RemoteControl& c) {
             // A RemoteResult holds something only when the call was refused; returning it here
             // hands the refusal to the check in the loop instead of hiding it behind the step.
             if (auto refused = c.SetLateNight(true)) return refused;
             return c.Next();
         }},
        {"backlight", nullptr, [](Rig& r) { r.Click("Option4(2)"); },
         [](RemoteControl& c) { return c.SetBacklight(2); }},
        {"scroll", nullptr,
         [](Rig& r) {
             // Index 0 is the speed and index 1 the wait, the order in which SetScroll takes them.
             r.panel->SetHScroll1(0, 100);
             r.panel->SetHScroll1(1, 500);
         },
         [](RemoteControl& c) { return c.SetScroll(100, 500); }},
        {"reset on the lists", nullptr, [](Rig& r) { r.ResetOnLists("00012", "005"); },
         [](RemoteControl& c) { return c.Reset("00012", "005"); }},
        {"reset on the keypad", [](Rig& r) { r.BringKeypadToFront(); },
         [](Rig& r) {
             // Key 10 goes before the route digits 1 and 2, key 11 before the section digit 5,
             // which makes this the same entry as Reset("12", "5").
             for (int key : {10, 1, 2, 11, 5})
                 r.Key(key);
             r.Click("Command1(1)");
         },
         [](RemoteControl& c) { return c.Reset("12", "5"); }},
        {"tape next",
         [](Rig& r) {
             // Tape calls are refused without a loaded route or with the tape frame disabled, so
             // both are set up first.
             r.ResetOnLists("00012", "003");
             r.EnableTape();
         },
         [](Rig& r) { r.Click("cmdTapeNext"); }, [](RemoteControl& c) { return c.TapeNext(); }},
        {"tape back",
         [](Rig& r) {
             r.ResetOnLists("00012", "003");
             r.EnableTape();
         },
         [](Rig& r) { r.Click("cmdTapeBack"); }, [](RemoteControl& c) { return c.TapeBack(); }},
        {"tape stop",
         [](Rig& r) {
             r.ResetOnLists("00012", "003");
             r.EnableTape();
         },
         [](Rig& r) { r.Click("cmdTapeStop"); }, [](RemoteControl& c) { return c.TapeStop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto hand = MakeRig(), remote = MakeRig();
        for (Rig* rig : {hand.get(), remote.get()}) {
            if (c.Before) c.Before(*rig);
            rig->log.clear();
        }
        c.ByHand(*hand);
        const RemoteResult result = c.ByRemote(*remote->remote);
        // The message is read only if the expectation fails, which is when the result holds a
        // refusal, so an empty result is not dereferenced.
        EXPECT_FALSE(result) << result->Message;
        // Two empty logs would be equal too; this makes sure the hand action reached something.
        EXPECT_FALSE(hand->log.empty());
        EXPECT_EQ(remote->log, hand->log);
        EXPECT_EQ(remote->remote->State(), hand->remote->State());
    }
}

// A reset that the panel itself turns down is unlike a locked control: the handlers run, so the
// log matches the one made by hand and ends in the message. That message also comes back as the
// result's text.
TEST_F(Remote, ARefusedResetEndsWithItsMessageAfterTheSameCalls) {
    auto hand = MakeRig(), remote = MakeRig();
    hand->ResetOnLists("00099", "001");
    const RemoteResult result = remote->remote->Reset("00099", "001");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Name, kErrorResetRefused);
    EXPECT_EQ(result->Message, "指定した系統のデータがありません...");
    EXPECT_EQ(remote->log, hand->log);
    EXPECT_EQ(remote->log.back(), "Message(指定した系統のデータがありません...)");
}

// Each case brings a rig into a state, makes one call and expects the error name and part of the
// message, with an empty log and an unchanged state.
TEST_F(Remote, ALockedControlRefusesTheCallAndNothingChanges) {
    struct Case {
        const char* Name;
        std::function<void(Rig&)> Before;
        std::function<RemoteResult(RemoteControl&)> Call;
        const char* Error;
        const char* Why;
    };
    const auto none = [](Rig&) {};
    const auto loaded = [](Rig& r) { r.ResetOnLists("00012", "003"); };
    // The tape is enabled before the display clear goes on, so that the tape case is refused for
    // the clear and not for a disabled frame.
    const auto cleared = [](Rig& r) {
        r.ResetOnLists("00012", "003");
        r.EnableTape();
        r.Click("Check1");
    };
    const auto refused = [](Rig& r) {
        r.ResetOnLists("00012", "003");
        r.panel->SetTapeFrameProblem("12tp.csv: line 2: the step flag x is not a whole number");
        r.panel->SetTapeFrameEnabled(false);
    };
    const auto locked = [](Rig& r) {
        r.ResetOnLists("00012", "003");
        r.panel->setEnabled(false);  // as while the options dialog is open
    };
    const char* const noRoute = "no route has been reset yet";
    const char* const clear = "the display clear is on";
    // Every message contains the empty text, so for invalid arguments the check on Why passes and
    // the error name decides.
    const char* const invalid = "";
    // The scroll cases with bad values run on a loaded route without a display clear, so that the
    // arguments are what causes the refusal. Backlight 3 and -1 lie on either side of 0 to 2, the
    // values the frame test sets with success.
    const Case cases[] = {
        {"next before a reset", none, [](RemoteControl& c) { return c.Next(); }, kErrorLocked, noRoute},
        {"back before a reset", none, [](RemoteControl& c) { return c.Back(); }, kErrorLocked, noRoute},
        {"display clear before a reset", none, [](RemoteControl& c) { return c.SetDisplayClear(true); }, kErrorLocked,
         noRoute},
        {"tape before a reset", none, [](RemoteControl& c) { return c.TapeNext(); }, kErrorLocked, noRoute},
        {"next while cleared", cleared, [](RemoteControl& c) { return c.Next(); }, kErrorLocked, clear},
        {"back while cleared", cleared, [](RemoteControl& c) { return c.Back(); }, kErrorLocked, clear},
        {"reset while cleared", cleared, [](RemoteControl& c) { return c.Reset("12", "1"); }, kErrorLocked, clear},
        {"late night while cleared", cleared, [](RemoteControl& c) { return c.SetLateNight(true); }, kErrorLocked,
         clear},
        {"scroll while cleared", cleared, [](RemoteControl& c) { return c.SetScroll(5, 0); }, kErrorLocked, clear},
        {"tape while cleared", cleared, [](RemoteControl& c) { return c.TapeBack(); }, kErrorLocked, clear},
        {"tape frame disabled", loaded, [](RemoteControl& c) { return c.TapeNext(); }, kErrorLocked,
         "announcement tape"},
        {"tape stop, frame disabled", loaded, [](RemoteControl& c) { return c.TapeStop(); }, kErrorLocked,
         "announcement tape"},
        {"tape, broadcast data refused", refused, [](RemoteControl& c) { return c.TapeNext(); }, kErrorLocked,
         "no broadcast data for this route: 12tp.csv: line 2: the step flag x is not a whole number"},
        {"panel locked by a dialog", locked, [](RemoteControl& c) { return c.Next(); }, kErrorLocked, "dialog"},
        {"backlight, panel locked", locked, [](RemoteControl& c) { return c.SetBacklight(1); }, kErrorLocked, "dialog"},
        {"six route digits", none, [](RemoteControl& c) { return c.Reset("123456", ""); }, kErrorInvalidArgs, invalid},
        {"four section digits", none, [](RemoteControl& c) { return c.Reset("12", "1000"); }, kErrorInvalidArgs,
         invalid},
        {"not digits", none, [](RemoteControl& c) { return c.Reset("1a", ""); }, kErrorInvalidArgs, invalid},
        {"backlight 3", none, [](RemoteControl& c) { return c.SetBacklight(3); }, kErrorInvalidArgs, invalid},
        {"backlight -1", none, [](RemoteControl& c) { return c.SetBacklight(-1); }, kErrorInvalidArgs, invalid},
        {"speed 0", loaded, [](RemoteControl& c) { return c.SetScroll(0, 0); }, kErrorInvalidArgs, invalid},
        {"speed 2001", loaded, [](RemoteControl& c) { return c.SetScroll(2001, 0); }, kErrorInvalidArgs, invalid},
        {"wait 3001", loaded, [](RemoteControl& c) { return c.SetScroll(1, 3001); }, kErrorInvalidArgs, invalid},
        {"wait -1", loaded, [](RemoteControl& c) { return c.SetScroll(1, -1); }, kErrorInvalidArgs, invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto rig = MakeRig();
        c.Before(*rig);
        rig->log.clear();
        const BoardState before = rig->remote->State();
        // Read from the panel itself, since the state's JSON has no scroll key.
        const int16_t speed = static_cast<int16_t>(rig->panel->HScroll1(0));
        const RemoteResult result = c.Call(*rig->remote);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->Name, c.Error);
        EXPECT_THAT(result->Message, HasSubstr(c.Why));
        EXPECT_TRUE(rig->log.empty()) << rig->log.front();
        EXPECT_EQ(rig->remote->State(), before);
        EXPECT_EQ(rig->panel->HScroll1(0), speed);
    }
}

// Follows one rig through a reset, steps, late night, display clear and a refused reset. Each part
// builds on the row and switches that the one before it left, so the order matters.
TEST_F(Remote, TheStateFollowsTheResetAndTheSteps) {
    auto rig = MakeRig();
    std::vector<BoardState> reports;
    QObject::connect(rig->remote.get(), &RemoteControl::StateChanged,
                     [&reports](const BoardState& s) { reports.push_back(s); });
    const BoardState start = rig->remote->State();
    EXPECT_EQ(start.Row, 0);
    EXPECT_EQ(start.Route, "");

    ASSERT_FALSE(rig->remote->Reset("12", "3"));
    // The reset's pause is reported as it starts, with every segment lit.
    ASSERT_FALSE(reports.empty());
    // The reset has returned by now, yet the latest report is still the one from the start of its
    // pause: the finished state waits for its frame. State() below reads the present state without
    // waiting.
    EXPECT_TRUE(reports.back().Resetting);
    for (const std::string& cell : reports.back().Fares)
        EXPECT_EQ(cell, "8888");

    BoardState s = rig->remote->State();
    EXPECT_EQ(s.Route, "12");  // the digits as given: the lists left of them stay unselected
    EXPECT_EQ(s.Section, 3);
    EXPECT_EQ(s.Row, 3);
    EXPECT_EQ(s.StopName, "停留所3");
    EXPECT_EQ(s.TicketNo, 3);
    EXPECT_EQ(s.Fares[0], "    ");  // below the section: the reset's zero, blank
    // The test route's fares are the row times 100 plus the cell's number counted from 1, so index
    // 2 on row 3 is 303 and index 59 is 360.
    EXPECT_EQ(s.Fares[2], " 303");
    EXPECT_EQ(s.Fares[59], " 360");
    EXPECT_TRUE(s.Prefix);
    EXPECT_FALSE(s.Resetting || s.LateNight || s.DisplayClear);
    EXPECT_EQ(s.Backlight, 0);

    ASSERT_FALSE(rig->remote->Next());
    ASSERT_FALSE(rig->remote->SetLateNight(true));
    s = rig->remote->State();
    EXPECT_EQ(s.Row, 4);
    EXPECT_EQ(s.Fares[2], " 403");  // late-night fares from the next presentation on
    EXPECT_TRUE(s.LateNight);
    ASSERT_FALSE(rig->remote->Next());
    // Row 5 gives 503 at index 2, and the late-night fare is twice that, 1006.
    EXPECT_EQ(rig->remote->State().Fares[2], "1006");

    ASSERT_FALSE(rig->remote->SetBacklight(1));
    ASSERT_FALSE(rig->remote->SetDisplayClear(true));
    s = rig->remote->State();
    EXPECT_EQ(s.Backlight, 1);
    EXPECT_TRUE(s.DisplayClear);
    EXPECT_FALSE(s.Prefix);  // the line is empty
    for (const std::string& cell : s.Fares)
        EXPECT_EQ(cell, "    ");

    // A refused reset takes the new digits into the route state, as the panel does; the board
    // keeps the previous route.
    ASSERT_FALSE(rig->remote->SetDisplayClear(false));
    EXPECT_TRUE(rig->remote->Reset("99", ""));
    s = rig->remote->State();
    EXPECT_EQ(s.Route, "99");
    EXPECT_EQ(s.Row, 5);
    EXPECT_EQ(s.StopName, "停留所5");

    // The last change is reported once its frame comes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports.back() == rig->remote->State(); }, 5000));
}

// Floods the remote with backlight changes and checks the reports in three ways: how many came,
// how far apart they are, and that the last value is not lost.
TEST_F(Remote, ChangesAreReportedAtMostOncePerFrame) {
    auto rig = MakeRig();
    std::vector<int64_t> times;
    std::vector<int> backlights;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(rig->remote.get(), &RemoteControl::StateChanged, [&](const BoardState& s) {
        times.push_back(clock.elapsed());
        backlights.push_back(s.Backlight);
    });
    // A change every millisecond for a while, events running between them.
    for (int i = 0; clock.elapsed() < 300; ++i) {
        ASSERT_FALSE(rig->remote->SetBacklight(i % 3));
        QTest::qWait(1);
    }
    ASSERT_FALSE(rig->remote->SetBacklight(1));
    // The final value may still be held back for its frame when the call returns, so the wait goes
    // on until it is reported.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !backlights.empty() && backlights.back() == 1; }, 5000));
    EXPECT_GE(times.size(), 3u);
    // With a frame of 17 ms, for example, 300 ms allow 300 / 17 + 2 = 19 reports: 17 whole frames,
    // one for the report at the start and one to spare.
    EXPECT_LE(times.size(), static_cast<size_t>(clock.elapsed() / kFrameMs + 2));
    // The gap may read one millisecond short, as both times are whole milliseconds from the test's
    // own clock.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], kFrameMs - 1) << i;
}

}  // namespace
}  // namespace tenlio
