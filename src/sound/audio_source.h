// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A sound held in a slot: a decoded wave file or a MIDI file being synthesised. Rendered in the
// audio callback at the device's rate, two interleaved float channels.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tenlio {

class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Back to the first sample, not playing.
    virtual void Rewind() = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    // Adds up to `frames` frames into `mix`; false once the sound has ended.
    virtual bool MixInto(float* mix, int frames) = 0;
    // The sound's length in seconds, or a negative value when it is not known in advance.
    virtual double Seconds() const = 0;
};

// The whole file decoded and converted to `rate`; null when libsndfile cannot be loaded or cannot
// read it.
std::unique_ptr<AudioSource> LoadWave(const std::string& path, int rate);

// The FluidSynth synthesiser with the General MIDI SoundFont loaded, shared by the slots: each
// slot plays on channels of its own (group 0 to kMidiGroups - 1).
class MidiSynth;
using MidiSynthPtr = std::shared_ptr<MidiSynth>;
inline constexpr int kMidiGroups = 4;
// Null when no SoundFont can be loaded.
MidiSynthPtr CreateMidiSynth(int rate);
// How many times the process has loaded the SoundFont.
int SoundFontLoads();
// The SoundFont the synthesiser loads: the system's General MIDI SoundFont.
std::string FindSoundFont();
// Called before each block is mixed: the synthesiser is rendered once in it, by the first
// playing MIDI slot.
void BeginMidiBlock(MidiSynth& synth);
// Called after the slots have mixed a block: when no MIDI slot rendered the synthesiser in it, what
// still rings of the last MIDI sound is mixed in, until it falls silent.
void MixMidiTail(MidiSynth& synth, float* mix, int frames);
bool MidiRinging(const MidiSynth& synth);

// The bytes of a standard MIDI file; nullopt when the file is not one. No SoundFont is needed to
// tell.
std::optional<std::string> ReadMidiFile(const std::string& path);
// A source that plays the file's bytes on the synthesiser's channel group.
std::unique_ptr<AudioSource> LoadMidi(std::string bytes, MidiSynthPtr synth, int group, int rate);

}  // namespace tenlio
