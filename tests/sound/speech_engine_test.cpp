// The speech engine: readings by MeCab and audible speech through the audio engine.
#include "audio_capture.h"

#include "pitch_track.h"
#include "sound/speech_engine.h"

namespace tenlio {
namespace {

TEST_F(AudioCaptureTest, SpeechIsAudibleAndEndsBackAtStatusZero) {
    {
        SpeechEngine speech(*engine_);
        ASSERT_TRUE(speech.Create());
        EXPECT_EQ(speech.Status(), 0);
        speech.Speak("次は、市役所前です。");
        EXPECT_EQ(speech.Status(), 1);
        WaitWhile([&] { return speech.Status() == 1; }, 10.0);
        EXPECT_EQ(speech.Status(), 0);
    }
    const Span span = Audible(Captured());
    EXPECT_GT(span.Peak, 0.05);
    EXPECT_GT(span.Length(), 0.5);
}

TEST_F(AudioCaptureTest, StopCutsTheVoiceOff) {
    {
        SpeechEngine speech(*engine_);
        ASSERT_TRUE(speech.Create());
        speech.Speak("次は、市役所前です。お降りの方はお知らせください。次は、中央病院前です。");
        WaitWhile([&] { return !engine_->VoiceFirstOutput(); }, 2.0);
        Sleep(300);
        speech.Stop();
        WaitWhile([&] { return speech.Status() == 1; }, 0.5);
        EXPECT_EQ(speech.Status(), 0);
        Sleep(100);
    }
    EXPECT_LT(Audible(Captured()).Length(), 1.0);
}

// A calm announcer's tune: the phrases rise and fall, the sentences end falling.
TEST_F(AudioCaptureTest, AnAnnouncementRisesAndFallsOverFourSemitones) {
    {
        SpeechEngine speech(*engine_);
        ASSERT_TRUE(speech.Create());
        speech.Speak("次は、県立病院前です。県立病院へお越しの方は、こちらでお降りください。");
        WaitWhile([&] { return speech.Status() == 1; }, 20.0);
        EXPECT_EQ(speech.Status(), 0);
    }
    const std::vector<float> left = Captured();
    const std::vector<double> pitches = VoicedPitches(left, rate_);
    ASSERT_GT(pitches.size(), 100u) << "a few seconds of voiced speech";
    EXPECT_GE(PitchRangeSemitones(pitches), 4.0);
    RecordProperty("semitones", std::to_string(PitchRangeSemitones(pitches)));
}

TEST(SpeechEngine, PausesAtCommasAndLongerBetweenSentences) {
    const auto spoken = SpeakToSamples("ツギワ、シヤクショマエデス。オオリノカタワ、オシラセクダサイ。", {});
    ASSERT_TRUE(spoken);
    // Silences of 80 ms or more inside the speech, in milliseconds.
    std::vector<double> gaps;
    const size_t shortest = static_cast<size_t>(spoken->Rate * 0.08);
    size_t quiet = 0;
    bool started = false;
    for (const int16_t v : spoken->Samples) {
        if (std::abs(int{v}) >= 300) {
            if (started && quiet >= shortest) gaps.push_back(1000.0 * static_cast<double>(quiet) / spoken->Rate);
            started = true;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    ASSERT_EQ(gaps.size(), 3u) << testing::PrintToString(gaps);
    EXPECT_GT(gaps[1], 2 * gaps[0]);
    EXPECT_GT(gaps[1], 2 * gaps[2]);
    EXPECT_GT(gaps[1], 450);
}

// The voice settings of the dialog still move the whole voice.
TEST(SpeechEngine, RatePitchAndVolumeOfTheSettingsApply) {
    const std::string reading = "ツギワ、シヤクショマエデス。";
    const auto spoken = [&](int rate, int pitch, int volume) {
        auto samples = SpeakToSamples(reading, {"ja", rate, pitch, volume});
        EXPECT_TRUE(samples);
        return samples.value_or(SpokenSamples{});
    };
    const auto peak = [](const SpokenSamples& s) {
        int most = 0;
        for (const int16_t v : s.Samples)
            most = std::max(most, std::abs(int{v}));
        return most;
    };
    const SpokenSamples normal = spoken(175, 50, 100);
    ASSERT_GT(normal.Rate, 0);
    EXPECT_LT(spoken(350, 50, 100).Samples.size() * 3, normal.Samples.size() * 2) << "faster is shorter";
    EXPECT_GT(Percentile(VoicedPitches(spoken(175, 100, 100).Samples, normal.Rate), 0.5),
              Percentile(VoicedPitches(spoken(175, 10, 100).Samples, normal.Rate), 0.5) * 1.2)
        << "a higher pitch";
    EXPECT_LT(peak(spoken(175, 50, 30)) * 2, peak(normal)) << "softer";
}

TEST_F(AudioCaptureTest, ALongAnnouncementIsSynthesisedOnlyALittleAheadAndStopFreesIt) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "次は、市役所前です。お降りの方はお知らせください。";
    SpeechEngine speech(*engine_);
    ASSERT_TRUE(speech.Create());
    speech.Speak(text);
    WaitWhile([&] { return !engine_->VoiceFirstOutput(); }, 5.0);
    // Synthesis runs many times faster than speech: unbounded, minutes of voice would queue up.
    double most = 0;
    for (int i = 0; i < 30; ++i) {
        Sleep(50);
        most = std::max(most, engine_->VoiceQueuedSeconds());
    }
    EXPECT_GT(most, 0.0);
    EXPECT_LE(most, AudioEngine::kVoiceAheadSeconds + 0.2);
    EXPECT_EQ(speech.Status(), 1);
    speech.Stop();
    EXPECT_EQ(engine_->VoiceQueuedSeconds(), 0.0);
    WaitWhile([&] { return speech.Status() == 1; }, 5.0);
    EXPECT_EQ(speech.Status(), 0);
}

TEST(SpeechEngine, OnlyOneEngineOwnsTheVoiceAtATime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine audio;
    auto first = std::make_unique<SpeechEngine>(audio);
    SpeechEngine second(audio);
    ASSERT_TRUE(first->Create());
    first->Speak("次は、市役所前です。");
    EXPECT_FALSE(second.Create());
    second.Speak("テスト");
    EXPECT_EQ(second.Status(), -1);
    first.reset();  // released while it speaks
    EXPECT_TRUE(second.Create());
    second.Speak("テスト");
    EXPECT_EQ(second.Status(), 1);
}

}  // namespace
}  // namespace tenlio
