// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound_making.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <random>

#include "support/little_endian.h"

namespace tenlio::sounds {
namespace {

// Turns recipes of notes into finished sound files in memory, and writes such bytes to disk. For a
// wave, Render mixes tones and clicks as doubles and reduces them to 16-bit samples, which
// WaveFile wraps in a RIFF header; both need the same rate, or the sound plays at another pitch
// and speed. MidiFile goes from notes to bytes in one step, as MIDI holds events and not samples.
// The helpers append to a byte vector, little-endian for RIFF and big-endian for MIDI.
void Put16(std::vector<uint8_t>& out, uint16_t v) { AppendLittleEndian(out, v); }
void Put32(std::vector<uint8_t>& out, uint32_t v) { AppendLittleEndian(out, v); }
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((v >> shift) & 0xFF);
}
// Takes exactly four characters and no terminating zero, so a shorter tag needs its space, as in
// "fmt ".
void PutText(std::vector<uint8_t>& out, const char* text) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(text[i]));
}
// MIDI's variable-length number: seven bits a byte, the highest group first, with the top bit set
// on all bytes but the last. 480 is 3 * 128 + 96 and becomes 83 60; 0 still gives one byte. Five
// bytes hold any 32-bit value.
void PutVariable(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = v & 0x7F;
        v >>= 7;
    } while (v);
    // The groups were gathered lowest first, so they go out backwards; n is already lowered in the
    // body, and 0 there marks the last byte.
    while (n--)
        out.push_back(bytes[n] | (n ? 0x80 : 0));
}

}  // namespace

std::vector<int16_t> Render(const WaveRecipe& recipe) {
    double end = 0;
    for (const Tone& t : recipe.Tones)
        end = std::max(end, t.StartSeconds + t.Seconds);
    for (const Click& c : recipe.Clicks)
        end = std::max(end, c.StartSeconds + c.Seconds);
    // The extra sample keeps the buffer from being empty: 0.03 s at 22050 gives 661 + 1 samples, a
    // recipe without parts one silent sample.
    std::vector<double> mix(static_cast<size_t>(end * recipe.Rate) + 1);
    const double twoPi = 2 * std::numbers::pi;
    for (const Tone& t : recipe.Tones) {
        const size_t first = static_cast<size_t>(t.StartSeconds * recipe.Rate);
        const size_t count = static_cast<size_t>(t.Seconds * recipe.Rate);
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double s = static_cast<double>(i) / recipe.Rate;
            // A 4 ms rise from silence, without which the tone would start with a click.
            const double attack = std::min(1.0, s / 0.004);
            const double decay = std::exp(-4.0 * s / t.Seconds);
            // The three parts can reach at most 1 + 0.3 + 0.1 = 1.4, hence the division below.
            const double wave = std::sin(twoPi * t.Frequency * s) + 0.3 * std::sin(twoPi * 2 * t.Frequency * s) +
                                0.1 * std::sin(twoPi * 3 * t.Frequency * s);
            mix[first + i] += t.Level * attack * decay * wave / 1.4;
        }
    }
    std::mt19937 random(58);  // fixed seed: the same bytes at every build
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    for (const Click& c : recipe.Clicks) {
        const size_t first = static_cast<size_t>(c.StartSeconds * recipe.Rate);
        const size_t count = static_cast<size_t>(c.Seconds * recipe.Rate);
        for (size_t i = 0; i < count && first + i < mix.size(); ++i)
            mix[first + i] += c.Level * std::exp(-6.0 * i / count) * noise(random);
    }
    std::vector<int16_t> samples(mix.size());
    // Overlapping parts add up and may pass 1, which would not fit 16 bits without the clamp.
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [](double v) { return static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32767); });
    return samples;
}

std::vector<uint8_t> WaveFile(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    PutText(out, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36.
    Put32(out, 36 + dataBytes);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutText(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<uint8_t> MidiFile(const MidiRecipe& recipe) {
    // Note-offs sort before note-ons at the same tick so a repeated key sounds again.
    std::multimap<std::pair<int, int>, std::vector<uint8_t>> events;
    for (const MidiNote& n : recipe.Notes) {
        events.insert({{n.Start, 1}, {0x90, static_cast<uint8_t>(n.Key), static_cast<uint8_t>(n.Velocity)}});
        events.insert({{n.Start + n.Length, 0}, {0x80, static_cast<uint8_t>(n.Key), 0}});
    }
    std::vector<uint8_t> track;
    // Microseconds per quarter note, stored in three bytes: 100 beats a minute gives 600000, or 09
    // 27 C0.
    const uint32_t microsPerBeat = 60000000 / recipe.Tempo;
    track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03, static_cast<uint8_t>(microsPerBeat >> 16),
                               static_cast<uint8_t>(microsPerBeat >> 8), static_cast<uint8_t>(microsPerBeat)});
    track.insert(track.end(), {0x00, 0xC0, static_cast<uint8_t>(recipe.Program)});
    int now = 0;
    for (const auto& [when, bytes] : events) {
        // Each event stores the ticks since the one before, so the events must come in time order.
        PutVariable(track, static_cast<uint32_t>(when.first - now));
        now = when.first;
        track.insert(track.end(), bytes.begin(), bytes.end());
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});

    std::vector<uint8_t> out;
    PutText(out, "MThd");
    PutBig32(out, 6);
    out.insert(out.end(), {0x00, 0x00, 0x00, 0x01, 0x01, 0xE0});  // format 0, one track, 480 ticks
    PutText(out, "MTrk");
    PutBig32(out, static_cast<uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace tenlio::sounds
