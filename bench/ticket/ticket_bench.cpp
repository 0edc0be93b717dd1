// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long describing a ticket plug-in and drawing its ticket take: the drawing runs at every
// data step with the preview open.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "support/file_io.h"
#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {

const std::string kSamples = TENLIO_SAMPLE_PLUGINS;

// Fonts need the application object; one for the whole run.
void NeedApplication() {
    static int argc = 1;
    static char name[] = "ticket_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

void BM_ParseTicketPlugin(benchmark::State& s) {
    const std::string bytes = *ReadWholeFile(kSamples + "/barcode.4SP");
    for (auto _ : s)
        benchmark::DoNotOptimize(ParseTicketPlugin(bytes, kSamples));
}
BENCHMARK(BM_ParseTicketPlugin)->Unit(benchmark::kMicrosecond);

void BM_GetPlgInfo(benchmark::State& s) {
    for (auto _ : s) {
        PluginInfo info{};
        benchmark::DoNotOptimize(Kest4_GetPlgInfo(kSamples + "/barcode.4SP", info));
    }
}
BENCHMARK(BM_GetPlgInfo)->Unit(benchmark::kMicrosecond);

void DrawSample(benchmark::State& s, const std::string& name, QSize size) {
    NeedApplication();
    QImage picture(size, QImage::Format_RGB32);
    int16_t ticket = 0;
    for (auto _ : s) {
        picture.fill(Qt::white);
        ticket = static_cast<int16_t>(ticket % 99 + 1);
        Kest4_DrawSeiriken(kSamples + "/" + name, picture, "市役所前", "12-20-2026", "09:05:07", 12, ticket, ticket, 1);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
void BM_DrawSeirikenBarcode(benchmark::State& s) { DrawSample(s, "barcode.4SP", {220, 118}); }
void BM_DrawSeirikenDated(benchmark::State& s) { DrawSample(s, "dated.4SP", {220, 93}); }
BENCHMARK(BM_DrawSeirikenBarcode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawSeirikenDated)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tenlio
