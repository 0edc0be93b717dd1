// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Time from the call to the first sample reaching the output: a WAV file, a MIDI file and speech,
// and the engine's own part of it for the two sound slots,
// beside the espeak-ng command writing the same announcement to a file; and the time the readings
// of the sample broadcast data take, in the program and through q58-speak.
// Runs on SDL's dummy driver unless SDL_AUDIODRIVER says otherwise. Each iteration's time is the
// latency itself (manual time); the median over repetitions is the figure to report:
//   build/bin/sound_bench --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sound/broadcast_file.h"
#include "sound/snd_api.h"
#include "sound/speech_engine.h"
#include "sound_making.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Forty characters, as a stop announcement runs.
constexpr const char* kAnnouncement = "次は、県立病院前です。県立病院へお越しのお客様は、次のバス停でお降りください。";

// The sounds' folder, removed with them when the benchmarks end.
struct SoundsFolder {
    fs::path Path = fs::temp_directory_path() / ("sound_bench_" + std::to_string(::getpid()));
    SoundsFolder() { fs::create_directories(Path); }
    ~SoundsFolder() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
};

fs::path Folder() {
    static const SoundsFolder scratch;
    static const fs::path folder = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const fs::path f = scratch.Path;
        const sounds::WaveRecipe chime{"chime.wav", 44100, {{0.0, 1318.5, 0.6, 0.5}, {0.3, 1046.5, 0.8, 0.5}}, {}};
        sounds::WriteFile((f / "chime.wav").string(), sounds::WaveFile(sounds::Render(chime), 44100));
        const sounds::MidiRecipe bell{
            "chime.mid", 14, 100, {{0, 360, 72, 100}, {360, 360, 76, 100}, {720, 960, 84, 100}}};
        sounds::WriteFile((f / "chime.mid").string(), sounds::MidiFile(bell));
        return f;
    }();
    return folder;
}

