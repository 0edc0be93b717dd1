// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// MIDI files through FluidSynth with the system's General MIDI SoundFont.
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "sound/audio_source.h"
#include "sound/engine_libraries.h"
#include "support/file_io.h"
#include "support/file_names.h"
#include "support/shared_library.h"

namespace tenlio {

// clang-format off
#define TENLIO_FLUIDSYNTH_FUNCTIONS(F)                                                                      \
    F(fluid_set_log_function) F(new_fluid_settings) F(delete_fluid_settings) F(fluid_settings_setnum)       \
    F(fluid_settings_setint) F(new_fluid_synth) F(delete_fluid_synth) F(fluid_synth_sfload)                 \
    F(fluid_synth_set_channel_type) F(fluid_synth_write_float) F(fluid_synth_all_sounds_off)                \
    F(fluid_synth_all_notes_off) F(fluid_synth_cc) F(fluid_synth_pitch_bend) F(fluid_synth_bank_select)     \
    F(fluid_synth_program_change) F(fluid_synth_get_voicelist) F(fluid_synth_handle_midi_event)             \
    F(fluid_voice_is_playing) F(fluid_voice_get_channel) F(new_fluid_player) F(delete_fluid_player)         \
    F(fluid_player_set_playback_callback) F(fluid_player_add_mem) F(fluid_player_play) F(fluid_player_stop) \
    F(fluid_player_get_status) F(fluid_player_get_total_ticks) F(fluid_player_get_current_tick)             \
    F(fluid_midi_event_get_channel) F(fluid_midi_event_set_channel)
// clang-format on
struct FluidCalls {
    TENLIO_FLUIDSYNTH_FUNCTIONS(TENLIO_CALL_MEMBER)
};

namespace {

constexpr int kChannelsPerGroup = 16;
constexpr int kDrumChannel = 9;

// Loaded at the first MIDI file, when the synthesiser is made.
const FluidCalls* FluidSynth() {
    static const FluidCalls* const fluid =
        TENLIO_LOAD_FOR_THE_RUN(FluidCalls, TENLIO_FLUIDSYNTH_FUNCTIONS, EngineLibraryNames().FluidSynth);
    return fluid;
}

}  // namespace

// One synthesiser for the whole engine, so the SoundFont is loaded once: each slot plays on a
// group of sixteen channels of its own, and the synthesiser is rendered once per block however
// many slots play MIDI.
class MidiSynth {
public:
    MidiSynth(const FluidCalls& fluid, fluid_settings_t* settings, fluid_synth_t* synth)
        : fluid_(fluid), settings_(settings), synth_(synth) {
        for (int group = 0; group < kMidiGroups; ++group)
            fluid_.fluid_synth_set_channel_type(synth_, group * kChannelsPerGroup + kDrumChannel, CHANNEL_TYPE_DRUM);
    }
    ~MidiSynth() {
        fluid_.delete_fluid_synth(synth_);
        fluid_.delete_fluid_settings(settings_);
    }
    const FluidCalls& Calls() const { return fluid_; }
    fluid_synth_t* Get() const { return synth_; }

    void NewBlock() { rendered_ = false; }
    void MixOnce(float* mix, int frames) {
        if (rendered_) return;
        Render(mix, frames);
        ringing_ = true;
    }
    // With no MIDI sound playing, the effects (reverb, chorus) ring on from the last one: they are
    // rendered into the mix until they fall silent. Left in the synthesiser, they would come out at
    // the start of the next MIDI sound, however much later.
    void MixTail(float* mix, int frames) {
        if (rendered_ || !ringing_) return;
        if (Render(mix, frames) < kSilentTail) ringing_ = false;
    }
    bool Ringing() const { return ringing_; }

    // The group's channels back to their state at the start, silent.
    void ResetGroup(int group) {
        for (int ch = group * kChannelsPerGroup; ch < (group + 1) * kChannelsPerGroup; ++ch) {
            fluid_.fluid_synth_all_sounds_off(synth_, ch);
            fluid_.fluid_synth_cc(synth_, ch, 121, 0);  // reset all controllers
            fluid_.fluid_synth_pitch_bend(synth_, ch, 8192);
            fluid_.fluid_synth_bank_select(synth_, ch, 0);
            fluid_.fluid_synth_program_change(synth_, ch, 0);
        }
    }
    void NotesOff(int group) {
        for (int ch = group * kChannelsPerGroup; ch < (group + 1) * kChannelsPerGroup; ++ch)
            fluid_.fluid_synth_all_notes_off(synth_, ch);
    }
    int ActiveVoices(int group) {
        std::array<fluid_voice_t*, 256> voices{};
        fluid_.fluid_synth_get_voicelist(synth_, voices.data(), static_cast<int>(voices.size()), -1);
        int count = 0;
        for (fluid_voice_t* voice : voices) {
            if (!voice) break;
            if (fluid_.fluid_voice_is_playing(voice) &&
                fluid_.fluid_voice_get_channel(voice) / kChannelsPerGroup == group)
                ++count;
        }
        return count;
    }

private:
    static constexpr float kSilentTail = 1e-4f;  // -80 dB

    // Renders a block into the mix; the block's highest sample.
    float Render(float* mix, int frames) {
        rendered_ = true;
        float peak = 0;
        std::array<float, 4096> left{}, right{};
        for (int done = 0; done < frames;) {
            const int n = std::min<int>(frames - done, static_cast<int>(left.size()));
            fluid_.fluid_synth_write_float(synth_, n, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < n; ++i) {
                mix[2 * (done + i)] += left[i];
                mix[2 * (done + i) + 1] += right[i];
                peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
            }
            done += n;
        }
        return peak;
    }

    const FluidCalls& fluid_;
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    bool rendered_ = false;
    bool ringing_ = false;  // rendered since it last fell silent
};

void BeginMidiBlock(MidiSynth& synth) { synth.NewBlock(); }
void MixMidiTail(MidiSynth& synth, float* mix, int frames) { synth.MixTail(mix, frames); }
bool MidiRinging(const MidiSynth& synth) { return synth.Ringing(); }

namespace {

// Notes still sounding when the file's last event has passed are given this long to fade; the
// player itself would wait for every bell to die away, many seconds.
constexpr double kTailSeconds = 0.5;

class MidiSource : public AudioSource {
public:
    // The player is made at the first Rewind, which the engine runs while no block is rendered.
    MidiSource(std::string bytes, MidiSynthPtr synth, int group, int rate)
        : bytes_(std::move(bytes)),
          synth_(std::move(synth)),
          fluid_(synth_->Calls()),
          group_(group),
          tailFrames_(static_cast<int>(rate * kTailSeconds)) {}
    ~MidiSource() override {
        DropPlayer();
        synth_->ResetGroup(group_);
    }

    void Rewind() override {
        DropPlayer();
        synth_->ResetGroup(group_);
        player_ = fluid_.new_fluid_player(synth_->Get());
        if (player_) {
            fluid_.fluid_player_set_playback_callback(player_, &MidiSource::Forward, this);
            if (fluid_.fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK) DropPlayer();
        }
        playing_ = false;
        tail_ = 0;
    }
    void Start() override {
        if (player_ && !playing_) fluid_.fluid_player_play(player_);
        playing_ = true;
    }
    void Pause() override {
        if (player_ && playing_) fluid_.fluid_player_stop(player_);
        synth_->NotesOff(group_);
        playing_ = false;
    }

    bool MixInto(float* mix, int frames) override {
        if (!player_) return false;
        if (!playing_) return true;
        synth_->MixOnce(mix, frames);
        if (!PastLastEvent()) return true;
        tail_ += frames;
        return synth_->ActiveVoices(group_) > 0 && tail_ < tailFrames_;
    }

