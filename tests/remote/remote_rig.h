// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A control panel on the core's fakes with the remote control on it, for the remote tests.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "../core/fake_ports.h"
#include "../core/route_test_files.h"
#include "../temp_folder.h"
#include "panel/frm_ctl.h"
#include "panel/preview_picture.h"
#include "remote/remote_control.h"
#include "settings/options_view.h"

namespace tenlio {

using testing::CallLog;

constexpr int kFrameMs = 20;

class FakeBoardWindow : public BoardWindowPort {
public:
    explicit FakeBoardWindow(CallLog& log) : log_(log) {}
    void SetBoardCaption(const std::string&) override {}
    void SetBoardEnabled(bool enabled) override { log_.push_back(enabled ? "BoardEnabled" : "BoardDisabled"); }
    void SetScrollSpeed(int16_t v) override { log_.push_back("Speed=" + std::to_string(v)); }
    void SetScrollStartWait(int32_t ms) override { log_.push_back("ScrollStartWait=" + std::to_string(ms)); }
    void StopClock() override { log_.push_back("StopClock"); }
    void StartClockIfVisible() override { log_.push_back("StartClockIfVisible"); }
    void Backlight(int16_t index) override {
        log_.push_back("Backlight(" + std::to_string(index) + ")");
        if (OnBacklight) OnBacklight();
    }
    std::function<void()> OnBacklight;  // what the board does besides, such as showing a message

private:
    CallLog& log_;
};

// A control panel on the core's fakes, every call into one log, with the remote control on it.
struct Rig {
    // The panel shows its messages through `messages` when given, else through the core's fake.
    explicit Rig(const std::string& folder, EnvironmentPort* messages = nullptr)
        : observedEnvironment(messages ? *messages : environment) {
        options.Folder.Text2[0] = folder;
        for (int i = 0; i < 11; ++i)
            options.Sound.txtSelectSound[i] = "s" + std::to_string(i) + ".wav";
        options.Chimei.Combo6 = 1;  // the "次は" prefix from row 2 on
        PanelServices services;
        for (auto [member, name] : {std::pair{&PanelServices::TapeNext, "TapeNext"},
                                    {&PanelServices::TapeBack, "TapeBack"},
                                    {&PanelServices::TapeStop, "TapeStop"}})
            services.*member = [this, name = std::string(name)] { log.push_back(name); };
        panel = std::make_unique<frmCtl>(CtlLinks{observedBoard, window, services});
        operation = std::make_unique<RouteOperation>(
            RoutePorts{observedBoard, panel->picSeirikenPrev(), sound, tape, observedEnvironment, *panel, view});
        panel->SetOperation(*operation);
        panel->Show();
        remote = std::make_unique<RemoteControl>(
            *panel, *operation, observedBoard, observedEnvironment,
            [this](int cell) { return ShownDigits(board.Values[cell], DegitSettings{}); }, kFrameMs);
        log.clear();
    }

    template <typename W = QPushButton>
    W* Control(const std::string& name) {
        W* w = panel->findChild<W*>(QString::fromStdString(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const std::string& name) { Control(name)->click(); }
    void Key(int index) { Click("CommandButton1(" + std::to_string(index) + ")"); }
    // Route and section digits selected on the list panel, then its リセット.
    void ResetOnLists(const std::string& route5, const std::string& section3) {
        for (int i = 0; i < 5; ++i)
            Control<QListWidget>("List2(" + std::to_string(i) + ")")->setCurrentRow(route5[i] - '0');
        for (int i = 0; i < 3; ++i)
            Control<QListWidget>("List3(" + std::to_string(i) + ")")->setCurrentRow(section3[i] - '0');
        Click("Command1(0)");
    }
    void BringKeypadToFront() { panel->Frame1_DblClick(0); }
    void EnableTape() {
        panel->SetTapeFrameEnabled(true);
        panel->SetTapeButtonsEnabled(true);
    }

    CallLog log;
    testing::FakeBoard board{log};
    testing::FakeSound sound{log};
    testing::FakeTape tape{log};
    testing::FakeEnvironment environment{log};
    FakeBoardWindow window{log};
    ObservedBoard observedBoard{board};
    ObservedEnvironment observedEnvironment;
    OptionInfo options;
    OptionsViewAdapter view{options};
    std::unique_ptr<frmCtl> panel;
    std::unique_ptr<RouteOperation> operation;
    std::unique_ptr<RemoteControl> remote;
};

// Route 12 in a folder of its own.
class Remote : public ::testing::Test {
protected:
    void SetUp() override {
        // Route 12: ten stops; cell k of stop r holds 100 r + k.
        folder_.Write("12.hy3", SerializeRouteFile(testing::TestRecords(10)));
    }
    std::unique_ptr<Rig> MakeRig(EnvironmentPort* messages = nullptr) {
        return std::make_unique<Rig>(folder_.Path(), messages);
    }

    TempFolder folder_;
};

}  // namespace tenlio
