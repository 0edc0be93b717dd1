// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long describing a ticket plug-in and drawing its ticket take: the drawing runs at every
// data step with the preview open.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "panel/preview_picture.h"
#include "support/file_io.h"
#include "ticket/plugin_calls.h"
#include "ticket/plugin_file.h"
#include "ticket/ticket_plugin.h"

namespace tenlio {
namespace {

namespace fs = std::filesystem;

const std::string kSamples = TENLIO_SAMPLE_PLUGINS;

void BM_ParseTicketPlugin(benchmark::State& s) {
    const std::string bytes = *ReadWholeFile(kSamples + "/barcode.4SP", SIZE_MAX);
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

// Plug-ins at the format's limits, in a folder of their own: the largest ticket with 256 items,
// each the largest text (512 bytes at 512 pixels, with the stop name in it) or a 4000 x 4000
// picture, drawn at every data step as the preview does.
struct LimitsFolder {
    LimitsFolder() {
        fs::create_directories(Path);
        std::string texts = "tenlio-ticket 1\nsize 1024 1024\nprints stop\n", pictures = texts;
        std::string words;
        while (words.size() < kMaxTextBytes - 30)
            words += "運賃表示器";
        QImage picture(4000, 4000, QImage::Format_RGB32);
        for (int i = 0; i < kMaxItems; ++i) {
            const int x = (i % 16) * 32, y = (i / 16) * 32;
            texts +=
                "text " + std::to_string(x) + " " + std::to_string(y) + " 512 512 \"{stop}" + words + "\" size=512\n";
            const std::string name = "p" + std::to_string(i % 4) + ".png";
            if (i < 4) {
                picture.fill(QColor::fromHsv(i * 60, 200, 200));
                picture.save(QString::fromStdString((Path / name).string()));
            }
            pictures += "picture " + std::to_string(x) + " " + std::to_string(y) + " 512 512 \"" + name + "\"\n";
        }
        std::ofstream(Path / "texts.4SP") << texts << "end\n";
        std::ofstream(Path / "pictures.4SP") << pictures << "end\n";
    }
    ~LimitsFolder() { fs::remove_all(Path); }
    const fs::path Path = fs::temp_directory_path() / ("tenlio-ticket-bench-" + std::to_string(::getpid()));
};

const LimitsFolder& Limits() {
    static const LimitsFolder folder;
    return folder;
}

void DrawAtLimits(benchmark::State& s, const std::string& name) {
    const LimitsFolder& folder = Limits();
    QImage picture(1024, 1024, QImage::Format_RGB32);
    const std::string path = (folder.Path / name).string();
    if (const ReadPlugin read = LoadTicketPlugin(path); !read.Plugin) {
        s.SkipWithError(("not a plug-in: " + read.Error.Describe()).c_str());
        return;
    }
    const char* const stops[] = {"市役所前", "県立病院前", "中央公園"};
    // The first drawing after the plug-in is chosen reads it and its pictures; the steps follow.
    Kest4_DrawSeiriken(path, picture, stops[0], "12-20-2026", "09:05:07", 12, 1, 1, 1);
    int16_t step = 0;
    for (auto _ : s) {
        picture.fill(Qt::white);
        step = static_cast<int16_t>(step % 99 + 1);
        Kest4_DrawSeiriken(path, picture, stops[step % 3], "12-20-2026", "09:05:07", 12, step, step, 1);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
void BM_DrawAtLimitsTexts(benchmark::State& s) { DrawAtLimits(s, "texts.4SP"); }
void BM_DrawAtLimitsPictures(benchmark::State& s) { DrawAtLimits(s, "pictures.4SP"); }
BENCHMARK(BM_DrawAtLimitsTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAtLimitsPictures)->Unit(benchmark::kMillisecond);

// The preview's part of a data step with a plug-in at the limits, as the step does it: the picture
// cleared and the ticket asked for (the time of the step), then the time until the preview shows
// the complete ticket (the counter until_complete_ms), which is the drawing itself when it is
// drawn off the step; first_step_ms is the step that first draws with the plug-in.
void PreviewStepAtLimits(benchmark::State& s, const std::string& name) {
    const LimitsFolder& folder = Limits();
    PreviewPicture preview;
    preview.resize(1024, 1024);
    preview.show();
    TicketDrawing drawing{(folder.Path / name).string(), "市役所前", "12-20-2026", "09:05:07", 12, 1, 1, 1};
    using Clock = std::chrono::steady_clock;
    // The first step after the plug-in is read (its pictures decoded off the step), once a run.
    static std::map<std::string, double> first;
    if (!first.count(name)) {
        const auto start = Clock::now();
        preview.Clear();
        preview.Draw(drawing);
        first[name] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    preview.Picture();
    const char* const stops[] = {"市役所前", "県立病院前", "中央公園"};
    double complete = 0;
    int16_t step = 0;
    for (auto _ : s) {
        step = static_cast<int16_t>(step % 99 + 1);
        drawing.StopName = stops[step % 3];
        drawing.TicketNo = drawing.Row = step;
        const auto start = Clock::now();
        preview.Clear();
        preview.Draw(drawing);
        const auto stepped = Clock::now();
        while (preview.Drawing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        complete += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        s.SetIterationTime(std::chrono::duration<double>(stepped - start).count());
        benchmark::DoNotOptimize(preview.Shown().constBits());
    }
    s.counters["until_complete_ms"] = benchmark::Counter(complete, benchmark::Counter::kAvgIterations);
    s.counters["first_step_ms"] = first[name];
}
// Steps one after another without waiting for the ticket, as when the step key is held: each step
// supersedes the drawing of the one before.
void BM_PreviewFastStepsAtLimitsTexts(benchmark::State& s) {
    PreviewPicture preview;
    preview.resize(1024, 1024);
    preview.show();
    TicketDrawing drawing{(Limits().Path / "texts.4SP").string(), "市役所前", "12-20-2026", "09:05:07", 12, 1, 1, 1};
    preview.Draw(drawing);
    preview.Picture();
    int16_t step = 0;
    for (auto _ : s) {
        step = static_cast<int16_t>(step % 99 + 1);
        drawing.TicketNo = drawing.Row = step;
        preview.Clear();
        preview.Draw(drawing);
        QCoreApplication::processEvents();
    }
    preview.Picture();
}
BENCHMARK(BM_PreviewFastStepsAtLimitsTexts)->Unit(benchmark::kMillisecond);
void BM_PreviewStepAtLimitsTexts(benchmark::State& s) { PreviewStepAtLimits(s, "texts.4SP"); }
void BM_PreviewStepAtLimitsPictures(benchmark::State& s) { PreviewStepAtLimits(s, "pictures.4SP"); }
BENCHMARK(BM_PreviewStepAtLimitsTexts)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewStepAtLimitsPictures)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenlio
