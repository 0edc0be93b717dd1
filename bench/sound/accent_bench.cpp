// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the voice says the pitch accent, measured from its samples on a fixed set of announcements:
//   falls_pct  of the accent phrases with an accent, how many fall after the accented mora (the
//              pitch just after the fall at least a semitone below the pitch just before it);
//   level_pct  of the flat phrases, how many do not fall inside (their end no more than a
//              semitone below their start, past the first mora's rise);
//   morae_per_s the speaking rate at the default settings: morae over the time the voice speaks,
//              from the first to the last audible sample, without the pauses (silences of 100 ms
//              or more);
//   with_pauses_per_s the same with the pauses counted.
// Each iteration synthesises the whole set; the counters are the figures to report:
//   build/bin/accent_bench
#include <benchmark/benchmark.h>

#include <map>

#include "../../tests/sound/pitch_track.h"
#include "sound/reading.h"
#include "sound/speech_engine.h"

namespace tenlio {
namespace {

const char* const kAnnouncements[] = {
    "次は、市役所前です。",
    "次は、県立病院前です。",
    "お降りの方は、お知らせください。",
    "このバスは、桜ヶ丘車庫行きです。",
    "整理券をお取りください。",
    "運賃は、大人210円、小児110円です。",
    "ご乗車ありがとうございます。",
    "次は、札幌駅前です。",
    "次は、仙台駅前です。",
    "次は、新宿駅西口です。",
    "次は、名古屋駅です。",
    "次は、京都駅前です。",
    "次は、広島駅です。",
    "次は、博多駅前です。",
    "次は、那覇バスターミナルです。",
    "バスが停まってから、席をお立ちください。",
    "車内では、携帯電話をマナーモードに設定してください。",
    "ご希望の方は、運転手にお申し出ください。",
    "両替は、停車中にお願いします。",
    "空港方面行きのバスに、お乗り換えください。",
    "Suicaなど、交通系ICカードがご利用いただけます。",
    "次の便は、10時5分発です。",
    "扉が閉まります。ご注意ください。",
    "お忘れ物のないよう、ご注意ください。",
    "雪のため、遅れが出ております。",
    "優先席付近では、携帯電話の電源をお切りください。",
    "次は、終点、市役所前です。",
    "市民会館へお越しの方は、こちらが便利です。",
};

struct Figures {
    int Accented = 0, Falls = 0, Flat = 0, Level = 0;
    double Morae = 0, Seconds = 0, Pauses = 0;
};

void Measure(const std::string& accented, Figures& figures) {
    const auto spoken = SpeakToSamples(accented, VoiceSettings{}, true);
    if (!spoken || spoken->Samples.empty()) return;
    const std::vector<VoicedFrame> frames = VoicedFrames(spoken->Samples, spoken->Rate);
    const size_t rate = static_cast<size_t>(spoken->Rate), ms = rate / 1000;
    std::map<std::string, size_t> at;
    for (const auto& [name, sample] : spoken->Marks)
        at[name] = sample;
    const SpokenReading reading = ParseAccentedReading(accented);
    for (size_t i = 0; i < reading.Phrases.size(); ++i) {
        const std::string id = std::to_string(i);
        if (!at.contains("p" + id) || !at.contains("e" + id)) continue;
        const size_t begin = at["p" + id], end = at["e" + id];
        if (at.contains("f" + id)) {
            ++figures.Accented;
            figures.Falls += FallAt(frames, spoken->Rate, at["f" + id], end) <= -1.0;
        } else if (SplitMorae(reading.Phrases[i].Kana).size() >= 3) {
            ++figures.Flat;
            const double drift = DriftInside(frames, spoken->Rate, begin, end);
            figures.Level += drift != 0 && drift > -1.0;
        }
    }
    // The speaking rate: from the first to the last audible sample.
    size_t first = 0, last = 0, quiet = 0, paused = 0;
    for (size_t k = 0; k < spoken->Samples.size(); ++k) {
        if (std::abs(int{spoken->Samples[k]}) < 300) {
            ++quiet;
            continue;
        }
        if (first && quiet >= 100 * ms) paused += quiet;
        if (!first) first = k;
        last = k;
        quiet = 0;
    }
    figures.Pauses += static_cast<double>(paused) / static_cast<double>(rate);
    for (const SpokenPhrase& phrase : reading.Phrases)
        figures.Morae += static_cast<double>(SplitMorae(phrase.Kana).size());
    figures.Seconds += static_cast<double>(last - first) / static_cast<double>(rate);
}

void BM_PitchAccentOfAnnouncements(benchmark::State& state) {
    ReadingConverter converter;
    if (!converter.Available() || !converter.HasAccents()) {
        state.SkipWithError("no MeCab or no accent dictionary");
        return;
    }
    std::vector<std::string> readings;
    for (const char* text : kAnnouncements)
        readings.push_back(converter.Read(text).AccentedText());
    Figures figures;
    for (auto _ : state) {
        figures = {};
        for (const std::string& reading : readings)
            Measure(reading, figures);
    }
    if (figures.Accented == 0) {
        state.SkipWithError("the voice cannot start");
        return;
    }
    state.counters["accented"] = figures.Accented;
    state.counters["falls_pct"] = 100.0 * figures.Falls / figures.Accented;
    state.counters["flat"] = figures.Flat;
    state.counters["level_pct"] = figures.Flat ? 100.0 * figures.Level / figures.Flat : 0;
    state.counters["morae_per_s"] = figures.Morae / (figures.Seconds - figures.Pauses);
    state.counters["with_pauses_per_s"] = figures.Morae / figures.Seconds;
}

BENCHMARK(BM_PitchAccentOfAnnouncements)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tenlio
