// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/audio_engine.h"

#include <dlfcn.h>
#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sound/snd_api.h"
#include "sound/sound_libraries.h"

namespace tenlio {
namespace {

// Mixes the sound slots and the speech voice into one SDL stream. Callers change slots and voice
// under mutex_, which Mix also holds for a whole block, so slow work such as decoding is done
// outside it. After each block the callback signals progress_, and PlayAndWait and VoicePut pace
// themselves by the callback count. Opening the device has its own lock, deviceMutex_. A slot is
// opened before it is played; speech goes through VoiceBegin, VoicePut and VoiceEnd, tied together
// by the utterance number.
constexpr int kBufferFrames = 512;  // about 11 ms at 48 kHz
// A device that has not been found is looked for again after this long, not at every sound.
constexpr auto kRetryAfter = std::chrono::seconds(10);
// A play-and-wait gives up when the device stops asking for samples this long.
constexpr auto kStallLimit = std::chrono::milliseconds(1000);

void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA's own account of each failed step (a machine without a sound card gives eight lines a try)
// is kept off stderr; the program says once that sound is off. SDL opens the same library later.
void QuietAlsa() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    // A static initialiser runs once even when threads race for it, so the handler is set a single
    // time.
    static const bool quiet = [] {
        // The library is left open so that the handler is still in force when SDL uses it.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;
        using SetHandler = int (*)(ErrorHandler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        return set && set(&SilentAlsaError) == 0;
    }();
    (void)quiet;
}

// Above -60 dB.
bool IsAudible(float sample) { return std::abs(sample) > 1e-3f; }

void SayThatSoundIsOff(const char* why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "%s: no sound output (%s); sound is off\n", program_invocation_short_name,
                 why && *why ? why : "no audio device");
}

}  // namespace

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine() {
    if (ahead_.valid()) ahead_.wait();
    // Closing the device ends the callbacks, so the voice and the slots can then be freed without
    // mutex_.
    if (device_) sdl_->SDL_CloseAudioDevice(device_);
    voice_.reset();
    for (Slot& slot : slots_)
        slot.Source.reset();  // before the synthesiser they play on
    if (sdlStarted_) sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioEngine::LoadLibrariesAhead() {
    // The future stays valid after the load has finished, so a second call does nothing.
    if (ahead_.valid()) return;
    ahead_ = std::async(std::launch::async, [] {
        Sdl();
        Sndfile();
    });
}

bool AudioEngine::DeviceAvailable() {
    // Sounds open the device from the caller's thread, speech from its own.
    std::lock_guard lock(deviceMutex_);
    if (device_) return true;
    const auto now = Clock::now();
    // After a failure at second 0, a call at second 5 returns false at once and one at second 12
    // tries again. Without this, each sound would pay for a full attempt.
    if (lastAttempt_ && now - *lastAttempt_ < kRetryAfter) return false;
    lastAttempt_ = now;
    if (!sdlStarted_) {
        // Waits for a load that LoadLibrariesAhead began.
        const SdlCalls* sdl = Sdl();
        QuietAlsa();
        if (!sdl || sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            SayThatSoundIsOff(sdl ? sdl->SDL_GetError() : "SDL 2 cannot be loaded");
            return false;
        }
        // Set after the start has succeeded, so sdlStarted_ implies a usable sdl_ for the
        // destructor and ThreadEnds.
        sdl_ = sdl;
        sdlStarted_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &AudioEngine::Callback;
    want.userdata = this;
    // Only the rate may differ from what was asked for. SDL converts the rest, so the callback can
    // count on two float channels.
    const SDL_AudioDeviceID device =
        sdl_->SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device) {
        SayThatSoundIsOff(sdl_->SDL_GetError());
        return false;
    }
    // SDL opens a device paused, so the rate and the handle are in place before the first callback
    // runs.
    rate_ = have.freq;
    device_ = device;
    sdl_->SDL_PauseAudioDevice(device, 0);
    return true;
}

// Null for a name that is not in kSoundSlots. What the slot holds may be touched only under
// mutex_.
AudioEngine::Slot* AudioEngine::Find(const std::string& slot) {
    for (size_t i = 0; i < kSoundSlots.size(); ++i)
        if (slot == kSoundSlots[i]) return &slots_[i];
    return nullptr;
}

void AudioEngine::Close(const std::string& name) {
    // Freed under the lock: a MIDI source resets its channels of the synthesiser the callback renders.
    std::lock_guard lock(mutex_);
    if (Slot* slot = Find(name)) {
        slot->Source.reset();
        slot->Playing = false;
    }
}

void AudioEngine::Open(const std::string& name, const std::string& path, SoundKind kind) {
    Close(name);
    // Comes before the file is loaded, because opening the device settles rate_, to which the
    // source is converted. Without a device the default of 48000 stands.
    DeviceAvailable();
    const Slot* found = Find(name);
    if (!found) return;
    std::unique_ptr<AudioSource> source;
    if (kind == SoundKind::Wave) source = LoadWave(path, rate_);
    if (kind == SoundKind::Midi) {
        // The SoundFont is loaded once, at the first file that is known to be MIDI.
        if (auto bytes = ReadMidiFile(path)) {
            if (!midi_ && !midiTried_) {
                // Marked before the attempt, so a SoundFont that cannot be loaded is not tried
                // again for every MIDI file.
                midiTried_ = true;
                MidiSynthPtr synth = CreateMidiSynth(rate_);
                std::lock_guard lock(mutex_);
                midi_ = std::move(synth);
            }
            // The slot's position is its channel group, so the third slot plays on group 2 and
            // slots do not disturb each other's channels.
            source = LoadMidi(std::move(*bytes), midi_, static_cast<int>(found - slots_.data()), rate_);
        }
    }
    std::lock_guard lock(mutex_);
    Slot* slot = Find(name);
    // A file that could not be loaded leaves a null source here, and Play then does nothing.
    slot->Source = std::move(source);
    slot->Playing = false;
}

void AudioEngine::Stop(const std::string& name) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(name);
    if (!slot || !slot->Source) return;
    // The source stays in the slot, so it can be played again without Open; Play rewinds it to the
    // start.
    slot->Source->Pause();
    slot->Playing = false;
}

