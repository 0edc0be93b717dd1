// The speech engine: readings by MeCab and audible speech through the audio engine.
#include "audio_capture.h"

#include "sound/speech_engine.h"

namespace tenlio {
namespace {

TEST(Reading, KanjiAndParticlesReadAsSpoken) {
    ReadingConverter converter;
    ASSERT_TRUE(converter.Available());
    const struct {
        const char* text;
        const char* reading;
    } cases[] = {
        {"次は市役所前です。", "ツギワシヤクショマエデス。"},
        {"お降りの方はお知らせください", "オオリノカタワオシラセクダサイ"},
        {"駅へ行きます", "エキエイキマス"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(converter.Reading(c.text), c.reading) << c.text;
}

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
