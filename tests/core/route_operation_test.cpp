// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/route_operation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_ports.h"
#include "route_test_files.h"

namespace tenlio {
namespace {
using namespace tenlio::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class Operation : public ::testing::Test {
protected:
    Operation() {
        options.Text2Values = {folder.Path(), folder.Path() + "/tp/"};
        WriteRoute("0.hy3", TestRecords(20));
    }

    void WriteRoute(const std::string& name, const std::vector<RouteRecord>& records) {
        folder.Write(name, SerializeRouteFile(records));
    }

    // The calls logged since the last Take.
    CallLog Take() {
        CallLog taken;
        taken.swap(log);
        return taken;
    }

    static bool Has(const CallLog& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    static std::ptrdiff_t IndexOf(const CallLog& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) - calls.begin();
    }

    // Enters the digits on the keypad, which the log leaves out, and resets from it.
    void ResetFromKeypad(const std::string& route, const std::string& section) {
        const size_t logged = log.size();
        op.KeypadClick(kKeyRoute);
        for (char digit : route)
            op.KeypadClick(digit - '0');
        op.KeypadClick(kKeySection);
        for (char digit : section)
            op.KeypadClick(digit - '0');
        log.resize(logged);
        op.Reset(1);
    }

    TempFolder folder;
    CallLog log;
    FakeBoard board{log};
    FakePreview preview{log};
    FakeSound sound{log};
    FakeTape tape{log};
    FakeEnvironment environment{log};
    FakePanel panel{log};
    FakeOptions options;
    RouteOperation op{RoutePorts{board, preview, sound, tape, environment, panel, options}};
};

TEST_F(Operation, ResetRunsItsSequenceInOrder) {
    board.Mode = 2;
    op.Reset(0);  // no list selection: route 0, section 1
    const CallLog calls = Take();

    const std::string folderSlash = folder.Path() + "/";
    // The route sound first, the tape, "系統選別中" without the prefix, then every cell lit and
    // shown before the pause, every cell zeroed after it, the step buttons unlocked, and then
    // DispData of row 1: its fares, and the first row's name without the prefix last.
    EXPECT_EQ(calls.front(), "Play(s0.wav,S1,async,0)");
    std::vector<std::string> order = {"Play(s0.wav,S1,async,0)", "TapeLoad(" + folderSlash + "tp/,0)", "TsugiwaMode=0",
                                      "SetChimei(系統選別中) mode 0", "TsugiwaMode=2"};
    for (int cell = 1; cell <= kFareCells; ++cell)
        order.push_back("ResetDegit(" + std::to_string(cell) + ",True)");
    order.insert(order.end(), {"ProcessEvents", "Sleep(3000)"});
    for (int cell = 1; cell <= kFareCells; ++cell)
        order.push_back("Degit(" + std::to_string(cell) + ")=i16:0");
    order.insert(order.end(), {"EnableStepButtons", "Degit(1)=i16:101"});
    EXPECT_TRUE(InOrder(calls, order));
    // Nothing is drawn between the lit cells and the pause: they are on the board as it waits.
    const auto lastLit = IndexOf(calls, "ResetDegit(60,True)");
    for (auto i = lastLit + 1; i < IndexOf(calls, "Sleep(3000)"); ++i)
        EXPECT_EQ(calls[static_cast<size_t>(i)], "ProcessEvents");
    EXPECT_EQ(calls.back(), "TsugiwaMode=1");
    EXPECT_EQ(board.Chimei, "停留所1");
    EXPECT_EQ(op.State().SectionNo, 1);
    EXPECT_EQ(op.State().DataIndex, 0);
    EXPECT_EQ(op.TicketDate(), "12-20-2026");
}

TEST_F(Operation, ResetReadsTheListsAndTheKeypad) {
    WriteRoute("123.hy3", TestRecords(30));
    ListSelections lists;
    lists.Route = {0, 0, 1, 2, 3};
    lists.Section = {0, 1, 2};
    op.Reset(0, lists);
    EXPECT_EQ(op.State().RouteNo, "00123");
    EXPECT_EQ(op.State().SectionNo, 12);
    EXPECT_EQ(board.Chimei, "停留所12");
    EXPECT_EQ(board.Cells[11], "i16:0");  // below the section: the reset's 0
    EXPECT_EQ(board.Cells[12], "i16:1212");

    ResetFromKeypad("123", "");
    EXPECT_EQ(op.State().RouteNo, "123");
    EXPECT_EQ(op.State().SectionNo, 1);
    EXPECT_EQ(board.Chimei, "停留所1");
}

TEST_F(Operation, RefusedResetsShowTheirMessageAndKeepTheBoard) {
    op.Reset(0);
    Take();
    folder.Write("5.hy3", SerializeRouteFile({}));
    WriteRoute("6.hy3", TestRecords(3));
    folder.Write("7.hy3", "\x09");

    struct Case {
        std::string route, section, message;
    };
    const Case cases[] = {
        {"4", "", kMessageMissing},
        {"5", "", kMessageNoRecords},
        {"6", "3", "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."},
        {"7", "", "ファイルが途中で切れています（レコード数）。"},
    };
    for (const Case& c : cases) {
        ResetFromKeypad(c.route, c.section);
        const CallLog calls = Take();
        EXPECT_EQ(calls.front(), "Play(s0.wav,S1,async,0)") << c.route;
        EXPECT_EQ(calls.back(), "Message(" + c.message + ")") << c.route;
        EXPECT_THAT(calls, Not(Contains("SetChimei(系統選別中) mode 0")));
        EXPECT_EQ(op.State().RouteNo, c.route);
    }
    EXPECT_EQ(board.Chimei, "停留所1");
    EXPECT_EQ(board.Cells[1], "i16:101");
}

TEST_F(Operation, StepsGoBackBelowTheSectionAndStopAtTheEnds) {
    ResetFromKeypad("", "5");
    EXPECT_EQ(board.Chimei, "停留所5");
    EXPECT_EQ(board.Cells[4], "i16:0");  // not written by DispData
    EXPECT_EQ(board.Cells[5], "i16:505");
    for (int row : {4, 3, 2, 1}) {
        op.Step(0);
        EXPECT_EQ(board.Chimei, "停留所" + std::to_string(row));
    }
    EXPECT_EQ(board.Cells[4], "i16:0");
    Take();
    op.Step(0);
    EXPECT_TRUE(Take().empty());  // nothing at all at the first row

    for (int i = 0; i < 19; ++i)
        op.Step(1);
    EXPECT_EQ(board.Chimei, "停留所20");
    Take();
    op.Step(1);
    EXPECT_TRUE(Take().empty());  // nor at the last
}

TEST_F(Operation, StepNeverRunsPastTheTableAfterARefusedReset) {
    std::vector<RouteRecord> records = TestRecords(301);
    WriteRoute("9.hy3", records);
    ResetFromKeypad("9", "299");
    // A refused route with a count larger than the position leaves DataCount pointing elsewhere.
    folder.Write("8.hy3", FileWithCount(400, TestRecords(3)));
    ResetFromKeypad("8", "299");
    ASSERT_EQ(op.State().DataCount, 400);
    EXPECT_EQ(board.Chimei, "停留所299");
    for (int i = 0; i < 10; ++i)
        op.Step(1);
    EXPECT_EQ(op.State().DataIndex, 300);
    EXPECT_EQ(board.Chimei, "停留所301");
}

TEST_F(Operation, StepSoundChoices) {
    std::vector<RouteRecord> records = TestRecords(6);
    records[1].Cols[69] = 2;
    records[2].Cols[69] = 0;
    records[3].Cols[69] = 4;
    records[4].Cols[69] = 3;
    WriteRoute("0.hy3", records);
    op.Reset(0);

    Take();
    op.Step(1);
    EXPECT_EQ(Take().front(), "Play(s7.wav,S2,async,0)");

    options.StepSoundAlways = false;
    options.SoundColumnItem = 69;  // column 70
    options.SyncStepSound = true;
    op.Step(0);
    Take();
    op.Step(1);  // row 2 holds 2
    EXPECT_EQ(Take().front(), "Play(s9.wav,S2,sync,0)");
    for (int row : {3, 4}) {  // 0 and 4 play nothing but still step
        op.Step(1);
        const CallLog calls = Take();
        EXPECT_FALSE(calls.front().starts_with("Play")) << row;
        EXPECT_EQ(board.Chimei, "停留所" + std::to_string(row));
    }
    op.Step(1);
    EXPECT_EQ(Take().front(), "Play(s10.mid,S2,sync,0)");

    options.SoundColumnItem = -1;  // no column chosen
    op.Step(1);
    EXPECT_FALSE(Take().front().starts_with("Play"));
    EXPECT_EQ(board.Chimei, "停留所6");
}

TEST_F(Operation, LateNightDoublesInThirtyTwoBitsAndPassesTheMarker) {
    std::vector<RouteRecord> records = TestRecords(3);
    records[0].Cols[0] = 210;
    records[0].Cols[1] = -1;
    records[0].Cols[2] = 32767;
    records[0].Cols[3] = 0;
    WriteRoute("0.hy3", records);
    panel.Check2 = true;
    op.Reset(0);
    EXPECT_EQ(board.Cells[1], "i32:420");
    EXPECT_EQ(board.Cells[2], "i16:-1");
    EXPECT_EQ(board.Cells[3], "i32:65534");
    EXPECT_EQ(board.Cells[4], "i32:0");

    panel.Check2 = false;  // shows only at the next presentation
    EXPECT_EQ(board.Cells[1], "i32:420");
    op.DispData(1);
    EXPECT_EQ(board.Cells[1], "i16:210");
}

TEST_F(Operation, InformationCellsOverwriteInOrder) {
    WriteRoute("00123.hy3", {});
    WriteRoute("123.hy3", TestRecords(5));
    options.Check3Values = {1, 1, 1, 1, 1};
    options.Combo4Values = {59, 9, 19, 19, 69};  // cells 60, 10, 20, 20; column 70
    ResetFromKeypad("00123", "");
    EXPECT_EQ(board.Cells[60], "i16:0");    // row 1 counted from 0
    EXPECT_EQ(board.Cells[10], "i16:1");    // ticket number
    EXPECT_EQ(board.Cells[20], "i16:170");  // the data column overwrites the route number
    EXPECT_TRUE(Has(Take(), "Degit(20)=text:00123"));

    options.Check3Values = {2, 0, 1, 0, 0};  // greyed counts as on
    op.Step(1);
    EXPECT_EQ(board.Cells[60], "i16:2");
    EXPECT_EQ(board.Cells[20], "text:00123");

    options.Check3Values = {0, 0, 0, 1, 0};
    options.Combo4Values = {0, 0, 0, 4, -1};  // no data column chosen: the cell is left alone
    op.DispData(2);
    EXPECT_EQ(board.Cells[5], "i16:205");
}

TEST_F(Operation, FirstRowNeverShowsThePrefix) {
    options.PrefixMode = 2;
    op.Reset(0);
    EXPECT_EQ(Take().back(), "TsugiwaMode=2");
    op.Step(1);
    const CallLog calls = Take();
    EXPECT_TRUE(InOrder(calls, {"TsugiwaMode=2", "SetChimei(停留所2) mode 2"}));
    EXPECT_EQ(calls.back(), "SetChimei(停留所2) mode 2");
    op.Step(0);
    EXPECT_THAT(Take(), Contains("SetChimei(停留所1) mode 0"));
}

TEST_F(Operation, PreviewIsClearedAndDrawnWithTheRowsValues) {
    op.Reset(0);
    CallLog calls = Take();
    EXPECT_TRUE(Has(calls, "Preview.Clear"));
    EXPECT_FALSE(Has(calls, "Preview.Draw"));

    WriteRoute("42.hy3", TestRecords(5));
    options.UsePreview = 1;
    panel.Combo1 = 3;
    ResetFromKeypad("042", "2");
    ASSERT_EQ(preview.Drawings.size(), 1u);
    EXPECT_EQ(preview.Drawings[0], (TicketDrawing{"/plugins/a.4SP", "停留所2", "12-20-2026", "09:05:07", 42, 2, 2, 3}));
    calls = Take();
    EXPECT_LT(IndexOf(calls, "Preview.Draw"), IndexOf(calls, "SetChimei(停留所2) mode 1"));
}

TEST_F(Operation, TicketDateModes) {
    options.UsePreview = 1;
    options.DateMode = 1;  // keep the date of the reset
    op.Reset(0);
    environment.Time = {2026, 12, 21, 0, 10, 0};
    op.Step(1);
    EXPECT_EQ(preview.Drawings.back().DateText, "12-20-2026");

    options.DateMode = 0;  // the date at each presentation
    op.Step(1);
    EXPECT_EQ(preview.Drawings.back().DateText, "12-21-2026");

    options.DateMode = 2;  // the fixed date
    op.Reset(0);
    EXPECT_EQ(op.TicketDate(), "2027/01/02");
    EXPECT_EQ(preview.Drawings.back().DateText, "2027/01/02");
}

TEST_F(Operation, KeysAndListsPlayTheirSounds) {
    op.KeypadClick(kKeyRoute);
    op.KeypadClick(7);
    op.RouteListClick();
    op.SectionListClick();
    EXPECT_THAT(Take(), ElementsAre("Play(s1.wav,S1,async,0)", "Play(s1.wav,S1,async,0)", "Play(s1.wav,S1,async,0)",
                                    "Play(s0.wav,S1,async,0)"));
    EXPECT_EQ(op.Keys().RouteDisplay, "7");
}

// Sections above the sixty cells: the fares write no cell, the rest of the presentation still runs.
TEST_F(Operation, ASectionAboveSixtyWritesNoFareCell) {
    WriteRoute("3.hy3", TestRecords(100));
    options.Check3Values = {1, 0, 0, 0, 0};  // the position, in cell 1
    // The cells the presentation wrote: after the reset's zeros, or all of a step's.
    auto cellsWritten = [this] {
        const CallLog calls = Take();
        auto from = std::find(calls.begin(), calls.end(), "EnableStepButtons");
        if (from == calls.end()) from = calls.begin();
        std::vector<std::string> written;
        for (auto it = from; it != calls.end(); ++it)
            if (it->starts_with("Degit(")) written.push_back(*it);
        return written;
    };
    ResetFromKeypad("3", "60");
    EXPECT_THAT(cellsWritten(), ElementsAre("Degit(60)=i16:6060", "Degit(1)=i16:60"));

    for (const char* section : {"61", "99"}) {
        ResetFromKeypad("3", section);
        EXPECT_THAT(cellsWritten(), ElementsAre("Degit(1)=i16:" + std::string(section))) << section;
        EXPECT_EQ(board.Chimei, "停留所" + std::string(section));
        EXPECT_EQ(board.Cells[60], "i16:0");  // the reset's 0
    }
    op.Step(0);  // back below the section, still above the cells
    EXPECT_THAT(cellsWritten(), ElementsAre("Degit(1)=i16:98"));
    EXPECT_EQ(board.Chimei, "停留所98");
}

TEST_F(Operation, ThePauseIsToldAsItStartsAndEnds) {
    op.SetPauseListener([this] { log.push_back(op.Resetting() ? "pause starts" : "pause ends"); });
    ResetFromKeypad("99", "1");  // no such route: no pause, nothing loaded
    EXPECT_FALSE(Has(Take(), "pause starts"));
    EXPECT_FALSE(op.RouteLoaded());

    op.Reset(0);
    const CallLog calls = Take();
    EXPECT_EQ(IndexOf(calls, "pause starts") + 1, IndexOf(calls, "Sleep(3000)"));
    EXPECT_EQ(IndexOf(calls, "pause ends") - 1, IndexOf(calls, "Degit(60)=i16:0"));
    EXPECT_FALSE(op.Resetting());
    EXPECT_TRUE(op.RouteLoaded());
    EXPECT_EQ(op.TicketNo(), 1);
}

}  // namespace
}  // namespace tenlio
