// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How long a reset's file read and one presentation of a row take.
#include <benchmark/benchmark.h>

#include "core/route_operation.h"
#include "route_test_files.h"

namespace tenlio {
namespace {

// Writes the route file once, before the timed loop, so the figure covers LoadRoute alone. The
// table and the state live outside the loop too: from the second pass on, LoadRoute is handed the
// ones it was given before, not fresh ones.
void BM_LoadRoute301(benchmark::State& s) {
    testing::TempFolder folder;
    const std::string path = folder.Write("0.hy3", SerializeRouteFile(testing::TestRecords(301)));
    RouteTable table;
    RouteState state{"", 1, 0, 0};
    for (auto _ : s) {
        auto result = LoadRoute(path, state, table);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoadRoute301)->Unit(benchmark::kMicrosecond);

// A legal file of 300 MB: 32767 records of 9,000-byte names. The table takes 301 of them.
void BM_LoadRouteOf300MB(benchmark::State& s) {
    testing::TempFolder folder;
    // The names alone come to 32767 x 9,000 = 294,903,000 bytes, which is where the 300 MB comes
    // from.
    const std::string path = testing::SparseRouteFile(folder, "0.hy3", 32767, 9000);
    RouteTable table;
    RouteState state{"", 1, 0, 0};
    uint64_t read = 0;
    for (auto _ : s) {
        const uint64_t before = testing::BytesReadByProcess();
        auto result = LoadRoute(path, state, table);
        benchmark::DoNotOptimize(result);
        // Assigned, not summed, so the counter shows the last pass only. Both readings of the
        // process's byte count fall inside the timed loop and are part of the measured time.
        read = testing::BytesReadByProcess() - before;
    }
    s.counters["MB_read"] = double(read) / 1e6;
}
BENCHMARK(BM_LoadRouteOf300MB)->Unit(benchmark::kMillisecond);

// Ports that do the least a real one does: keep what they are given.
struct QuietBoard : BoardPort {
    // The cell number indexes the array directly, so it has to lie in 0 to 60.
    void SetDegitValue(int cell, const DegitValue& v) override { Cells[static_cast<size_t>(cell)] = v; }
    void ResetDegit(int, bool) override {}
    int16_t TsugiwaMode() const override { return Mode; }
    void SetTsugiwaMode(int16_t m) override { Mode = m; }
    void SetChimei(const std::string& t) override { Chimei = t; }
    std::array<DegitValue, 61> Cells;
    int16_t Mode = 0;
    std::string Chimei;
};
struct QuietPreview : PreviewPort {
    void Clear() override {}
    // Marks the drawing as used, so the compiler can't drop the work of filling it in.
    void Draw(const TicketDrawing& d) override { benchmark::DoNotOptimize(d); }
};
struct QuietSound : SoundPort {
    void SndPlayFile(const std::string&, const std::string&, bool, int) override {}
};
struct QuietTape : TapePort {
    void TapeLoad(const std::string&, const std::string&) override {}
};
// Sleep returns at once and Now is a fixed moment, so neither waiting nor the real clock sways the
// timing.
struct QuietEnvironment : EnvironmentPort {
    void ProcessEvents() override {}
    void Sleep(int) override {}
    LocalTime Now() const override { return {2026, 12, 20, 9, 0, 0}; }
    void ShowMessage(const std::string&) override {}
};
struct QuietPanel : OperationPanelPort {
    bool LateNight() const override { return true; }
    int32_t CompanyIndex() const override { return 0; }
    void EnableStepButtons() override {}
};
struct AllOptions : OptionsView {
    std::string Text2(int i) const override { return i == 0 ? FareFolder : std::string(); }
    std::string txtSelectSound(int) const override { return {}; }
    bool Option2(int i) const override { return i == 0; }
    int Combo1() const override { return 0; }
    bool Option6(int) const override { return false; }
    int Check3(int) const override { return 1; }
    // Gives a different number for each i from 0 to 4: 59, 58, 57, 56, and then 69 instead of 55.
    int Combo4(int i) const override { return i == 4 ? 69 : 59 - i; }
    bool Option4(int i) const override { return i == 0; }
    std::string Label10() const override { return {}; }
    int chkUseSeiriPrev() const override { return 1; }
    std::string txtSeiriPlgDir() const override { return "/p/a.4SP"; }
    int Combo6() const override { return 1; }
    std::string FareFolder;
};

// Sixty late-night fares, all four information cells and the preview call.
void BM_DispData60(benchmark::State& s) {
    QuietBoard board;
    QuietPreview preview;
    QuietSound sound;
    QuietTape tape;
    QuietEnvironment env;
    QuietPanel panel;
    AllOptions options;
    testing::TempFolder folder;
    options.FareFolder = folder.Path();
    std::vector<RouteRecord> records;
    for (int k = 1; k <= 20; ++k) {
        RouteRecord& r = records.emplace_back();
        r.NameBytes = *EncodeCp932("中央図書館前" + std::to_string(k));
        // Columns count from 1 but are stored from 0: column 1 holds 10 at index 0, column 3 holds
        // 30 at index 2. The 20 records share these values and differ only in their names.
        for (int j = 1; j <= kRouteColumns; ++j)
            r.Cols[static_cast<size_t>(j - 1)] = static_cast<int16_t>(10 * j);
    }
    folder.Write("123.hy3", SerializeRouteFile(records));
    // The ports are locals declared ahead of the operation, so they are destroyed after it.
    RouteOperation op{RoutePorts{board, preview, sound, tape, env, panel, options}};
    ListSelections lists;
    // The five digits 0, 0, 1, 2, 3 select route 123, whose file was written above as 123.hy3; it
    // has to exist before Reset.
    lists.Route = {0, 0, 1, 2, 3};
    // Stays outside the loop, so the timing holds only repeated DispData calls with the same
    // argument.
    op.Reset(0, lists);  // route 00123 from section 1
    for (auto _ : s)
        op.DispData(5);
}
BENCHMARK(BM_DispData60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tenlio