// Waits for the first output time that `first` reports, at most two seconds.
template <class First>
bool WaitFirst(First first, Clock::time_point start, benchmark::State& state) {
    while (Clock::now() - start < std::chrono::seconds(2)) {
        if (const auto at = first(); at && *at >= start) {
            state.SetIterationTime(std::chrono::duration<double>(*at - start).count());
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    state.SkipWithError("no audio reached the output");
    return false;
}

void SlotFirstSample(benchmark::State& state, const char* file, const char* slot) {
    const fs::path folder = Folder();
    AudioEngine engine;
    SndApi api(engine);
    const std::string path = (folder / file).string();
    api.SndPlayFile(path, slot, false, 0);  // the device opens and a MIDI slot loads its SoundFont
    for (auto _ : state) {
        api.SndCloseAll();
        const auto start = Clock::now();
        api.SndPlayFile(path, slot, false, 0);
        if (!WaitFirst([&] { return engine.FirstOutput(slot); }, start, state)) break;
    }
}

void BM_WavFirstSample(benchmark::State& state) { SlotFirstSample(state, "chime.wav", "S1"); }
void BM_MidiFirstSample(benchmark::State& state) { SlotFirstSample(state, "chime.mid", "S3"); }

// The engine's own latency for a slot: from the call to play to the sound's first audible sample
// in the mix, as if the device asked for a block as soon as the sound played (the wait for the
// driver's next block, 10 ms on the dummy driver, left out). Counters: the call until the sound
// plays, the work of its first block, and the sound's own frames before the audible one, in ms.
void SlotEngineLatency(benchmark::State& state, const char* file, const char* slot) {
    const fs::path folder = Folder();
    AudioEngine engine;
    SndApi api(engine);
    const std::string path = (folder / file).string();
    api.SndPlayFile(path, slot, false, 0);  // the device opens and a MIDI slot loads its SoundFont
    double call = 0, mix = 0, before = 0;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    for (auto _ : state) {
        api.SndCloseAll();
        const auto start = Clock::now();
        api.SndPlayFile(path, slot, false, 0);
        std::optional<AudioEngine::SlotAudible> audible;
        while (!(audible = engine.FirstAudible(slot)) && Clock::now() - start < std::chrono::seconds(2))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (!audible) {
            state.SkipWithError("no audible sample reached the mix");
            break;
        }
        const Clock::duration latency = audible->EngineLatency(start, engine.DeviceRate());
        state.SetIterationTime(std::chrono::duration<double>(latency).count());
        call += ms(audible->Played - start);
        mix += ms(audible->FirstMix);
        before += 1000.0 * static_cast<double>(audible->FramesBefore) / engine.DeviceRate();
    }
    const double n = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["call_ms"] = call / n;
    state.counters["first_block_ms"] = mix / n;
    state.counters["silent_frames_ms"] = before / n;
}

void BM_WavEngineLatency(benchmark::State& state) { SlotEngineLatency(state, "chime.wav", "S1"); }
void BM_MidiEngineLatency(benchmark::State& state) { SlotEngineLatency(state, "chime.mid", "S3"); }

// The first MIDI file of a run: the engine's synthesiser loads the SoundFont first.
void BM_MidiFirstSampleColdSlot(benchmark::State& state) {
    Folder();
    AudioEngine engine;
    SndApi api(engine);
    const std::string path = (Folder() / "chime.mid").string();
    api.SndPlayFile((Folder() / "chime.wav").string(), "S1", false, 0);  // the device is open
    int slot = 0;
    for (auto _ : state) {
        if (slot == 4) {
            state.SkipWithError("only four slots");
            break;
        }
        const char* name = kSoundSlots[slot++];
        const auto start = Clock::now();
        api.SndPlayFile(path, name, false, 0);
        if (!WaitFirst([&] { return engine.FirstOutput(name); }, start, state)) break;
    }
}

// Resident memory in MiB, from /proc/self/statm.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// An asynchronous play of a five-minute WAV file: the time until SndPlayFile returns, and how
// much the resident memory grew by then.
void BM_AsyncPlayLongWave(benchmark::State& state) {
    const fs::path path = Folder() / "five-minutes.wav";
    if (!fs::exists(path)) {
        const int rate = 44100;
        std::vector<int16_t> samples(static_cast<size_t>(300 * rate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
        sounds::WriteFile(path.string(), sounds::WaveFile(samples, rate));
    }
    AudioEngine engine;
    SndApi api(engine);
    engine.DeviceAvailable();
    double grown = 0;
    for (auto _ : state) {
        api.SndCloseAll();
        const double before = ResidentMiB();
        api.SndPlayFile(path.string(), "S1", false, 0);
        grown = std::max(grown, ResidentMiB() - before);
    }
    state.counters["resident_growth_MiB"] = grown;
    api.SndCloseAll();
    fs::remove(path);  // 26 MB
}

// Memory allocated and not yet freed, in MiB.
double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The first MIDI file in each of the four slots of a new engine: the time of the four plays and
// how much memory the engine then holds for them.
void BM_MidiInFourSlots(benchmark::State& state) {
    const std::string path = (Folder() / "chime.mid").string();
    double held = 0;
    for (auto _ : state) {
        AudioEngine engine;
        engine.DeviceAvailable();
        SndApi api(engine);
        const double before = HeapMiB();
        for (const char* slot : kSoundSlots)
            api.SndPlayFile(path, slot, false, 0);
        held = HeapMiB() - before;
    }
    state.counters["heap_held_MiB"] = held;
}

// A file named .mid that is no MIDI file, in a new engine: nothing is to be loaded for it.
void BM_UndecodableMidi(benchmark::State& state) {
    const fs::path path = Folder() / "bad.mid";
    std::ofstream(path) << "MThd but not really";
    for (auto _ : state) {
        AudioEngine engine;
        engine.DeviceAvailable();
        SndApi api(engine);
        const auto start = Clock::now();
        api.SndPlayFile(path.string(), "S2", true, 0);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// From the call to speak to what `first` of the engine tells, for each iteration.
void SpeechFirst(benchmark::State& state, std::optional<Clock::time_point> (AudioEngine::*first)()) {
    Folder();
    AudioEngine engine;
    SpeechEngine speech(engine);
    if (!speech.Create()) {
        state.SkipWithError("speech unavailable");
        return;
    }
    for (auto _ : state) {
        speech.Stop();
        const auto start = Clock::now();
        speech.Speak(kAnnouncement);
        if (!WaitFirst([&] { return (engine.*first)(); }, start, state)) break;
    }
    speech.Stop();
}

// The first voice sample of any kind, at the callback that mixed it.
void BM_SpeechFirstAudio(benchmark::State& state) { SpeechFirst(state, &AudioEngine::VoiceFirstOutput); }
// The first audible sample in the mix, at its place in the block: what the figure above does not
// see, the voice's leading silence included.
void BM_SpeechFirstAudibleSample(benchmark::State& state) { SpeechFirst(state, &AudioEngine::VoiceFirstAudible); }

// Runs a command to its end with its output thrown away; the time from start to exit, or a
// negative time when it cannot start.
double CommandSeconds(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A 20,000-character announcement: how much the resident memory grew after three seconds of
// speech, and the processor time the synthesis took meanwhile.
void BM_SpeechLongAnnouncement(benchmark::State& state) {
    Folder();
    std::string text;
    while (text.size() < 20000 * 3)
        text += kAnnouncement;
    AudioEngine engine;
    SpeechEngine speech(engine);
    if (!speech.Create()) {
        state.SkipWithError("speech unavailable");
        return;
    }
    double grown = 0, cpu = 0;
    for (auto _ : state) {
        const double before = ResidentMiB();
        const std::clock_t cpuBefore = std::clock();
        speech.Speak(text);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        grown = ResidentMiB() - before;
        cpu = static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
        speech.Stop();
    }
    state.counters["resident_growth_MiB"] = grown;
    state.counters["cpu_s"] = cpu;
}

// The highest resident memory since the last reset of the mark, in MiB.
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// One line of ten million characters, legal in the broadcast data: how much higher the resident
// memory peaked in three seconds of its speech, and how much of that stayed after the stop.
void BM_SpeechTenMillionCharacters(benchmark::State& state) {
    Folder();
    std::string text;
    const std::string sentence = kAnnouncement;  // 41 characters
    text.reserve(10'000'000 / 41 * sentence.size() + sentence.size());
    for (int i = 0; i < 10'000'000 / 41; ++i)
        text += sentence;
    AudioEngine engine;
    SpeechEngine speech(engine);
    if (!speech.Create()) {
        state.SkipWithError("speech unavailable");
        return;
    }
    speech.Speak("次は。");  // the voice and the reading started, so their own memory is not counted
    while (speech.Status() == 1)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double peak = 0, kept = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = ResidentMiB();
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak mark starts again from here
        speech.Speak(text);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        peak = PeakResidentMiB() - before;
        speech.Stop();
        while (speech.Status() == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kept = ResidentMiB() - before;
    }
    state.counters["peak_growth_MiB"] = peak;
    state.counters["kept_after_stop_MiB"] = kept;
}

// The espeak-ng command writing the announcement's reading to a WAV file, start to exit: the
// command gives no audio before it has synthesised everything.
void BM_EspeakCommandToFile(benchmark::State& state) {
    ReadingConverter reading;
    const std::string text = reading.Reading(kAnnouncement);
    const std::string out = (Folder() / "espeak.wav").string();
    for (auto _ : state) {
        const double seconds = CommandSeconds({"espeak-ng", "-v", "ja", "-w", out, text});
        if (seconds < 0) {
            state.SkipWithError("espeak-ng is not installed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The readings of every entry of the sample broadcast data, the dictionaries loaded.
void BM_ReadingOfTheSampleBroadcastData(benchmark::State& state) {
    const auto bytes = ReadWholeFile(TENLIO_SAMPLE_SOURCES "/0tp.csv", SIZE_MAX);
    const auto parsed = bytes ? ParseBroadcastData(*bytes) : BroadcastFault{0, "cannot be read"};
    const auto* entries = std::get_if<std::vector<TapeEntry>>(&parsed);
    ReadingConverter reading;
    if (!entries || !reading.Available()) {
        state.SkipWithError("no sample broadcast data or no MeCab");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const TapeEntry& entry : *entries)
            benchmark::DoNotOptimize(reading.Reading(entry.Text));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// q58-speak --check on the sample broadcast data, start to exit: the dictionaries load, then
// every entry is read.
void BM_Q58SpeakCheckOfTheSample(benchmark::State& state) {
    const std::string tool = fs::read_symlink("/proc/self/exe").parent_path() / "q58-speak";
    for (auto _ : state) {
        const double seconds = CommandSeconds({tool, "--check", TENLIO_SAMPLE_SOURCES "/0tp.csv"});
        if (seconds < 0) {
            state.SkipWithError("q58-speak is not built");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_WavFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidiFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WavEngineLatency)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidiEngineLatency)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidiFirstSampleColdSlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AsyncPlayLongWave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MidiInFourSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndecodableMidi)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SpeechFirstAudio)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeechFirstAudibleSample)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeechLongAnnouncement)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SpeechTenMillionCharacters)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EspeakCommandToFile)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadingOfTheSampleBroadcastData)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Q58SpeakCheckOfTheSample)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenlio
