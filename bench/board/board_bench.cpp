// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's start-up costs: drawing the built-in panel picture and reading back the one the
// program carries, building the board window with its 61 cells and labels, its first paint, and
// one backlight switch with the labels recoloured.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "board/board_options.h"
#include "board/builtin_panel.h"
#include "board/form1.h"
#include "settings/option_info.h"

namespace tenlio {
namespace {

void BM_DrawBuiltInPanel(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawBuiltInPanel());
}
BENCHMARK(BM_DrawBuiltInPanel)->Unit(benchmark::kMillisecond);

// What the start-up pays instead: the picture the build drew, read back from its runs.
void BM_CarriedBuiltInPanel(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CarriedBuiltInPanel());
}
BENCHMARK(BM_CarriedBuiltInPanel)->Unit(benchmark::kMillisecond);

void BM_BoardWindowWithDefaults(benchmark::State& state) {
    OptionInfo options;
    for (auto _ : state) {
        Form1 board(options);
        BoardOptions target(board);
        board.ApplyDefaults(&target);
    }
}
BENCHMARK(BM_BoardWindowWithDefaults)->Unit(benchmark::kMillisecond);

// The board's first paint with its sixty ticket-number labels shown: a new board drawn whole.
void BM_BoardFirstPaint(benchmark::State& state) {
    OptionInfo options;
    for (auto _ : state) {
        state.PauseTiming();
        auto board = std::make_unique<Form1>(options);
        BoardOptions target(*board);
        board->ApplyDefaults(&target);
        board->SetSeiriNumVisible(true);
        QImage image(board->size(), QImage::Format_RGB32);
        state.ResumeTiming();
        board->render(&image);
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardFirstPaint)->Unit(benchmark::kMicrosecond);

void BM_BacklightSwitch(benchmark::State& state) {
    OptionInfo options;
    Form1 board(options);
    BoardOptions target(board);
    board.ApplyDefaults(&target);
    int16_t backlight = 0;
    for (auto _ : state) {
        board.Backlight(backlight);
        backlight = int16_t((backlight + 1) % 3);
    }
}
BENCHMARK(BM_BacklightSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tenlio
