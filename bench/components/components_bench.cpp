// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Costs of the display components: drawing a stop name, drawing a digit row, and the CPU one
// second of scrolling takes.
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

#include "components/chimei_ctl.h"
#include "components/vk_degit.h"

namespace {

using tenlio::ChimeiCtl_DX;
using tenlio::Vk_Degit;

// Eight units after the "次は" prefix.
const QString kEightUnits = QStringLiteral("中央図書館前通り");

void BM_SetChimeiEightUnitsWithPrefix(benchmark::State& state) {
    ChimeiCtl_DX line;
    line.SetTsugiwaMode(1);
    for (auto _ : state) {
        line.SetChimei(kEightUnits);
        benchmark::DoNotOptimize(line.DotSurface().constBits());
    }
}
BENCHMARK(BM_SetChimeiEightUnitsWithPrefix)->Unit(benchmark::kMicrosecond);

// The longest legal name, 65,534 bytes: 32767 full-width units. The counter is the memory of the
// dot surface the line keeps.
void BM_SetChimeiLongestName(benchmark::State& state) {
    ChimeiCtl_DX line;
    const QString name(32767, QChar(0x3042));  // あ
    for (auto _ : state) {
        line.SetChimei(name);
        benchmark::DoNotOptimize(line.DotSurface().constBits());
    }
    state.counters["surface_MB"] = double(line.DotSurface().sizeInBytes()) / 1e6;
}
BENCHMARK(BM_SetChimeiLongestName)->Unit(benchmark::kMillisecond);

void BM_DrawDegitFourDigits(benchmark::State& state) {
    Vk_Degit degit;
    degit.SetDegitStyle(1);
    degit.SetValue(int16_t{1234});
    for (auto _ : state) {
        degit.DrawDegit();
        benchmark::DoNotOptimize(degit.Surface().constBits());
    }
}
BENCHMARK(BM_DrawDegitFourDigits)->Unit(benchmark::kMicrosecond);

// A new colour each time: every cell is drawn afresh, as on the first drawing of a row.
void BM_DrawDegitFourDigitsNewColour(benchmark::State& state) {
    Vk_Degit degit;
    degit.SetDegitStyle(1);
    degit.SetValue(int16_t{1234});
    uint32_t color = 0;
    for (auto _ : state) {
        degit.SetDegitForeColor(++color);
        benchmark::DoNotOptimize(degit.Surface().constBits());
    }
}
BENCHMARK(BM_DrawDegitFourDigitsNewColour)->Unit(benchmark::kMicrosecond);

// One second of scrolling at Speed 200 on a 60 Hz display, stepped by a clock the benchmark
// advances: 60 timer ticks, each running its steps and repainting the line once.
void BM_ScrollOneSecondSteppedClock(benchmark::State& state) {
    ChimeiCtl_DX line;
    line.SetSpeed(200);
    line.show();
    int64_t now = 0;
    line.SetClock([&] { return now; });
    line.SetChimei(QString(60, QChar(0x6771)));
    QApplication::processEvents();  // the window is exposed, so repaint() paints
    const int64_t repaintsBefore = line.Repaints();
    for (auto _ : state) {
        for (int frame = 1; frame <= 60; ++frame) {
            now += frame % 3 == 0 ? 16 : 17;
            line.ScrollTick();
            line.repaint();
        }
    }
    state.counters["repaints_per_s"] = double(line.Repaints() - repaintsBefore) / double(state.iterations());
}
BENCHMARK(BM_ScrollOneSecondSteppedClock)->Unit(benchmark::kMillisecond);

// The same with the real timer and event loop: the process CPU time of one wall-clock second.
void BM_ScrollOneSecondRealTimer(benchmark::State& state) {
    ChimeiCtl_DX line;
    line.SetSpeed(200);
    line.show();
    double cpuMs = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        // A name long enough that the whole second is one pass, without the pause.
        line.SetChimei(QString(60, QChar(0x6771)));
        const int64_t repaintsBefore = line.Repaints();
        const std::clock_t start = std::clock();
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        cpuMs += 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
        steps += line.ScrollSteps();
        state.counters["repaints_per_s"] = double(line.Repaints() - repaintsBefore);
    }
    state.counters["cpu_ms_per_s"] = cpuMs / double(state.iterations());
    state.counters["steps_per_s"] = double(steps) / double(state.iterations());
}
BENCHMARK(BM_ScrollOneSecondRealTimer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
