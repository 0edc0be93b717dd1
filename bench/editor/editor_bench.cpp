// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route editor's three figures on a route of 301 stops and 60 tickets: opening it in the
// window (the files read, the tables filled, the problems found with the voice's readings and
// the window drawn), a fill of the whole chart from a fare rule, and a keystroke in the chart
// (the cell set as an undoable step, the preview and the chart drawn again).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <unistd.h>

#include "editor/editor_window.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

constexpr int kStops = 301;

// A scratch folder holding route 1: 301 stops issuing tickets 1 to 60, a zone each.
class LongRoute {
public:
    LongRoute() {
        folder_ = std::filesystem::temp_directory_path() / ("tenlio-editor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::vector<RouteStop> stops(kStops);
        for (int k = 0; k < kStops; ++k) {
            stops[size_t(k)].Name = "停留所" + std::to_string(k + 1);
            stops[size_t(k)].TicketNo = int16_t(std::min(k / 5 + 1, 60));
            stops[size_t(k)].Position = k / 5;
        }
        RouteDocument document;
        document.Route = RouteModel(std::move(stops));
        document.Rule = FareRule{};
        document.Rule->BaseFare = 170;
        document.Rule->StepSize = 1;
        document.Rule->StepFare = 30;
        const auto fares = std::get<0>(FaresFromRule(document.Route, *document.Rule));
        for (int k = 0; k < kStops; ++k)
            for (int j = 1; j <= kFareCells; ++j)
                document.Route.SetColumn(k, j, fares[size_t(k)][size_t(j - 1)]);
        RouteFiles files({folder_.string(), ""}, 1);
        if (files.Save(document)) std::abort();
    }
    ~LongRoute() { std::filesystem::remove_all(folder_); }
    QString Folder() const { return QString::fromStdString(folder_.string()); }

private:
    std::filesystem::path folder_;
};

struct Window {
    LongRoute route;
    EditorWindow window;
    Window() {
        window.SetQuestion([](const QString&, const QString&, int) { return int(QMessageBox::Discard); });
        window.show();
        window.OpenFolder(route.Folder(), 1);
        QApplication::processEvents();
    }
};

void BM_OpenRoute301(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.window.OpenRoute(1);
        benchmark::DoNotOptimize(w.window.Document().Problems().size());
        w.window.repaint();
    }
}
BENCHMARK(BM_OpenRoute301)->Unit(benchmark::kMillisecond);

void BM_FillFromRule301(benchmark::State& state) {
    Window w;
    FareRule rule = *w.window.Document().Document().Rule;
    for (auto _ : state) {
        rule.StepFare = rule.StepFare == 30 ? 40 : 30;
        const auto fares = std::get<0>(FaresFromRule(w.window.Document().Route(), rule));
        w.window.Document().Change("Fill from fare rule", EditorDocument::Cells | EditorDocument::Rule,
                                   [&](RouteDocument& d) {
                                       d.Rule = rule;
                                       for (int k = 0; k < d.Route.Count(); ++k)
                                           for (int j = 1; j <= kFareCells; ++j)
                                               d.Route.SetColumn(k, j, fares[size_t(k)][size_t(j - 1)]);
                                   });
        w.window.FareChart().viewport()->repaint();
    }
}
BENCHMARK(BM_FillFromRule301)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInChart(benchmark::State& state) {
    Window w;
    FareChartView& chart = w.window.FareChart();
    const QModelIndex cell = chart.model()->index(150, 10);
    chart.setCurrentIndex(cell);
    int value = 0;
    for (auto _ : state) {
        chart.model()->setData(cell, ++value % 2 ? 500 : 510, Qt::EditRole);
        // What the change asks to be drawn again, drawn.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_KeystrokeInChart)->Unit(benchmark::kMillisecond);

// What follows a pause in typing: the problems found again and listed.
void BM_ProblemsAfterAnEdit301(benchmark::State& state) {
    Window w;
    int value = 0;
    for (auto _ : state) {
        w.window.Document().SetCells("Edit fare", {{150, 11, int16_t(++value % 2 ? 500 : 510)}});
        benchmark::DoNotOptimize(w.window.Document().Problems().size());
    }
}
BENCHMARK(BM_ProblemsAfterAnEdit301)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenlio
