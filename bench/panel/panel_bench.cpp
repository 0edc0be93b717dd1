// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control panel's costs: a click on データ送り until both windows are repainted (one display
// frame is 16.7 ms; the target is under 2 ms), and the start-up of the whole program until both
// windows are shown, beside a minimal Qt Widgets program that shows one window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "app/program.h"
#include "board/form1.h"
#include "panel/frm_ctl.h"
#include "panel/preview_picture.h"
#include "settings/frm_option.h"
#include "settings/plugin_page.h"

namespace tenlio {
namespace {

// Steps forward to the last stop and back again. With `repaint`, each step waits for the pending
// repaints of the board and the panel; without, it measures the step and DispData alone.
// With `ticket`, the preview is open and draws the sample barcode ticket at every step.
void DataSteps(benchmark::State& state, bool repaint, bool ticket = false) {
    Program program;
    program.Options().Options().Folder.Text2[0] = TENLIO_SAMPLE_DIR;
    program.Start();
    frmCtl& panel = program.Panel();
    if (ticket) {
        SeirikenInfo& preview = program.Options().Options().Seiriken;
        preview.chkUseSeiriPrev = 1;
        preview.txtSeiriPlgDir = TENLIO_SAMPLE_PLUGINS "/barcode.4SP";
        SetPlgin(preview.txtSeiriPlgDir, {nullptr, nullptr, &panel});
        panel.findChild<QPushButton*>("Check4")->click();
    }
    panel.Command1_Click(0);  // route 0 from section 1, with its three-second pause
    QApplication::processEvents();
    QPushButton* step[2] = {panel.findChild<QPushButton*>("Command2(0)"), panel.findChild<QPushButton*>("Command2(1)")};
    int direction = 1;
    for (auto _ : state) {
        step[direction]->click();
        if (repaint) QApplication::processEvents();
        const auto& route = program.Operation().State();
        if (route.DataIndex + 1 == route.DataCount) direction = 0;
        if (route.DataIndex == 0) direction = 1;
    }
}
void BM_DataStepUntilRepainted(benchmark::State& state) { DataSteps(state, true); }
BENCHMARK(BM_DataStepUntilRepainted)->Unit(benchmark::kMicrosecond);
void BM_DataStepWithoutRepaint(benchmark::State& state) { DataSteps(state, false); }
BENCHMARK(BM_DataStepWithoutRepaint)->Unit(benchmark::kMicrosecond);
void BM_DataStepWithTicketUntilRepainted(benchmark::State& state) { DataSteps(state, true, true); }
BENCHMARK(BM_DataStepWithTicketUntilRepainted)->Unit(benchmark::kMicrosecond);

void BM_StartUpUntilBothWindowsShown(benchmark::State& state) {
    for (auto _ : state) {
        auto program = std::make_unique<Program>();
        program->Start();
        QApplication::processEvents();
        if (!program->Board().isVisible() || !program->Panel().isVisible()) state.SkipWithError("not shown");
        state.PauseTiming();
        program.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpUntilBothWindowsShown)->Unit(benchmark::kMillisecond);

void BM_MinimalWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(624, 425);
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MinimalWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenlio

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
