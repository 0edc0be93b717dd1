// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Real audio through the engine, captured with SDL's disk driver.
#include "audio_capture.h"

#include "sound/snd_api.h"

namespace tenlio {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

TEST_F(AudioCaptureTest, AWaveFileAtAnotherRatePlaysWholeIntoTheOutput) {
    const std::string tone = SteadyFile("tone.wav", 0.3, 0.3);  // 44.1 kHz into a 48 kHz device
    SndApi api(*engine_);
    api.SndPlayFile(tone, "S1", false, 0);
    EXPECT_TRUE(engine_->Playing("S1"));
    WaitWhile([&] { return engine_->Playing("S1"); }, 2.0);
    EXPECT_FALSE(engine_->Playing("S1"));
    const Span span = Audible(Captured());
    EXPECT_NEAR(span.Length(), 0.3, 0.02);
    EXPECT_NEAR(span.Peak, 0.3, 0.03);
}

TEST_F(AudioCaptureTest, ASoundRightAfterTheLibrariesBeganToLoadAheadPlaysWhole) {
    const std::string tone = SteadyFile("tone.wav", 0.3, 0.3);
    engine_->LoadLibrariesAhead();
    SndApi api(*engine_);
    api.SndPlayFile(tone, "S1", true, 0);  // waits for the load in progress
    engine_->LoadLibrariesAhead();         // once loaded, nothing more to do
    EXPECT_NEAR(Audible(Captured()).Length(), 0.3, 0.02);
}

// A steady level, so that the edges of what plays are where it crosses half the level, within
// a sample, at any rate.
std::vector<int16_t> SteadyLevel(double seconds, int rate) {
    return std::vector<int16_t>(static_cast<size_t>(std::lround(seconds * rate)), 9830);  // 0.3
}

constexpr int kRates[] = {8000, 11025, 22050, 44100, 96000};

TEST_F(AudioCaptureTest, ASecondAtAnyRatePlaysASecondOfWaveAndOfVoice) {
    for (int rate : kRates) {
        SCOPED_TRACE(rate);
        const std::string path = folder_ / ("level" + std::to_string(rate) + ".wav");
        sounds::WriteFile(path, sounds::WaveFile(SteadyLevel(1.0, rate), rate));
        engine_ = std::make_unique<AudioEngine>();
        SndApi(*engine_).SndPlayFile(path, "S1", false, 0);
        WaitWhile([&] { return engine_->Playing("S1"); }, 5.0);
        EXPECT_NEAR(Audible(Captured(), 0.15f).Length(), 1.0, 0.001) << "wave";

        engine_ = std::make_unique<AudioEngine>();
        const std::vector<int16_t> level = SteadyLevel(1.0, rate);
        const uint64_t voice = engine_->VoiceBegin(rate);
        engine_->VoicePut(voice, level.data(), static_cast<int>(level.size()));
        engine_->VoiceEnd(voice);
        WaitWhile([&] { return engine_->VoiceActive(); }, 5.0);
        EXPECT_NEAR(Audible(Captured(), 0.15f).Length(), 1.0, 0.001) << "voice";
    }
}

TEST_F(AudioCaptureTest, SynchronousPlayReturnsAfterTheSoundsLength) {
    const std::string tone = SteadyFile("tone.wav", 0.4, 0.3);
    SndApi api(*engine_);
    const auto start = Clock::now();
    api.SndPlayFile(tone, "S2", true, 100);
    const double elapsed = SecondsSince(start);
    EXPECT_GE(elapsed, 0.45);  // the sound, then the pause
    EXPECT_LT(elapsed, 0.8);
    EXPECT_NEAR(Audible(Captured()).Length(), 0.4, 0.02);
}

TEST_F(AudioCaptureTest, SlotsOverlapWhileASecondSoundInOneSlotRestarts) {
    SndApi api(*engine_);
    const std::string tone = SteadyFile("tone.wav", 0.5, 0.3);
    const std::string other = SteadyFile("other.wav", 0.5, 0.3);
    // The same slot: the second cuts the first off and starts again, so no louder, and longer.
    api.SndPlayFile(tone, "S1", false, 0);
    Sleep(200);
    api.SndPlayFile(other, "S1", false, 0);
    WaitWhile([&] { return engine_->Playing("S1"); }, 2.0);
    // Two slots: both sound at once, so the mix is louder.
    Sleep(300);
    // 3 Hz apart, so the two come into phase within the second whenever each starts.
    const std::string longer = SteadyFile("longer.wav", 1.0, 0.3);
    const std::string beating = SteadyFile("beating.wav", 1.0, 0.3, 443.0);
    api.SndPlayFile(longer, "S2", false, 0);
    api.SndPlayFile(beating, "S3", false, 0);
    WaitWhile([&] { return engine_->Playing("S2") || engine_->Playing("S3"); }, 2.0);

    const std::vector<float> left = Captured();
    const Span all = Audible(left);
    const size_t gap = static_cast<size_t>((all.FirstSeconds + 0.75) * rate_);
    const Span sameSlot = Audible({left.begin(), left.begin() + gap});
    const Span twoSlots = Audible({left.begin() + gap, left.end()});
    EXPECT_NEAR(sameSlot.Length(), 0.7, 0.06);
    EXPECT_NEAR(sameSlot.Peak, 0.3, 0.03);
    EXPECT_NEAR(twoSlots.Length(), 1.0, 0.1);
    EXPECT_NEAR(twoSlots.Peak, 0.6, 0.06);
}

TEST_F(AudioCaptureTest, ClosingStopsASoundThatPlays) {
    SndApi api(*engine_);
    api.SndPlayFile(SteadyFile("long.wav", 3.0, 0.3), "S1", false, 0);
    Sleep(150);
    api.SndCloseAll();
    EXPECT_FALSE(engine_->Playing("S1"));
    Sleep(100);
    EXPECT_LT(Audible(Captured()).Length(), 0.5);
}

TEST_F(AudioCaptureTest, MidiProducesAudibleSound) {
    const std::string midi = folder_ / "bell.mid";
    sounds::WriteFile(midi, sounds::MidiFile({"bell.mid", 14, 240, {{0, 240, 72, 110}, {240, 240, 79, 110}}}));
    SndApi api(*engine_);
    const auto start = Clock::now();
    api.SndPlayFile(midi, "S3", true, 0);  // two eighth notes at 240 bpm: a quarter second of notes
    const double elapsed = SecondsSince(start);
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 3.0);  // not until the bells have died away, with room for a loaded machine
    const Span span = Audible(Captured());
    EXPECT_GT(span.Peak, 0.05);
    EXPECT_GT(span.Length(), 0.2);
}

// The first audible sample of a slot's sound is found at its place in the sound, whatever the
// device's period: a WAV file's leading silence and a MIDI file's first note coming late.
TEST_F(AudioCaptureTest, ASlotsFirstAudibleSampleIsFoundAtItsPlaceInTheSound) {
    const std::string wave = folder_ / "late.wav";
    sounds::WriteFile(wave, sounds::WaveFile(sounds::Render({"late.wav", 44100, {{0.1, 880.0, 0.2, 0.5}}, {}}), 44100));
    const std::string midi = folder_ / "late.mid";
    // At 240 beats a minute, 240 ticks are an eighth of a second.
    sounds::WriteFile(midi, sounds::MidiFile({"late.mid", 14, 240, {{240, 240, 72, 110}}}));
    const struct {
        const std::string& Path;
        const char* Slot;
        double Silence;  // seconds
    } cases[] = {{wave, "S1", 0.1}, {midi, "S3", 0.125}};
    SndApi api(*engine_);
    for (const auto& c : cases) {
        for (int play = 0; play < 2; ++play) {  // a second play measures afresh
            // Once the first has ended and its reverb has rung out: the second does not start
            // with what was left of it.
            WaitWhile([&] { return engine_->Playing(c.Slot) || engine_->SynthesiserRinging(); }, 20.0);
            ASSERT_FALSE(engine_->SynthesiserRinging());
            const auto call = Clock::now();
            api.SndPlayFile(c.Path, c.Slot, false, 0);
            const auto returned = Clock::now();
            WaitWhile([&] { return !engine_->FirstAudible(c.Slot); }, 5.0);
            const auto audible = engine_->FirstAudible(c.Slot);
            ASSERT_TRUE(audible) << c.Slot;
            EXPECT_NEAR(static_cast<double>(audible->FramesBefore) / engine_->DeviceRate(), c.Silence, 0.015) << c.Slot;
            EXPECT_GE(audible->Played, call);
            EXPECT_LE(audible->Played, returned);
            EXPECT_GE(audible->Mixed, audible->Played);
            EXPECT_GE(audible->EngineLatency(call, engine_->DeviceRate()), audible->Played - call);
        }
    }
}

