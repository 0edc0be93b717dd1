// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The project's own sounds, described as notes and written as WAV and standard MIDI files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tenlio::sounds {

// A struck tone: a sine with a few overtones that fades out over its length.
struct Tone {
    double StartSeconds;
    double Frequency;  // Hz
    double Seconds;
    double Level;  // 0 to 1
};

// A click: a burst of decaying noise.
struct Click {
    double StartSeconds;
    double Seconds;
    double Level;
};

struct WaveRecipe {
    std::string FileName;
    int Rate = 44100;
    std::vector<Tone> Tones;
    std::vector<Click> Clicks;
};

struct MidiNote {
    int Start;     // in ticks, 480 to a quarter note
    int Length;    // in ticks
    int Key;       // MIDI key number, 60 is middle C
    int Velocity;  // 1 to 127
};

struct MidiRecipe {
    std::string FileName;
    int Program;  // General MIDI program, 0-based (14 is tubular bells)
    int Tempo;    // beats per minute
    std::vector<MidiNote> Notes;
};

// Mono 16-bit samples of a recipe.
std::vector<int16_t> Render(const WaveRecipe& recipe);
// A canonical PCM WAV file (RIFF, 16-bit, mono).
std::vector<uint8_t> WaveFile(const std::vector<int16_t>& samples, int rate);
// A format-0 standard MIDI file on channel 1.
std::vector<uint8_t> MidiFile(const MidiRecipe& recipe);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tenlio::sounds