void AudioEngine::Play(const std::string& name) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(name);
    // Without a device the slot is never marked as playing, which lets PlayAndWait return at once.
    if (!slot || !slot->Source || !device_) return;
    slot->Source->Rewind();
    slot->Source->Start();
    slot->Playing = true;
    // The measurements start afresh with each play, and Mix fills them in.
    slot->FirstOutput.reset();
    slot->Played = Clock::now();
    slot->FirstMix = {};
    slot->FramesBeforeAudible = 0;
    slot->Audible.reset();
}

void AudioEngine::PlayAndWait(const std::string& name) {
    Play(name);
    std::unique_lock lock(mutex_);
    Slot* slot = Find(name);
    if (!slot || !slot->Source) return;
    // Kept to recognise the sound: after a wait it is only compared, since Close or Open may have
    // freed it meanwhile.
    const AudioSource* source = slot->Source.get();
    // A known length bounds the wait, whatever the device does.
    std::optional<Clock::time_point> deadline;
    // A sound of 3 seconds is waited for at most about 4, plus the wait for one more callback.
    if (source->Seconds() >= 0)
        deadline = Clock::now() +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(source->Seconds())) +
                   kStallLimit;
    while (slot->Playing && slot->Source.get() == source) {
        const uint64_t seen = callbacks_;
        // The wait releases mutex_, without which Mix could not run. Comparing the count tells a
        // real callback from a stray wake-up.
        if (!progress_.wait_for(lock, kStallLimit, [&] { return callbacks_ != seen; })) break;
        if (deadline && Clock::now() > *deadline) break;
    }
}

bool AudioEngine::Playing(const std::string& name) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(name);
    return slot && slot->Source && slot->Playing;
}

std::optional<AudioEngine::Clock::time_point> AudioEngine::FirstOutput(const std::string& name) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(name);
    return slot ? slot->FirstOutput : std::nullopt;
}

std::optional<AudioEngine::SlotAudible> AudioEngine::FirstAudible(const std::string& name) {
    std::lock_guard lock(mutex_);
    Slot* slot = Find(name);
    return slot ? slot->Audible : std::nullopt;
}

AudioEngine::Clock::duration AudioEngine::SlotAudible::EngineLatency(Clock::time_point call, int rate) const {
    // With a play 2 ms after the call, a first mix of 1 ms and 480 frames before the audible one
    // at 48000, the result is 2 + 1 + 10 = 13 ms.
    return Played - call + FirstMix +
           std::chrono::duration_cast<Clock::duration>(
               std::chrono::duration<double>(static_cast<double>(FramesBefore) / std::max(rate, 1)));
}

bool AudioEngine::SynthesiserRinging() {
    std::lock_guard lock(mutex_);
    return midi_ && MidiRinging(*midi_);
}

uint64_t AudioEngine::VoiceBegin(int rate) {
    DeviceAvailable();
    auto fresh = std::make_unique<Resampler>(SampleFormat::Int16, 1, rate, rate_);
    // Declared before the lock, so the old voice is freed after the lock is released and the
    // callback is not held up.
    std::unique_ptr<Resampler> old;
    std::lock_guard lock(mutex_);
    old = std::move(voice_);
    if (fresh->Valid()) voice_ = std::move(fresh);
    voiceOpen_ = voice_ != nullptr;
    voiceFirstOutput_.reset();
    voiceFirstAudible_.reset();
    // The number goes up even when the resampler is not valid. Puts for the earlier utterance are
    // then refused, and so are those for this one, as there is no voice.
    return ++voiceUtterance_;
}

bool AudioEngine::VoicePut(uint64_t utterance, const int16_t* samples, int count) {
    std::unique_lock lock(mutex_);
    const auto current = [&] { return utterance == voiceUtterance_ && voice_ && voiceOpen_; };
    if (!current()) return false;
    // Waits while the device plays what is queued; a device that stops asking gives up the wait.
    const int ahead = static_cast<int>(kVoiceAheadSeconds * rate_);
    while (device_ && voice_->Available() > ahead) {
        const uint64_t seen = callbacks_;
        // Either a callback or a stop ends the wait, so the utterance is checked again before
        // anything is queued.
        if (!progress_.wait_for(lock, kStallLimit, [&] { return callbacks_ != seen || !current(); })) break;
        if (!current()) return false;
    }
    voice_->Put(samples, count);
    return true;
}

