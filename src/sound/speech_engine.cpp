// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/speech_engine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include "sound/engine_libraries.h"
#include "support/shared_library.h"
#include "support/utf8.h"

namespace tenlio {

const std::vector<VoiceChoice> kVoiceChoices{
    {"ja", "標準"}, {"ja+f2", "女声 1"}, {"ja+f4", "女声 2"}, {"ja+m3", "男声 1"}, {"ja+m7", "男声 2"},
};

namespace {

// Samples come back in pieces this long, so the first can play while the rest is synthesised.
constexpr int kChunkMs = 40;

// espeak-ng keeps its state in the process; one engine owns it at a time. It is started once and
// never terminated: espeak_Terminate can hang waiting for its own event thread.
std::atomic<bool> g_espeakOwned{false};

// clang-format off
#define TENLIO_ESPEAK_FUNCTIONS(F)                                                                                  \
    F(espeak_Initialize) F(espeak_SetVoiceByName) F(espeak_SetParameter) F(espeak_SetSynthCallback) F(espeak_Synth) \
    F(espeak_TextToPhonemes)
// clang-format on
struct EspeakCalls {
    TENLIO_ESPEAK_FUNCTIONS(TENLIO_CALL_MEMBER)
};

struct StartedEspeak {
    const EspeakCalls* Calls = nullptr;  // null when espeak-ng cannot start with the Japanese voice
    int Rate = 0;                        // of the samples it gives
};

// espeak-ng, started once per process at the first call from any thread; a call meanwhile waits
// for that start. espeak-ng sets LC_CTYPE as it starts; the process keeps the locale main() set.
const StartedEspeak& StartEspeak() {
    static const StartedEspeak started = [] {
        const EspeakCalls* calls =
            TENLIO_LOAD_FOR_THE_RUN(EspeakCalls, TENLIO_ESPEAK_FUNCTIONS, EngineLibraryNames().Espeak);
        if (!calls) return StartedEspeak{};
        const std::string locale = std::setlocale(LC_CTYPE, nullptr);
        const int rate =
            calls->espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kChunkMs, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (locale != std::setlocale(LC_CTYPE, nullptr)) std::setlocale(LC_CTYPE, locale.c_str());
        if (rate <= 0 || calls->espeak_SetVoiceByName("ja") != EE_OK) return StartedEspeak{};
        return StartedEspeak{calls, rate};
    }();
    return started;
}

struct Utterance {
    AudioEngine* Audio;
    uint64_t Voice;      // the audio engine's name for it; stopped or replaced, it takes no samples
    bool Heard = false;  // its first audible sample has come
};

// The voice starts with tens of milliseconds of silence; the announcement starts with its first
// sample above this (some -72 dB), so a press is heard at once.
constexpr int kSilentSample = 8;

// Skips the samples before the first audible one, until `heard`.
void TrimLeadingSilence(short*& samples, int& count, bool& heard) {
    if (heard) return;
    const short* first = std::find_if(samples, samples + count, [](short s) { return std::abs(s) > kSilentSample; });
    heard = first != samples + count;
    count -= static_cast<int>(first - samples);
    samples += first - samples;
}

// The tune of a calm announcer: the accents below carry the melody, so espeak-ng's own tune, which
// rises and falls on every stretch of the markup as on a word, is kept narrow (at its default 50
// the flat phrases would fall inside); a sentence ends falling, with the tunes of the plain
// statement set. The voice settings' pitch moves the whole tune.
constexpr int kPitchRange = 20;
constexpr int kFallingTunes = 1;
// Declination: each sentence starts this much above the voice's pitch (in its 0 to 100 steps)
// and steps down clause by clause to the voice's pitch.
constexpr int kSentenceTop = 8;
constexpr int kClauseStep = 4;
// The pitch accent, in the same steps: the fall after the accented mora, the first mora's rise
// into the phrase, and the downstep that lowers every phrase after an accented one in a clause.
constexpr int kAccentFall = 16;
constexpr int kInitialLow = 8;
constexpr int kDownstep = 3;
// Between sentences an announcer pauses about twice as long as the voice does at 。.
constexpr const char* kSentenceGap = "<break time=\"300ms\"/>";
// Between a fare's label and its amount, about half the pause at 、.
constexpr const char* kShortPause = " <break time=\"60ms\"/>";

void ApplySettings(const EspeakCalls& espeak, const VoiceSettings& s) {
    if (espeak.espeak_SetVoiceByName(s.Voice.c_str()) != EE_OK) espeak.espeak_SetVoiceByName("ja");
    espeak.espeak_SetParameter(espeakRANGE, kPitchRange, 0);
    espeak.espeak_SetParameter(espeakINTONATION, kFallingTunes, 0);
    espeak.espeak_SetParameter(espeakRATE, std::clamp(s.Rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    espeak.espeak_SetParameter(espeakPITCH, std::clamp(s.Pitch, 0, 100), 0);
    espeak.espeak_SetParameter(espeakVOLUME, std::clamp(s.Volume, 0, 200), 0);
}

int SynthCallback(short* samples, int count, espeak_EVENT* event);

// Speaks the markup to the synthesis callback, which gets `user` with each piece of samples.
espeak_ERROR SynthMarkup(const EspeakCalls& espeak, const std::string& markup, void* user) {
    return espeak.espeak_Synth(markup.c_str(), markup.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakSSML,
                               nullptr, user);
}

void AppendEscaped(std::string& markup, std::string_view text) {
    for (const char c : text) {
        if (c == '&')
            markup += "&amp;";
        else if (c == '<')
            markup += "&lt;";
        else if (c == '>')
            markup += "&gt;";
        else
            markup += c;
    }
}

}  // namespace

std::string AnnouncementMarkup(std::string_view reading, bool marks) {
    const SpokenReading spoken = ParseAccentedReading(reading);
    std::string markup;
    int clause = 0, downsteps = 0;
    for (size_t i = 0; i < spoken.Phrases.size(); ++i) {
        const SpokenPhrase& phrase = spoken.Phrases[i];
        const std::vector<std::string> morae = SplitMorae(phrase.Kana);
        const size_t count = morae.size(), accent = static_cast<size_t>(std::max(0, phrase.Accent));
        const int high = kSentenceTop - kClauseStep * clause - kDownstep * downsteps;
        const std::string id = std::to_string(i);
        // Tokyo accent: the first mora low unless the accent is on it; high up to the accented
        // mora; low after it. A flat phrase stays high to its end.
        const size_t rise = accent == 1 || count == 1 ? 0 : 1;
        const size_t fall = accent == 0 ? count : std::min(accent, count);
        const struct {
            int Level;
            size_t From, To;
            const char* MarkBefore;
        } segments[] = {
            {high - kInitialLow, 0, rise, "p"}, {high, rise, fall, ""}, {high - kAccentFall, fall, count, "f"}};
        const size_t lastSegment = fall < count ? 2 : rise < fall ? 1 : 0;
        for (size_t k = 0; k <= lastSegment; ++k) {
            const auto& segment = segments[k];
            if (marks && (k == 0 || (k == 2 && segment.From < segment.To)))
                markup += "<mark name=\"" + std::string(segment.MarkBefore) + id + "\"/>";
            if (segment.From >= segment.To) continue;
            markup += "<prosody pitch=\"" + std::string(segment.Level < 0 ? "-" : "+") +
                      std::to_string(std::abs(segment.Level)) + "\">";
            for (size_t m = segment.From; m < segment.To; ++m)
                AppendEscaped(markup, morae[m]);
            // The pause mark stays with the words before it, or the voice does not pause there.
            if (k == lastSegment && phrase.Pause != "・") markup += phrase.Pause;
            markup += "</prosody>";
        }
        if (marks) markup += "<mark name=\"e" + id + "\"/>";
        if (accent > 0) ++downsteps;
        if (phrase.Pause == "・") {
            markup += kShortPause;
        } else if (!phrase.Pause.empty()) {
            clause = phrase.Pause == "、" ? clause + 1 : 0;
            downsteps = 0;
            if (phrase.Pause != "、" && i + 1 < spoken.Phrases.size()) markup += kSentenceGap;
        } else if (i + 1 < spoken.Phrases.size()) {
            markup += ' ';
        }
    }
    return markup;
}

std::string_view FirstSpeechPiece(std::string_view text, size_t most) {
    if (text.size() <= most) return text;
    const std::string_view head = text.substr(0, most);
    const auto lastEnd = [head](std::initializer_list<std::string_view> marks) {
        size_t end = 0;
        for (const std::string_view mark : marks)
            if (const size_t at = head.rfind(mark); at != std::string_view::npos && at + mark.size() <= head.size())
                end = std::max(end, at + mark.size());
        return end;
    };
    size_t end = lastEnd({"。", "？", "！", "\n"});
    if (end == 0) end = lastEnd({"、"});
    if (end == 0) {
        end = most;  // no mark: whole characters, never a part of one
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        if (end == 0) end = most;
    }
    return text.substr(0, end);
}

void PrepareSpeechSynthesis() {
    // espeak_Initialize calls setlocale(LC_CTYPE, "C.UTF-8"), and glibc returns at once, changing
    // nothing, when the category already has that name; the start then touches no process state
    // and can run on the speech engine's own thread, off the windows' path. Any other character
    // type is changed and set back, which must happen before a thread runs: so it starts here.
    if (std::strcmp(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8") != 0) StartEspeak();
}

SpeechEngine::SpeechEngine(AudioEngine& audio) : audio_(audio) {
    // An announcement is read a piece at a time, seconds apart: the dictionaries need not stay.
    reading_.SetLetGoOfDictionaryPages(true);
}

SpeechEngine::~SpeechEngine() {
    if (!available_) return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        ++generation_;
        audio_.VoiceStop();  // a synthesis waiting for the voice to play gives up
    }
    wake_.notify_all();
    worker_.join();
    g_espeakOwned = false;
}

bool SpeechEngine::Create() {
    if (available_) return true;
    if (g_espeakOwned.exchange(true)) return false;
    const StartedEspeak& espeak = StartEspeak();
    if (!espeak.Calls) {
        g_espeakOwned = false;
        return false;
    }
    rate_ = espeak.Rate;
    espeak.Calls->espeak_SetSynthCallback(SynthCallback);
    available_ = true;
    worker_ = std::thread([this] { Run(); });
    return true;
}

void SpeechEngine::Speak(const std::string& utf8) {
    if (!available_) {
        std::lock_guard lock(mutex_);
        failed_ = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++generation_;
        audio_.VoiceStop();
        pending_ = utf8;
        failed_ = false;
    }
    wake_.notify_all();
}

void SpeechEngine::Stop() {
    std::lock_guard lock(mutex_);
    ++generation_;
    pending_.reset();
    audio_.VoiceStop();
}

int32_t SpeechEngine::Status() {
    {
        std::lock_guard lock(mutex_);
        if (failed_) return -1;
        if (pending_ || busy_) return 1;
    }
    return audio_.VoiceActive() ? 1 : 0;
}

VoiceSettings SpeechEngine::Settings() {
    std::lock_guard lock(mutex_);
    return settings_;
}

void SpeechEngine::SetSettings(const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

void SpeechEngine::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return quit_ || pending_; });
        if (quit_) break;
        std::string text = std::move(*pending_);
        pending_.reset();
        const uint64_t generation = generation_;
        const VoiceSettings settings = settings_;
        busy_ = true;
        lock.unlock();
        ApplySettings(*StartEspeak().Calls, settings);
        Synthesise(text, generation);
        // What a long entry's reading took is given back to the system, not kept for the next.
        malloc_trim(0);
        lock.lock();
        busy_ = false;
    }
    lock.unlock();
    audio_.ThreadEnds();
}

void SpeechEngine::Synthesise(std::string& text, uint64_t generation) {
    audio_.DeviceAvailable();  // opened here, not while the engine's lock is held
    Utterance utterance{&audio_, 0};
    {
        // Begun under the lock, so a Stop that came meanwhile is not undone.
        std::lock_guard lock(mutex_);
        if (generation != generation_) return;
        utterance.Voice = audio_.VoiceBegin(rate_);
    }
    // Each piece is read when the voice has played up to it; a stop abandons the rest.
    espeak_ERROR result = EE_OK;
    bool sentenceEnded = false;
    for (std::string_view rest = text; !rest.empty() && result == EE_OK;) {
        const std::string_view piece = FirstSpeechPiece(rest);
        rest.remove_prefix(piece.size());
        std::string markup = sentenceEnded ? kSentenceGap : "";
        markup += AnnouncementMarkup(reading_.Read(std::string(piece)).AccentedText());
        sentenceEnded = piece.ends_with("。") || piece.ends_with("？") || piece.ends_with("！");
        result = SynthMarkup(*StartEspeak().Calls, markup, &utterance);
        std::lock_guard lock(mutex_);
        if (generation != generation_) break;
    }
    std::string().swap(text);
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;
    if (result != EE_OK) {
        failed_ = true;
        audio_.VoiceStop();
    } else {
        audio_.VoiceEnd(utterance.Voice);
    }
}

namespace {

int SynthCallback(short* samples, int count, espeak_EVENT* event) {
    auto* utterance = static_cast<Utterance*>(event ? event->user_data : nullptr);
    if (!utterance) return 1;
    if (!samples || count <= 0) return 0;
    TrimLeadingSilence(samples, count, utterance->Heard);
    if (count == 0) return 0;
    // Blocks while a second of the voice waits to be heard; stopped or replaced, the rest is abandoned.
    return utterance->Audio->VoicePut(utterance->Voice, samples, count) ? 0 : 1;
}

}  // namespace

std::optional<SpokenSamples> SpeakToSamples(const std::string& reading, const VoiceSettings& settings, bool marks) {
    if (g_espeakOwned.exchange(true)) return std::nullopt;
    const StartedEspeak& espeak = StartEspeak();
    SpokenSamples spoken{{}, espeak.Rate, {}};
    bool ok = espeak.Calls != nullptr;
    if (ok) {
        espeak.Calls->espeak_SetSynthCallback([](short* samples, int count, espeak_EVENT* event) {
            auto* out = static_cast<SpokenSamples*>(event ? event->user_data : nullptr);
            if (!out) return 0;
            for (const espeak_EVENT* e = event; e->type != espeakEVENT_LIST_TERMINATED; ++e)
                if (e->type == espeakEVENT_MARK && e->id.name)
                    out->Marks.emplace_back(
                        e->id.name, static_cast<size_t>(e->audio_position) * static_cast<size_t>(out->Rate) / 1000);
            if (samples && count > 0) out->Samples.insert(out->Samples.end(), samples, samples + count);
            return 0;
        });
        ApplySettings(*espeak.Calls, settings);
        ok = SynthMarkup(*espeak.Calls, AnnouncementMarkup(reading, marks), &spoken) == EE_OK;
    }
    // As the engine plays it: from the first audible sample, the marks moved with it.
    short* first = spoken.Samples.data();
    int count = static_cast<int>(spoken.Samples.size());
    bool heard = false;
    TrimLeadingSilence(first, count, heard);
    const size_t dropped = static_cast<size_t>(first - spoken.Samples.data());
    spoken.Samples.erase(spoken.Samples.begin(), spoken.Samples.begin() + static_cast<std::ptrdiff_t>(dropped));
    for (auto& mark : spoken.Marks)
        mark.second = mark.second > dropped ? mark.second - dropped : 0;
    g_espeakOwned = false;
    if (!ok) return std::nullopt;
    return spoken;
}

namespace {

// True when the Japanese voice says the text in Japanese; it switches to another language for
// what it cannot read, and its phonemes then show the switch, as "(en)".
bool SaidInJapanese(const EspeakCalls& espeak, const std::string& text) {
    const void* rest = text.c_str();
    while (rest) {
        const char* phonemes = espeak.espeak_TextToPhonemes(&rest, espeakCHARS_UTF8, 0);
        if (phonemes && std::strchr(phonemes, '(')) return false;
    }
    return true;
}

// Katakana the Japanese voice says wherever it stands (espeak-ng 1.51): all but ヮ ヵ ヶ, and the
// small ァ ィ ゥ ェ ォ and the long vowel mark after another kana. A phrase of these alone needs no
// asking.
bool PlainlySaid(std::string_view phrase) {
    constexpr std::u32string_view kNeverAlone = U"ヮヵヶ", kAfterKana = U"ァィゥェォー";
    bool afterKana = false;
    for (const char32_t c : DecodeUtf8(phrase)) {
        const bool kana = (c >= U'ァ' && c <= U'ヺ') || c == U'ー';
        if (!kana || kNeverAlone.find(c) != std::u32string_view::npos) return false;
        if (!afterKana && kAfterKana.find(c) != std::u32string_view::npos) return false;
        afterKana = true;
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> SpelledInAnotherLanguage(const std::string& phrase) {
    if (PlainlySaid(phrase)) return std::vector<std::string>{};
    if (g_espeakOwned.exchange(true)) return std::nullopt;
    const StartedEspeak& espeak = StartEspeak();
    std::optional<std::vector<std::string>> spelled;
    if (espeak.Calls && espeak.Calls->espeak_SetVoiceByName("ja") == EE_OK) {
        spelled.emplace();
        if (!SaidInJapanese(*espeak.Calls, phrase)) {
            // Which characters: each alone, and the long vowel mark where no kana stands before it.
            const std::u32string text = DecodeUtf8(phrase);
            for (size_t i = 0; i < text.size(); ++i) {
                std::string c;
                AppendUtf8(c, text[i]);
                const bool lengthens = text[i] == U'ー' && i > 0 && text[i - 1] >= U'ァ' && text[i - 1] <= U'ヺ';
                if (!lengthens && !SaidInJapanese(*espeak.Calls, c) &&
                    std::find(spelled->begin(), spelled->end(), c) == spelled->end())
                    spelled->push_back(c);
            }
            if (spelled->empty()) spelled->push_back(phrase);
        }
    }
    g_espeakOwned = false;
    return spelled;
}

}  // namespace tenlio
