// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The speech engine: MeCab gives the reading, espeak-ng with the Japanese voice speaks it, and the
// samples play through the audio engine on a voice of their own as they are synthesised.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sound/audio_engine.h"
#include "sound/reading.h"

namespace tenlio {

struct VoiceSettings {
    std::string Voice = "ja";  // an espeak-ng voice name, with a variant after "+"
    int Rate = 175;            // words per minute, 80 to 450
    int Pitch = 50;            // 0 to 100
    int Volume = 100;          // 0 to 200
    bool operator==(const VoiceSettings&) const = default;
};

struct VoiceChoice {
    const char* Name;
    const char* Caption;
};
// The voices the settings dialog offers.
extern const std::vector<VoiceChoice> kVoiceChoices;

// A reading (katakana, phrases apart, 、 。 ？, ' after an accented mora, as
// SpokenReading::AccentedText writes it) as espeak-ng's markup: each accent phrase rises after its
// first mora and falls after its accented one, each phrase after an accented one starts a little
// lower (downstep), and each sentence starts high and steps down clause by clause, as an
// announcer's voice declines. With `marks`, named marks stand at the start of phrase N ("pN"),
// where it falls ("fN") and at its end ("eN").
std::string AnnouncementMarkup(std::string_view reading, bool marks = false);

// An entry is read and synthesised a piece at a time as the speech goes, so a line of millions of
// characters holds no more than a piece's reading at once. A piece is at most this many bytes.
constexpr size_t kSpeechPieceBytes = 2048;
// The first piece of an entry's text (UTF-8): up to its last sentence end (。 ？ ！ or a line end)
// within `most` bytes, else its last 、 there, else as many whole characters as fit.
std::string_view FirstSpeechPiece(std::string_view text, size_t most = kSpeechPieceBytes);

struct SpokenSamples {
    std::vector<int16_t> Samples;  // mono
    int Rate = 0;
    // With marks: the marks of AnnouncementMarkup and the sample each stands at.
    std::vector<std::pair<std::string, size_t>> Marks;
};

// A reading (as ReadingConverter or SpokenReading::AccentedText gives it) spoken with the settings
// into samples, without playing them; nullopt when the voice cannot start or an engine holds it.
std::optional<SpokenSamples> SpeakToSamples(const std::string& reading, const VoiceSettings& settings,
                                            bool marks = false);

// The characters of a phrase of a reading that the Japanese voice does not say in Japanese but
// spells in another language (ヶ, a long vowel mark with no kana before it), each once; empty when
// it says the whole phrase. nullopt when the voice cannot start or an engine holds it.
std::optional<std::vector<std::string>> SpelledInAnotherLanguage(const std::string& phrase);

// Called by main() before any thread runs: starts espeak-ng (once per process) now when its start
// would change the process locale. With the character type C.UTF-8 it does nothing, and the first
// engine's Create() starts espeak-ng on whichever thread calls it.
void PrepareSpeechSynthesis();

class SpeechEngine {
public:
    explicit SpeechEngine(AudioEngine& audio);
    ~SpeechEngine();
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // Starts espeak-ng with the Japanese voice; false when it cannot (the engine is then unusable).
    // Only one engine can be created at a time in a process.
    bool Create();
    bool Available() const { return available_; }

    // Returns at once; the text is spoken while the caller goes on. A new text cuts the old off.
    void Speak(const std::string& utf8);
    void Stop();
    // 1 while speaking, 0 when silent, -1 when the last text could not be spoken.
    int32_t Status();

    std::string Reading(const std::string& utf8) { return reading_.Reading(utf8); }
    void SetReadings(std::vector<ReadingEntry> entries) { reading_.SetDictionary(std::move(entries)); }
    VoiceSettings Settings();
    void SetSettings(const VoiceSettings& settings);

private:
    void Run();
    void Synthesise(std::string& text, uint64_t generation);  // and frees the text

    AudioEngine& audio_;
    ReadingConverter reading_;
    bool available_ = false;
    int rate_ = 22050;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::string> pending_;
    VoiceSettings settings_;
    uint64_t generation_ = 0;  // raised by every Speak and Stop; older synthesis is abandoned
    bool busy_ = false;
    bool failed_ = false;
    bool quit_ = false;
    std::thread worker_;
};

}  // namespace tenlio
