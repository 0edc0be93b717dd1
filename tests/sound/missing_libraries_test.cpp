// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engines on a system without their libraries: every sound is silent and returns at once, the
// voice is unavailable and readings are the text as it is. Each library is opened once per process,
// so this program names libraries that do not exist before any engine's first use.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "../temp_folder.h"
#include "sound/audio_source.h"
#include "sound/engine_libraries.h"
#include "sound/reading.h"
#include "sound/resampler.h"
#include "sound/snd_api.h"
#include "sound/speech_engine.h"
#include "sound_making.h"

namespace tenlio {
namespace {

class MissingLibrariesTest : public testing::Test {
protected:
    void SetUp() override {
        EngineLibraries& names = EngineLibraryNames();
        for (std::string* name : {&names.Sdl, &names.Sndfile, &names.FluidSynth, &names.Espeak, &names.Mecab})
            *name = "libtenlio-missing.so.0";
    }
    TempFolder folder_;
};

TEST_F(MissingLibrariesTest, SoundsAreSilentAndASynchronousOneReturnsAtOnce) {
    const std::string wave = folder_ / "long.wav";
    ASSERT_TRUE(sounds::WriteFile(wave, sounds::WaveFile(std::vector<int16_t>(3 * 44100, 9830), 44100)));
    const std::string midi = folder_ / "bell.mid";
    ASSERT_TRUE(sounds::WriteFile(midi, sounds::MidiFile({"bell.mid", 14, 120, {{0, 480, 72, 110}}})));

    AudioEngine engine;
    engine.LoadLibrariesAhead();
    SndApi api(engine, [](int) {});
    const auto start = std::chrono::steady_clock::now();
    api.SndPlayFile(wave, "S1", true, 0);  // three seconds of sound, had there been a device
    api.SndPlayFile(midi, "S2", true, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(engine.DeviceAvailable());
    EXPECT_FALSE(engine.Playing("S1"));
    EXPECT_FALSE(engine.Playing("S2"));

    EXPECT_EQ(LoadWave(wave, 48000), nullptr);
    EXPECT_EQ(CreateMidiSynth(48000), nullptr);
    EXPECT_FALSE(Resampler(SampleFormat::Int16, 1, 22050, 48000).Valid());
    const uint64_t voice = engine.VoiceBegin(22050);
    const int16_t samples[4] = {1, 2, 3, 4};
    EXPECT_FALSE(engine.VoicePut(voice, samples, 4));
    EXPECT_FALSE(engine.VoiceActive());
    engine.ThreadEnds();
}

TEST_F(MissingLibrariesTest, TheVoiceIsUnavailableAndReadingsAreTheTextAsItIs) {
    PrepareSpeechSynthesis();
    AudioEngine audio;
    SpeechEngine speech(audio);
    EXPECT_FALSE(speech.Create());
    EXPECT_FALSE(speech.Available());
    speech.Speak("次は、市役所前です。");
    EXPECT_EQ(speech.Status(), -1);
    EXPECT_EQ(SpeakToSamples("ツギワ", {}), std::nullopt);

    ReadingConverter reading;
    EXPECT_FALSE(reading.Available());
    EXPECT_EQ(reading.Reading("ＪＲ市役所前"), "JR市役所前");
}

}  // namespace
}  // namespace tenlio
