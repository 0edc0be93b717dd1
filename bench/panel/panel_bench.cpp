// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control panel's costs: a click on データ送り until both windows are repainted (one display
// frame is 16.7 ms; the target is under 2 ms), and the start-up of the whole program until both
// windows are shown, beside a minimal Qt Widgets program that shows one window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <fstream>
#include <map>
#include <string>

#include "app/program.h"
#include "board/form1.h"
#include "components/x11_frame.h"
#include "panel/frm_ctl.h"
#include "panel/preview_picture.h"
#include "settings/frm_option.h"
#include "settings/plugin_page.h"

namespace tenlio {
namespace {

// Bytes this process has written so far (to the X server's socket above all), from /proc.
double BytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value)
        if (key == "wchar:") return value;
    return 0;
}

// The pixels each window repaints through its backing store, gathered from the paint events of its
// widgets: what the backing store then flushes to the X server.
class RepaintedArea : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            // A widget that draws itself on the screen sends its pixels another way.
            if (widget->testAttribute(Qt::WA_PaintOnScreen)) return false;
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            regions_[widget->window()] += region.translated(widget->mapTo(widget->window(), QPoint(0, 0)));
        }
        return false;
    }
    // The pixels repainted since the last call, of all windows.
    int64_t Take() {
        int64_t pixels = 0;
        for (const auto& [window, region] : regions_)
            for (const QRect& r : region)
                pixels += int64_t(r.width()) * r.height();
        regions_.clear();
        return pixels;
    }

private:
    std::map<QWidget*, QRegion> regions_;
};

// Steps forward to the last stop and back again. With `repaint`, each step waits for the pending
// repaints of the board and the panel; without, it measures the step and DispData alone.
// With `ticket`, the preview is open and draws the sample barcode ticket at every step.
// The counters: bytes written per step (to the X server on xcb), and after the timed steps, the
// pixels repainted per step over one more round trip of steps.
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
    auto oneStep = [&] {
        step[direction]->click();
        if (repaint) QApplication::processEvents();
        const auto& route = program.Operation().State();
        if (route.DataIndex + 1 == route.DataCount) direction = 0;
        if (route.DataIndex == 0) direction = 1;
    };
    const double written = BytesWritten();
    for (auto _ : state)
        oneStep();
    state.counters["bytes_written"] =
        benchmark::Counter((BytesWritten() - written) / double(std::max<int64_t>(state.iterations(), 1)));
    if (!repaint) return;
    RepaintedArea area;
    qApp->installEventFilter(&area);
    area.Take();
    const int steps = 2 * std::max<int>(program.Operation().State().DataCount, 1);
    int64_t repainted = 0;
    for (int i = 0; i < steps; ++i) {
        oneStep();
        repainted += area.Take();
    }
    qApp->removeEventFilter(&area);
    state.counters["repainted_px"] = benchmark::Counter(double(repainted) / steps);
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
    tenlio::PreferImageRequests();  // as the program does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
