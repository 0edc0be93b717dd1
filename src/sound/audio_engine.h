// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The audio engine: one SDL output stream that mixes the four slots and the speech voice in its
// callback. The device is opened at the first sound; without one every call still returns at once.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sound/audio_source.h"
#include "sound/resampler.h"
#include "sound/sound_service.h"

namespace tenlio {

struct SdlCalls;

class AudioEngine : public SoundService {
public:
    using Clock = std::chrono::steady_clock;

    AudioEngine();
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void Close(const std::string& slot) override;
    void Open(const std::string& slot, const std::string& path, SoundKind kind) override;
    void Stop(const std::string& slot) override;
    void Play(const std::string& slot) override;
    void PlayAndWait(const std::string& slot) override;

    // Loads the libraries every sound needs on a thread of its own, so that the first sound finds
    // them loaded; a sound that comes first waits for the load. Without it they are loaded at the
    // first sound.
    void LoadLibrariesAhead();
    // True once an output device is open; tries to open one when none is.
    bool DeviceAvailable();
    int DeviceRate() const { return rate_; }
    // True while the slot holds a sound that is playing.
    bool Playing(const std::string& slot);
    // When the callback first delivered audio of the slot's sound after its last play.
    std::optional<Clock::time_point> FirstOutput(const std::string& slot);
    // Where the slot's first audible sample (above -60 dB) since its last play came in the mix.
    // The engine's own latency is `Played` minus the time of the call, plus `FirstMix` and
    // `FramesBefore` at the device's rate: what the device's period adds is not in it.
    struct SlotAudible {
        Clock::time_point Played;  // when the play made the sound playing
        Clock::duration FirstMix;  // the work of the first block that mixed the sound
        int64_t FramesBefore = 0;  // frames of the sound mixed before its first audible one
        Clock::time_point Mixed;   // the time of the callback that mixed it, plus its place in the block
        Clock::duration EngineLatency(Clock::time_point call, int rate) const;
    };
    std::optional<SlotAudible> FirstAudible(const std::string& slot);
    // True while the MIDI synthesiser's effects still ring after the last MIDI sound.
    bool SynthesiserRinging();

    // The speech voice: one utterance at a time, 16-bit mono samples at `rate`. VoiceBegin names
    // the utterance; the other calls for it take that name.
    uint64_t VoiceBegin(int rate);
    // Queues samples of the utterance. While more than kVoiceAheadSeconds wait to be played it
    // blocks, so the synthesis keeps only a little ahead of what is heard. False once the
    // utterance has been stopped or replaced: its remaining samples are not wanted.
    bool VoicePut(uint64_t utterance, const int16_t* samples, int count);
    void VoiceEnd(uint64_t utterance);  // no more samples; what is queued plays out
    void VoiceStop();                   // cuts the voice off and frees what it queued
    bool VoiceActive();
    // Seconds of the voice queued and not yet played.
    double VoiceQueuedSeconds();
    static constexpr double kVoiceAheadSeconds = 1.0;
    std::optional<Clock::time_point> VoiceFirstOutput();
    // When the utterance's first audible sample (above -60 dB) was mixed: the time of the
    // callback that mixed it, plus its place in that callback's block.
    std::optional<Clock::time_point> VoiceFirstAudible();
    // Called by a thread of our own that fed the voice, as it ends: frees what SDL keeps for it.
    void ThreadEnds();

private:
    struct Slot {
        std::unique_ptr<AudioSource> Source;
        bool Playing = false;
        std::optional<Clock::time_point> FirstOutput;
        Clock::time_point Played;
        Clock::duration FirstMix{};
        int64_t FramesBeforeAudible = 0;
        std::optional<SlotAudible> Audible;
    };

    Slot* Find(const std::string& slot);
    void Mix(float* out, int frames);
    Clock::duration FramesTime(int64_t frames) const;  // at the device's rate
    static void Callback(void* engine, uint8_t* stream, int bytes);

    std::mutex mutex_;
    std::condition_variable progress_;  // signalled after every callback
    uint64_t callbacks_ = 0;
    std::array<Slot, 4> slots_;
    MidiSynthPtr midi_;  // loaded at the first MIDI file and kept for the run
    bool midiTried_ = false;

    std::unique_ptr<Resampler> voice_;
    uint64_t voiceUtterance_ = 0;
    bool voiceOpen_ = false;  // samples of the utterance may still come
    std::optional<Clock::time_point> voiceFirstOutput_;
    std::optional<Clock::time_point> voiceFirstAudible_;

    std::future<void> ahead_;
    std::mutex deviceMutex_;
    std::atomic<uint32_t> device_ = 0;
    const SdlCalls* sdl_ = nullptr;  // set once SDL's audio has started
    bool sdlStarted_ = false;
    std::optional<Clock::time_point> lastAttempt_;
    int rate_ = 48000;
};

}  // namespace tenlio
