// A sound held in a slot: a decoded wave file or a MIDI file being synthesised. Rendered in the
// audio callback at the device's rate, two interleaved float channels.
#pragma once

#include <cstddef>
#include <memory>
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

// The whole file decoded and converted to `rate`; null when libsndfile cannot read it.
std::unique_ptr<AudioSource> LoadWave(const std::string& path, int rate);

// A FluidSynth synthesiser with the General MIDI SoundFont loaded, reused by one slot.
class MidiSynth;
using MidiSynthPtr = std::shared_ptr<MidiSynth>;
// Null when no SoundFont can be loaded.
MidiSynthPtr CreateMidiSynth(int rate);
// The SoundFont the synthesisers load: the system's General MIDI SoundFont.
std::string FindSoundFont();

// The file read and checked; null when it is not a standard MIDI file.
std::unique_ptr<AudioSource> LoadMidi(const std::string& path, MidiSynthPtr synth, int rate);

}  // namespace tenlio