TEST_F(AudioCaptureTest, AnUndecodableFilePlaysNothingAndLoadsNoSoundFont) {
    const std::string bad = folder_ / "bad.wav";
    std::ofstream(bad) << "not a sound";
    // A header and no track, and a track cut short.
    std::string header("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
    const std::string noTrack = folder_ / "no-track.mid";
    std::ofstream(noTrack) << header;
    const std::string cutTrack = folder_ / "cut-track.mid";
    std::ofstream(cutTrack) << header << std::string("MTrk\0\0\1\0\0\x90", 10);
    const std::string text = folder_ / "text.mid";
    std::ofstream(text) << "MThd but not really";
    const int loads = SoundFontLoads();
    SndApi api(*engine_);
    const auto start = Clock::now();
    api.SndPlayFile(bad, "S1", true, 0);
    for (const std::string& midi : {noTrack, cutTrack, text})
        api.SndPlayFile(midi, "S2", true, 0);
    EXPECT_LT(SecondsSince(start), 2.0);  // nothing to wait for, with room for a loaded machine
    EXPECT_EQ(SoundFontLoads(), loads);
    EXPECT_FALSE(engine_->Playing("S1"));
    EXPECT_FALSE(engine_->Playing("S2"));
    EXPECT_LT(Audible(Captured()).Peak, 0.001);
}

TEST_F(AudioCaptureTest, MidiSlotsShareOneSoundFontAndSoundTogether) {
    const std::string midi = folder_ / "bell.mid";
    sounds::WriteFile(midi, sounds::MidiFile({"bell.mid", 14, 120, {{0, 480, 72, 110}, {480, 480, 79, 110}}}));
    const int loads = SoundFontLoads();
    SndApi api(*engine_);
    for (const char* slot : {"S1", "S2", "S3", "S4"})
        api.SndPlayFile(midi, slot, false, 0);
    EXPECT_EQ(SoundFontLoads(), loads + 1);
    Sleep(300);
    // Closing one slot leaves the others sounding.
    engine_->Close("S4");
    EXPECT_TRUE(engine_->Playing("S2"));
    EXPECT_TRUE(engine_->Playing("S3"));
    WaitWhile([&] { return engine_->Playing("S2") || engine_->Playing("S3"); }, 5.0);
    EXPECT_FALSE(engine_->Playing("S2"));
    const Span span = Audible(Captured());
    EXPECT_GT(span.Peak, 0.05);
    // Two notes of a second together, then at most half a second of their fade.
    EXPECT_GT(span.Length(), 0.8);
    EXPECT_LT(span.Length(), 2.5);
}

TEST(AudioEngine, WithoutADeviceNothingBlocks) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TempFolder folder;
    const std::string path = folder / "tone.wav";
    sounds::WriteFile(path, sounds::WaveFile(std::vector<int16_t>(44100, 1000), 44100));
    AudioEngine engine;
    SndApi api(engine);
    const auto start = Clock::now();
    api.SndPlayFile(path, "S1", true, 0);
    api.SndPlayFile(path, "S2", false, 0);
    EXPECT_LT(SecondsSince(start), 0.2);
    EXPECT_FALSE(engine.DeviceAvailable());
    EXPECT_FALSE(engine.Playing("S2"));
}

}  // namespace
}  // namespace tenlio
