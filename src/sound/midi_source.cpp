// MIDI files through FluidSynth with the system's General MIDI SoundFont.
#include <fluidsynth.h>

#include <array>

#include "sound/audio_source.h"
#include "support/file_io.h"
#include "support/file_names.h"

namespace tenlio {

class MidiSynth {
public:
    MidiSynth(fluid_settings_t* settings, fluid_synth_t* synth) : settings_(settings), synth_(synth) {}
    ~MidiSynth() {
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    fluid_synth_t* Get() const { return synth_; }

private:
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
};

namespace {

// Notes still sounding when the file's last event has passed are given this long to fade; the
// player itself would wait for every bell to die away, many seconds.
constexpr double kTailSeconds = 0.5;

class MidiSource : public AudioSource {
public:
    MidiSource(std::string bytes, MidiSynthPtr synth, int rate)
        : bytes_(std::move(bytes)), synth_(std::move(synth)), tailFrames_(static_cast<int>(rate * kTailSeconds)) {
        Rewind();
    }
    ~MidiSource() override { DropPlayer(); }

    void Rewind() override {
        DropPlayer();
        fluid_synth_system_reset(synth_->Get());
        player_ = new_fluid_player(synth_->Get());
        if (player_) fluid_player_add_mem(player_, bytes_.data(), bytes_.size());
        playing_ = false;
        tail_ = 0;
    }
    void Start() override {
        if (player_ && !playing_) fluid_player_play(player_);
        playing_ = true;
    }
    void Pause() override {
        if (player_ && playing_) fluid_player_stop(player_);
        fluid_synth_all_notes_off(synth_->Get(), -1);
        playing_ = false;
    }

    bool MixInto(float* mix, int frames) override {
        if (!player_) return false;
        if (!playing_) return true;
        fluid_synth_t* synth = synth_->Get();
        std::array<float, 4096> left{}, right{};
        for (int done = 0; done < frames;) {
            const int n = std::min<int>(frames - done, static_cast<int>(left.size()));
            fluid_synth_write_float(synth, n, left.data(), 0, 1, right.data(), 0, 1);
            for (int i = 0; i < n; ++i) {
                mix[2 * (done + i)] += left[i];
                mix[2 * (done + i) + 1] += right[i];
            }
            done += n;
        }
        if (!PastLastEvent()) return true;
        tail_ += frames;
        return fluid_synth_get_active_voice_count(synth) > 0 && tail_ < tailFrames_;
    }

    double Seconds() const override { return -1; }

private:
    bool PastLastEvent() const {
        if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
        const int total = fluid_player_get_total_ticks(player_);
        return total > 0 && fluid_player_get_current_tick(player_) >= total;
    }
    void DropPlayer() {
        if (!player_) return;
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }

    std::string bytes_;
    MidiSynthPtr synth_;
    fluid_player_t* player_ = nullptr;
    bool playing_ = false;
    int tailFrames_;
    int tail_ = 0;
};

void Silent(int, const char*, void*) {}

}  // namespace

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
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, Silent, nullptr);
    const std::string soundFont = FindSoundFont();
    if (soundFont.empty()) return nullptr;
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", rate);
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth) {
        delete_fluid_settings(settings);
        return nullptr;
    }
    auto holder = std::make_shared<MidiSynth>(settings, synth);
    if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) return nullptr;
    return holder;
}

std::unique_ptr<AudioSource> LoadMidi(const std::string& path, MidiSynthPtr synth, int rate) {
    if (!synth || !fluid_is_midifile(path.c_str())) return nullptr;
    auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->empty()) return nullptr;
    return std::make_unique<MidiSource>(std::move(*bytes), std::move(synth), rate);
}

}  // namespace tenlio
