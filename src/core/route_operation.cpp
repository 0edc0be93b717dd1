// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "route_operation.h"

#include <cstdio>

#include "core/fare_cells.h"
#include "support/file_names.h"

namespace tenlio {

// Turns panel actions into changes of the route state and then into calls on the board, preview
// and sound ports. Reset takes the entered digits, lets LoadRoute fill state_ and table_, runs the
// lit pause and ends in DispData; Step moves state_.DataIndex by one and ends there too. The row
// presented is DataIndex + 1, which links the zero-based state to the one-based table. Reset must
// have brought SectionNo into 1 to 300 before DispData runs, because the fare loop starts at that
// column.
const char* const kMessageMissing = "指定した系統のデータがありません...";
const char* const kMessageNoRecords = "指定した系統はデータの数が0(未登録)の可能性があります...";
const char* const kMessageSectionTooLarge =
    "指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.";
const char* const kResetText = "系統選別中";

namespace {

constexpr int kRouteSettingSound = 0;  // "系統設定時のサウンド："
constexpr int kKeySound = 1;           // "リセット時のサウンド："
constexpr int kStepSound = 7;          // first of the step sounds 7 to 10

// A check box counts as on when not 0: greyed (2) too.
bool Checked(int box) { return box != 0; }

}  // namespace

std::string TicketDateText(const LocalTime& t) {
    char text[16];
    // Month 3, day 7 of 2026 gives "03-07-2026": ten characters and the terminator, within the 16
    // bytes.
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.Month, t.Day, t.Year);
    return text;
}

std::string TimeText(const LocalTime& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
    return text;
}

void RouteOperation::PlayKeySound(int soundIndex) {
    ports_.Sound.SndPlayFile(ports_.Options.txtSelectSound(soundIndex), "S1", false, 0);
}

void RouteOperation::KeypadClick(int index) {
    // The sound comes first and does not depend on the key having an effect: a digit refused by a
    // full display still sounds.
    PlayKeySound(kKeySound);
    keys_.Press(index);
}

void RouteOperation::RouteListClick() { PlayKeySound(kKeySound); }

void RouteOperation::SectionListClick() { PlayKeySound(kRouteSettingSound); }

// A refused load returns before the board is touched and leaves routeLoaded_ as it was, but
// RouteNo and SectionNo already hold the new entry and the tape load has been requested.
void RouteOperation::Reset(int index, const ListSelections& lists) {
    const OptionsView& options = ports_.Options;
    BoardPort& board = ports_.Board;

    const std::string fareFolder = WithTrailingSlash(options.Text2(0));
    const std::string broadcastFolder = WithTrailingSlash(options.Text2(1));
    PlayKeySound(kRouteSettingSound);

    std::string sectionText;
    if (index != 0) {
        state_.RouteNo = keys_.RouteDisplay;
        sectionText = keys_.SectionDisplay;
    } else {
        state_.RouteNo = JoinListDigits(lists.Route);
        sectionText = JoinListDigits(lists.Section);
    }
    // Without any section digit the text is empty, reads as 0 and is clamped to section 1.
    state_.SectionNo = SectionFromText(sectionText);
    // The stem drops leading zeros while RouteNo keeps them: "00123" opens "123.hy3", yet the
    // board can still be given "00123".
    const std::string stem = RouteStem(state_.RouteNo);

    ports_.Tape.TapeLoad(broadcastFolder, stem);

    const RouteLoad load = LoadRoute(ResolveFileName(fareFolder, stem + ".hy3"), state_, table_);
    switch (load.Outcome) {
        case RouteLoadOutcome::Loaded: break;
        case RouteLoadOutcome::Missing: ports_.Environment.ShowMessage(kMessageMissing); return;
        case RouteLoadOutcome::NoRecords: ports_.Environment.ShowMessage(kMessageNoRecords); return;
        case RouteLoadOutcome::SectionTooLarge: ports_.Environment.ShowMessage(kMessageSectionTooLarge); return;
        case RouteLoadOutcome::Failed: ports_.Environment.ShowMessage(load.Error.Description); return;
    }

    // The reset text is set under mode 0 and the mode in force before is put back at once, so the
    // mode has to be saved first.
    savedTsugiwaMode_ = board.TsugiwaMode();
    board.SetTsugiwaMode(0);
    board.SetChimei(kResetText);
    board.SetTsugiwaMode(savedTsugiwaMode_);

    routeLoaded_ = true;
    for (int cell = 1; cell <= kFareCells; ++cell)
        board.ResetDegit(cell, true);
    // Lets the lit cells be painted before Sleep holds everything up; without it the pause could
    // pass with the old picture still showing.
    ports_.Environment.ProcessEvents();
    SetResetting(true);
    ports_.Environment.Sleep(kResetPauseMs);
    for (int cell = 1; cell <= kFareCells; ++cell)
        board.SetDegitValue(cell, int16_t{0});
    SetResetting(false);

    ports_.Panel.EnableStepButtons();

    // The date is kept under Option4(0) too, so a later switch to Option4(1) finds the date of
    // this reset. With none of the three options on, the earlier ticketDate_ stays.
    if (options.Option4(0) || options.Option4(1))
        ticketDate_ = TicketDateText(ports_.Environment.Now());
    else if (options.Option4(2))
        ticketDate_ = options.Label10();

    board.SetTsugiwaMode(savedTsugiwaMode_);
    Redisplay();
}

