// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speech engine: readings by MeCab and audible speech through the audio engine.
#include <map>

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

// Silences of `shortest` seconds or more inside the speech, in milliseconds.
std::vector<double> Gaps(const SpokenSamples& spoken, double shortest) {
    std::vector<double> gaps;
    size_t quiet = 0;
    bool started = false;
    for (const int16_t v : spoken.Samples) {
        if (std::abs(int{v}) >= 300) {
            if (started && static_cast<double>(quiet) >= shortest * spoken.Rate)
                gaps.push_back(1000.0 * static_cast<double>(quiet) / spoken.Rate);
            started = true;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return gaps;
}

TEST(SpeechEngine, PausesAtCommasAndLongerBetweenSentences) {
    const auto spoken = SpeakToSamples("ツギワ、シヤクショマエデス。オオリノカタワ、オシラセクダサイ。", {});
    ASSERT_TRUE(spoken);
    const std::vector<double> gaps = Gaps(*spoken, 0.08);
    ASSERT_EQ(gaps.size(), 3u) << testing::PrintToString(gaps);
    EXPECT_GT(gaps[1], 2 * gaps[0]);
    EXPECT_GT(gaps[1], 2 * gaps[2]);
    EXPECT_GT(gaps[1], 450);
}

TEST(SpeechEngine, AFaresLabelAndItsAmountArePartedByAShortPause) {
    const auto parted = SpeakToSamples("オトナ・ニヒャクエン、ショーニ・ゴジューエン。", {});
    const auto joined = SpeakToSamples("オトナ ニヒャクエン、ショーニ ゴジューエン。", {});
    ASSERT_TRUE(parted && joined);
    const std::vector<double> gaps = Gaps(*parted, 0.045), before = Gaps(*joined, 0.045);
    ASSERT_EQ(gaps.size(), before.size() + 2) << testing::PrintToString(gaps);
    // The pause at 、 stays as it was and the longest, the short ones well under it.
    const double comma = *std::max_element(gaps.begin(), gaps.end());
    EXPECT_NEAR(comma, *std::max_element(before.begin(), before.end()), 30);
    for (const double gap : gaps) {
        if (gap == comma) continue;
        EXPECT_LT(gap, comma * 0.75) << testing::PrintToString(gaps);
    }
}

// The pitch of each stretch of the markup, phrase by phrase (between the marks pN and eN).
std::vector<std::vector<int>> PhraseLevels(const std::string& markup) {
    std::vector<std::vector<int>> levels;
    for (size_t at = 0; (at = markup.find('<', at)) != std::string::npos; ++at) {
        if (markup.compare(at, 13, "<mark name=\"p") == 0) levels.emplace_back();
        if (markup.compare(at, 16, "<prosody pitch=\"") == 0 && !levels.empty())
            levels.back().push_back(std::stoi(markup.substr(at + 16)));
    }
    return levels;
}

TEST(SpeechEngine, TheMarkupRaisesAndLowersThePitchByTheAccents) {
    const auto levels = PhraseLevels(AnnouncementMarkup("ツギ'ワ シヤクショマ'エデス アメ。ツギ'ワ", true));
    ASSERT_EQ(levels.size(), 4u);
    for (const size_t accented : {0, 1, 3}) {
        ASSERT_EQ(levels[accented].size(), 3u) << "low, high, low again";
        EXPECT_LT(levels[accented][0], levels[accented][1]);
        EXPECT_LT(levels[accented][2], levels[accented][1]);
    }
    ASSERT_EQ(levels[2].size(), 2u) << "a flat phrase rises and stays";
    EXPECT_LT(levels[2][0], levels[2][1]);
    EXPECT_LT(levels[1][1], levels[0][1]) << "downstep after an accented phrase";
    EXPECT_LT(levels[2][1], levels[1][1]);
    EXPECT_EQ(levels[3], levels[0]) << "a new sentence starts afresh";
    EXPECT_EQ(PhraseLevels(AnnouncementMarkup("ア'メ", true)),
              (std::vector<std::vector<int>>{{levels[0][1], levels[0][2]}}))
        << "an accent on the first mora: high, then low";
}

// Marks stand where the markup says each phrase starts, falls and ends.
TEST(SpeechEngine, ThePitchFallsAfterTheAccentedMoraAndNotInsideAFlatPhrase) {
    const auto spoken = SpeakToSamples("シヤクショマ'エデス。ワカバダイノ バスデス。", {}, true);
    ASSERT_TRUE(spoken);
    std::map<std::string, size_t> at;
    for (const auto& [name, sample] : spoken->Marks)
        at[name] = sample;
    for (const char* mark : {"p0", "f0", "e0", "p1", "e1"})
        ASSERT_TRUE(at.contains(mark)) << mark;
    EXPECT_FALSE(at.contains("f1")) << "a flat phrase has no fall";
    const auto frames = VoicedFrames(spoken->Samples, spoken->Rate);
    EXPECT_LE(FallAt(frames, spoken->Rate, at["f0"], at["e0"]), -1.0);
    const double drift = DriftInside(frames, spoken->Rate, at["p1"], at["e1"]);
    EXPECT_NE(drift, 0.0);
    EXPECT_GT(drift, -1.0);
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

// A long entry is read piece by piece: each piece ends at a sentence where one ends within the
// bound, else at a comma, else at a whole character, and the pieces give the whole text back.
TEST(SpeechEngine, ALongEntryIsSpokenInPiecesOfBoundedSize) {
    const struct {
        std::string Text;
        size_t Most;
        std::string First;
    } cases[] = {
        {"次は、市役所前です。", 100, "次は、市役所前です。"},  // short: whole
        {"次は、市役所前です。お降りの方は", 40, "次は、市役所前です。"},
        {"ご乗車ありがとうございます？次は", 45, "ご乗車ありがとうございます？"},
        {"一行目\n二行目です", 14, "一行目\n"},
        {"次は、市役所前でございます", 20, "次は、"},
        {"あいうえお", 7, "あい"},  // no mark: whole characters only
        {"abc", 2, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstSpeechPiece(c.Text, c.Most), c.First) << c.Text << " / " << c.Most;

    std::string text;
    for (int i = 0; text.size() < 50 * kSpeechPieceBytes; ++i)
        text += i % 7 == 6 ? "お降りの方はお知らせください。" : "次は、市役所前、";
    std::string joined;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view piece = FirstSpeechPiece(rest);
        ASSERT_FALSE(piece.empty());
        EXPECT_LE(piece.size(), kSpeechPieceBytes);
        EXPECT_TRUE(piece.ends_with("。") || rest.size() == piece.size()) << piece.substr(piece.size() - 9);
        joined += piece;
        rest.remove_prefix(piece.size());
    }
    EXPECT_EQ(joined, text);
}

// The voice starts at its first audible sample: the tens of milliseconds of silence the synthesis
// begins with would delay every announcement after the press.
TEST(SpeechEngine, TheVoiceStartsWithoutLeadingSilence) {
    const auto spoken = SpeakToSamples("ツギワ、シヤクショマエ。", VoiceSettings{});
    ASSERT_TRUE(spoken.has_value());
    ASSERT_FALSE(spoken->Samples.empty());
    EXPECT_GT(std::abs(spoken->Samples.front()), 8);
}

}  // namespace
}  // namespace tenlio
