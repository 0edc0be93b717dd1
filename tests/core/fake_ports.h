// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fakes of the ports the operation core drives. Every call goes into one log, in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/fare_cells.h"
#include "core/ports.h"

namespace tenlio::testing {

using CallLog = std::vector<std::string>;

// Whether `calls` holds each of `expected` after the one before it, other calls between them
// allowed; names the first that is missing or out of order.
inline ::testing::AssertionResult InOrder(const CallLog& calls, const std::vector<std::string>& expected) {
    // One forward scan: `at` sits just past the last match, so each expected call has to be found
    // in what remains. With calls A, B, A the order A, A is met by the first and third entries,
    // while B, A, B fails at its second B.
    auto at = calls.begin();
    for (const std::string& call : expected) {
        at = std::find(at, calls.end(), call);
        if (at == calls.end()) return ::testing::AssertionFailure() << "no \"" << call << "\" where the order wants it";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

// The prefix names the alternative held, so a 16-bit 0 (i16:0) and a 32-bit 0 (i32:0) do not
// compare equal in a test. Reals follow std::to_string with six decimals: 1.5 gives real:1.500000.
inline std::string Describe(const DegitValue& v) {
    struct {
        std::string operator()(std::monostate) const { return "empty"; }
        std::string operator()(int16_t n) const { return "i16:" + std::to_string(n); }
        std::string operator()(int32_t n) const { return "i32:" + std::to_string(n); }
        std::string operator()(double d) const { return "real:" + std::to_string(d); }
        std::string operator()(const std::string& s) const { return "text:" + s; }
    } visitor;
    return std::visit(visitor, v);
}

// Records a write twice over: the log keeps the order of calls, the maps and fields keep the
// latest state. The cell number is not checked, so a write to an unexpected cell shows up as a new
// key.
class FakeBoard : public BoardPort {
public:
    explicit FakeBoard(CallLog& log) : log_(log) {}
    void SetDegitValue(int cell, const DegitValue& value) override {
        Values[cell] = value;
        Cells[cell] = Describe(value);
        log_.push_back("Degit(" + std::to_string(cell) + ")=" + Describe(value));
    }
    void ResetDegit(int cell, bool lit) override {
        // The explicit std::string selects the text alternative. Cells gets lit or dark rather
        // than text:8888, so a reset can be told from a value written as text.
        Values[cell] = std::string(lit ? "8888" : "");  // the Value the cell then holds
        Cells[cell] = lit ? "lit" : "dark";
        log_.push_back("ResetDegit(" + std::to_string(cell) + (lit ? ",True)" : ",False)"));
    }
    int16_t TsugiwaMode() const override { return Mode; }
    void SetTsugiwaMode(int16_t mode) override {
        Mode = mode;
        log_.push_back("TsugiwaMode=" + std::to_string(mode));
    }
    // The log entry carries the mode in force at the call, so a temporary switch stays visible:
    // with mode 0 around the name and 2 afterwards, the name is still logged with mode 0.
    void SetChimei(const std::string& text) override {
        Chimei = text;
        log_.push_back("SetChimei(" + text + ") mode " + std::to_string(Mode));
    }

    // Reading a cell that was never written through operator[] adds it as an empty string, which
    // no write here produces.
    std::map<int, std::string> Cells;
    std::map<int, DegitValue> Values;  // the last value each cell was given
    std::string Chimei;
    int16_t Mode = 0;

private:
    // Held by reference: the log has to outlive the fake, and emptying or swapping the vector's
    // contents between checks does not break the link.
    CallLog& log_;
};

class FakePreview : public PreviewPort {
public:
    explicit FakePreview(CallLog& log) : log_(log) {}
    void Clear() override { log_.push_back("Preview.Clear"); }
    void Draw(const TicketDrawing& d) override {
        Drawings.push_back(d);
        log_.push_back("Preview.Draw");
    }
    std::vector<TicketDrawing> Drawings;

private:
    CallLog& log_;
};

class FakeSound : public SoundPort {
public:
    explicit FakeSound(CallLog& log) : log_(log) {}
    void SndPlayFile(const std::string& path, const std::string& slot, bool sync, int pause) override {
        log_.push_back("Play(" + path + "," + slot + (sync ? ",sync," : ",async,") + std::to_string(pause) + ")");
    }

private:
    CallLog& log_;
};

class FakeTape : public TapePort {
public:
    explicit FakeTape(CallLog& log) : log_(log) {}
    void TapeLoad(const std::string& folder, const std::string& stem) override {
        log_.push_back("TapeLoad(" + folder + "," + stem + ")");
    }

private:
    CallLog& log_;
};

class FakeEnvironment : public EnvironmentPort {
public:
    explicit FakeEnvironment(CallLog& log) : log_(log) {}
    void ProcessEvents() override { log_.push_back("ProcessEvents"); }
    // Returns at once, and Time does not move with it, so a 3000 ms pause costs a test nothing.
    void Sleep(int ms) override { log_.push_back("Sleep(" + std::to_string(ms) + ")"); }
    LocalTime Now() const override { return Time; }
    void ShowMessage(const std::string& text) override {
        Messages.push_back(text);
        log_.push_back("Message(" + text + ")");
    }
    LocalTime Time{2026, 12, 20, 9, 5, 7};
    std::vector<std::string> Messages;

private:
    CallLog& log_;
};

class FakePanel : public OperationPanelPort {
public:
    explicit FakePanel(CallLog& log) : log_(log) {}
    bool LateNight() const override { return Check2; }
    int32_t CompanyIndex() const override { return Combo1; }
    void EnableStepButtons() override {
        StepButtonsEnabled = true;
        log_.push_back("EnableStepButtons");
    }
    bool Check2 = false;
    int32_t Combo1 = -1;
    bool StepButtonsEnabled = false;

private:
    CallLog& log_;
};

// The options at their defaults: the step sound always plays, asynchronously; no information
// cells; the ticket date from the system; no preview; the prefix mode list without a selection.
struct FakeOptions : OptionsView {
    std::string Text2(int i) const override { return Text2Values[static_cast<size_t>(i)]; }
    std::string txtSelectSound(int i) const override { return Sounds[static_cast<size_t>(i)]; }
    // Indexes 0 and 1 exclude each other: 0 reports the flag and any other index its opposite.
    bool Option2(int i) const override { return i == 0 ? StepSoundAlways : !StepSoundAlways; }
    int Combo1() const override { return SoundColumnItem; }
    bool Option6(int i) const override { return i == 0 ? SyncStepSound : !SyncStepSound; }
    int Check3(int i) const override { return Check3Values[static_cast<size_t>(i)]; }
    int Combo4(int i) const override { return Combo4Values[static_cast<size_t>(i)]; }
    // True for one index only: DateMode 2 makes Option4(2) true, and 0 and 1 false.
    bool Option4(int i) const override { return i == DateMode; }
    std::string Label10() const override { return FixedDate; }
    int chkUseSeiriPrev() const override { return UsePreview; }
    std::string txtSeiriPlgDir() const override { return PluginPath; }
    int Combo6() const override { return PrefixMode; }

    std::array<std::string, 2> Text2Values;
    // The names that are set differ, so the log shows which index was played; 2 to 6 are empty.
    std::array<std::string, 11> Sounds{"s0.wav", "s1.wav", "", "", "", "", "", "s7.wav", "s8.wav", "s9.wav", "s10.mid"};
    bool StepSoundAlways = true;
    int SoundColumnItem = 0;
    bool SyncStepSound = false;
    std::array<int, 5> Check3Values{};
    std::array<int, 5> Combo4Values{};
    int DateMode = 0;
    // Slashes and another year set it apart from a date made from Time, which the tests expect as
    // 12-20-2026.
    std::string FixedDate = "2027/01/02";
    int UsePreview = 0;
    std::string PluginPath = "/plugins/a.4SP";
    int PrefixMode = 1;
};

}  // namespace tenlio::testing
