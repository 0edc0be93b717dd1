// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long describing a ticket plug-in and drawing its ticket take: the drawing runs at every
// data step with the preview open.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/file_io.h"
#include "ticket/plugin_calls.h"
#include "ticket/plugin_file.h"
#include "ticket/ticket_plugin.h"

namespace tenlio {
namespace {

namespace fs = std::filesystem;

const std::string kSamples = TENLIO_SAMPLE_PLUGINS;

// Fonts need the application object; one for the whole run.
void NeedApplication() {
    static int argc = 1;
    static char name[] = "ticket_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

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

void DrawAtLimits(benchmark::State& s, const std::string& name) {
    NeedApplication();
    static const LimitsFolder folder;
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

}  // namespace
}  // namespace tenlio