    double Seconds() const override { return -1; }

private:
    // The file's events go to the slot's own channels.
    static int Forward(void* self, fluid_midi_event_t* event) {
        auto* source = static_cast<MidiSource*>(self);
        const FluidCalls& fluid = source->fluid_;
        const int channel = fluid.fluid_midi_event_get_channel(event);
        fluid.fluid_midi_event_set_channel(event, source->group_ * kChannelsPerGroup + channel % kChannelsPerGroup);
        const int result = fluid.fluid_synth_handle_midi_event(source->synth_->Get(), event);
        fluid.fluid_midi_event_set_channel(event, channel);
        return result;
    }
    bool PastLastEvent() const {
        if (fluid_.fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
        const int total = fluid_.fluid_player_get_total_ticks(player_);
        return total > 0 && fluid_.fluid_player_get_current_tick(player_) >= total;
    }
    void DropPlayer() {
        if (!player_) return;
        fluid_.fluid_player_stop(player_);
        fluid_.delete_fluid_player(player_);
        player_ = nullptr;
    }

    std::string bytes_;
    MidiSynthPtr synth_;
    const FluidCalls& fluid_;
    int group_;
    fluid_player_t* player_ = nullptr;
    bool playing_ = false;
    int tailFrames_;
    int tail_ = 0;
};

void Silent(int, const char*, void*) {}

std::atomic<int> g_soundFontLoads{0};

}  // namespace

int SoundFontLoads() { return g_soundFontLoads; }

std::string FindSoundFont() {
    static const std::array<const char*, 3> candidates{
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    };
    for (const char* path : candidates)
        if (FileExists(path)) return path;
    return {};
}

MidiSynthPtr CreateMidiSynth(int rate) {
    // Failures are not the user's concern: a slot without a synthesiser stays silent.
    const std::string soundFont = FindSoundFont();
    if (soundFont.empty()) return nullptr;
    const FluidCalls* fluid = FluidSynth();
    if (!fluid) return nullptr;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid->fluid_set_log_function(level, Silent, nullptr);
    fluid_settings_t* settings = fluid->new_fluid_settings();
    if (!settings) return nullptr;
    fluid->fluid_settings_setnum(settings, "synth.sample-rate", rate);
    fluid->fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid->fluid_settings_setint(settings, "synth.midi-channels", kMidiGroups * kChannelsPerGroup);
    // A player starting must not reset the channels of the other slots.
    fluid->fluid_settings_setint(settings, "player.reset-synth", 0);
    fluid_synth_t* synth = fluid->new_fluid_synth(settings);
    if (!synth) {
        fluid->delete_fluid_settings(settings);
        return nullptr;
    }
    auto holder = std::make_shared<MidiSynth>(*fluid, settings, synth);
    ++g_soundFontLoads;
    if (fluid->fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) return nullptr;
    return holder;
}

namespace {

uint32_t BigEndian(std::string_view bytes, size_t at, int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
}

// A header chunk of format 0 to 2 with at least one track, and every track it announces there
// in full.
bool IsStandardMidiFile(std::string_view bytes) {
    if (bytes.size() < 14 || bytes.substr(0, 4) != "MThd") return false;
    const uint32_t headerLength = BigEndian(bytes, 4, 4);
    const uint32_t format = BigEndian(bytes, 8, 2), tracks = BigEndian(bytes, 10, 2);
    if (headerLength < 6 || format > 2 || tracks == 0) return false;
    size_t at = 8 + size_t(headerLength);
    for (uint32_t t = 0; t < tracks; ++t) {
        if (bytes.size() < at + 8 || bytes.substr(at, 4) != "MTrk") return false;
        const size_t length = BigEndian(bytes, at + 4, 4);
        if (bytes.size() - at - 8 < length) return false;
        at += 8 + length;
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadMidiFile(const std::string& path) {
    constexpr size_t kMaxMidiFileBytes = size_t{16} << 20;  // hours of music in a standard MIDI file
    auto bytes = ReadWholeFile(path, kMaxMidiFileBytes);
    if (!bytes || !IsStandardMidiFile(*bytes)) return std::nullopt;
    return bytes;
}

std::unique_ptr<AudioSource> LoadMidi(std::string bytes, MidiSynthPtr synth, int group, int rate) {
    if (!synth || group < 0 || group >= kMidiGroups) return nullptr;
    return std::make_unique<MidiSource>(std::move(bytes), std::move(synth), group, rate);
}

}  // namespace tenlio