std::optional<std::string> RouteOperation::StepSound(int row) const {
    const OptionsView& options = ports_.Options;
    if (options.Option2(0)) return options.txtSelectSound(kStepSound);
    // A column list without a selection chooses no column, so no sound.
    const int column = options.Combo1() + 1;
    if (column < 1 || column > kRouteColumns) return std::nullopt;
    // Values 1 to 3 select sounds 8 to 10, so a 2 in the chosen column plays sound 9. Any other
    // value, such as 0 or a fare, is silent.
    const int16_t value = table_.Row(row).Cols(column);
    if (value < 1 || value > 3) return std::nullopt;
    return options.txtSelectSound(kStepSound + value);
}

void RouteOperation::Step(int index) {
    if (index == 0) {
        // Row 1 is the first row, so a step back from it does nothing, without a sound or a
        // redraw.
        if (state_.DataIndex == 0) return;
        --state_.DataIndex;
    } else {
        // With 5 records the last index is 4, and 4 + 1 equals the count, so the step stops there.
        if (state_.DataCount == state_.DataIndex + 1) return;
        // After a refused reset DataCount may belong to another file than the table.
        if (state_.DataIndex + 1 >= kRouteRows) return;
        ++state_.DataIndex;
    }
    const int row = state_.DataIndex + 1;
    // StepSound gets the row being entered, not the one being left, so the index has to move
    // first.
    if (const auto sound = StepSound(row)) ports_.Sound.SndPlayFile(*sound, "S2", ports_.Options.Option6(0), 0);
    DispData(row);
}

void RouteOperation::Redisplay() { DispData(state_.DataIndex + 1); }

// The reference points into table_, so its text changes when a later reset replaces the row; copy
// it to keep it.
const std::string& RouteOperation::StopName() const { return table_.Row(state_.DataIndex + 1).StopName; }

int16_t RouteOperation::TicketNo() const { return table_.Row(state_.DataIndex + 1).TicketNo; }

void RouteOperation::SetResetting(bool resetting) {
    // The flag is set before the listener is called, so a listener that asks Resetting() sees the
    // new value. The check matters because calling an empty std::function throws.
    resetting_ = resetting;
    if (pauseListener_) pauseListener_();
}

void RouteOperation::DispData(int row) {
    const OptionsView& options = ports_.Options;
    BoardPort& board = ports_.Board;
    // A row outside 1 to 301 throws here, before anything is drawn.
    const RouteRow& data = table_.Row(row);

    // Fares from the starting section on; late-night fares are doubled in 32 bits, the -1 marker
    // passes unchanged.
    const bool lateNight = ports_.Panel.LateNight();
    // Cells before the starting section are skipped and keep the zeros from the reset: from
    // section 3, cells 1 and 2 get no fare. A section above kFareCells writes no fares at all.
    for (int cell = state_.SectionNo; cell <= kFareCells; ++cell) {
        const int16_t fare = data.Cols(cell);
        if (lateNight && fare != -1)
            board.SetDegitValue(cell, int32_t{2 * int32_t{fare}});
        else
            board.SetDegitValue(cell, fare);
    }

    // Information cells; each overwrites what its cell showed. A list without a selection names
    // cell 0, the board's hidden cell.
    if (Checked(options.Check3(0))) {
        // With Check3(4) on, the position counts from 0, so row 5 shows as 4.
        const int position = Checked(options.Check3(4)) ? row - 1 : row;
        board.SetDegitValue(options.Combo4(0) + 1, static_cast<int16_t>(position));
    }
    if (Checked(options.Check3(1))) board.SetDegitValue(options.Combo4(1) + 1, data.TicketNo);
    if (Checked(options.Check3(2))) board.SetDegitValue(options.Combo4(2) + 1, state_.RouteNo);
    if (Checked(options.Check3(3))) {
        const int column = options.Combo4(4) + 1;
        // A list without a selection gives column 0, which Cols would reject by throwing, so the
        // cell is left alone.
        if (column >= 1 && column <= kRouteColumns) board.SetDegitValue(options.Combo4(3) + 1, data.Cols(column));
    }

    // The clock is read once, so the date and the time on a ticket belong to the same moment even
    // around midnight.
    const LocalTime now = ports_.Environment.Now();
    std::string dateText;
    if (options.Option4(0))
        dateText = TicketDateText(now);
    else if (options.Option4(1))
        dateText = ticketDate_;
    else
        dateText = options.Label10();
    // A ticket never shows an empty date: none fixed, or none kept before a reset, is today's.
    if (dateText.empty()) dateText = TicketDateText(now);

    // Cleared even when the preview is switched off, so no ticket of an earlier row stays visible.
    ports_.Preview.Clear();
    if (Checked(options.chkUseSeiriPrev())) {
        ports_.Preview.Draw(TicketDrawing{options.txtSeiriPlgDir(), data.StopName, dateText, TimeText(now),
                                          DigitsValue(state_.RouteNo), data.TicketNo, static_cast<int16_t>(row),
                                          ports_.Panel.CompanyIndex()});
    }
    ports_.Environment.ProcessEvents();

    // The first row's name is set under mode 0 and the chosen mode follows; later rows need the
    // chosen mode in force before the name is set. The two calls must not be merged into one
    // order.
    if (row == 1) {
        board.SetTsugiwaMode(0);
        board.SetChimei(data.StopName);
        board.SetTsugiwaMode(static_cast<int16_t>(options.Combo6()));
    } else {
        board.SetTsugiwaMode(static_cast<int16_t>(options.Combo6()));
        board.SetChimei(data.StopName);
    }
}

}  // namespace tenlio