void AudioEngine::VoiceEnd(uint64_t utterance) {
    std::lock_guard lock(mutex_);
    if (utterance != voiceUtterance_ || !voice_ || !voiceOpen_) return;
    voice_->Drain();
    // The voice itself stays, so Mix can play what is left; VoiceActive turns false when that has
    // run out.
    voiceOpen_ = false;
}

void AudioEngine::VoiceStop() {
    std::unique_ptr<Resampler> old;
    {
        std::lock_guard lock(mutex_);
        old = std::move(voice_);
        voiceOpen_ = false;
        voiceFirstOutput_.reset();
        voiceFirstAudible_.reset();
    }
    // Wakes a VoicePut that is waiting, which then finds the voice gone and returns false without
    // waiting for a callback.
    progress_.notify_all();
}

bool AudioEngine::VoiceActive() {
    std::lock_guard lock(mutex_);
    // An open utterance counts as active even with an empty queue, as between two puts.
    return device_ && voice_ && (voiceOpen_ || voice_->Available() > 0);
}

double AudioEngine::VoiceQueuedSeconds() {
    std::lock_guard lock(mutex_);
    return voice_ ? static_cast<double>(voice_->Available()) / rate_ : 0.0;
}

std::optional<AudioEngine::Clock::time_point> AudioEngine::VoiceFirstOutput() {
    std::lock_guard lock(mutex_);
    return voiceFirstOutput_;
}

std::optional<AudioEngine::Clock::time_point> AudioEngine::VoiceFirstAudible() {
    std::lock_guard lock(mutex_);
    return voiceFirstAudible_;
}

void AudioEngine::ThreadEnds() {
    std::lock_guard lock(deviceMutex_);
    if (sdlStarted_) sdl_->SDL_TLSCleanup();
}

void AudioEngine::Callback(void* engine, uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioEngine*>(engine);
    // SDL does not clear the buffer, and Mix adds to what is there.
    std::memset(stream, 0, bytes);
    // A frame is two floats, 8 bytes, so 4096 bytes make 512 frames.
    self->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    self->progress_.notify_all();
}

AudioEngine::Clock::duration AudioEngine::FramesTime(int64_t frames) const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / std::max(rate_, 1)));
}

void AudioEngine::Mix(float* out, int frames) {
    // Taken before the lock, so the times reported count from the callback's start, not from when
    // the lock came free.
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    ++callbacks_;
    if (midi_) BeginMidiBlock(*midi_);
    for (Slot& slot : slots_) {
        if (!slot.Source || !slot.Playing) continue;
        const bool first = !slot.FirstOutput;
        if (first) slot.FirstOutput = now;
        if (slot.Audible) {
            slot.Playing = slot.Source->MixInto(out, frames);
            continue;
        }
        // Until its first audible sample, the sound is mixed apart to find it.
        static thread_local std::vector<float> own;
        // Zeroed for each slot because MixInto adds. The buffer keeps its memory between blocks,
        // which spares the callback an allocation.
        own.assign(static_cast<size_t>(frames) * 2, 0.0f);
        const auto begin = Clock::now();
        slot.Playing = slot.Source->MixInto(own.data(), frames);
        if (first) slot.FirstMix = Clock::now() - begin;
        const auto audible = std::find_if(own.begin(), own.end(), IsAudible);
        if (audible != own.end()) {
            // The samples are interleaved, so sample 301 belongs to frame 150. After two silent
            // blocks of 512 frames, 1024 + 150 = 1174 frames came before it.
            const int64_t at = (audible - own.begin()) / 2;
            slot.Audible = SlotAudible{slot.Played, slot.FirstMix, slot.FramesBeforeAudible + at, now + FramesTime(at)};
        } else {
            slot.FramesBeforeAudible += frames;
        }
        for (int i = 0; i < 2 * frames; ++i)
            out[i] += own[static_cast<size_t>(i)];
    }
    if (midi_) MixMidiTail(*midi_, out, frames);
    if (voice_) {
        static thread_local std::vector<float> speech;
        // Not cleared, since only the frames that Get reports are read below.
        speech.resize(static_cast<size_t>(frames) * 2);
        const int got = voice_->Get(speech.data(), frames);
        if (got > 0 && !voiceFirstOutput_) voiceFirstOutput_ = now;
        if (!voiceFirstAudible_) {
            const auto audible = std::find_if(speech.begin(), speech.begin() + 2 * got, IsAudible);
            if (audible != speech.begin() + 2 * got)
                voiceFirstAudible_ = now + FramesTime((audible - speech.begin()) / 2);
        }
        for (int i = 0; i < 2 * got; ++i)
            out[i] += speech[i];
    }
    // The sounds are simply added, so 0.7 and 0.6 would make 1.3; the sum is held to full scale.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace tenlio
