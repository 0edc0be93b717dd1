// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// make-sounds FOLDER: writes the project's own sounds into FOLDER.
#include <cstdio>
#include <filesystem>

#include "sound_making.h"

using namespace tenlio::sounds;

namespace {

// Two falling bell tones, the chime before an announcement.
const WaveRecipe kChime{"chime.wav", 44100, {{0.00, 1318.5, 1.2, 0.45}, {0.45, 1046.5, 1.6, 0.45}}, {}};
// "ピンポン": the step sound, two short rising tones.
const WaveRecipe kStep{"step.wav", 44100, {{0.00, 880.0, 0.35, 0.5}, {0.18, 1174.7, 0.5, 0.5}}, {}};
// A key click, as a panel button gives.
const WaveRecipe kKey{"key.wav", 22050, {{0.0, 2000.0, 0.03, 0.25}}, {{0.0, 0.012, 0.5}}};
// The route-setting sound: one short confirming tone.
const WaveRecipe kSet{"set.wav", 48000, {{0.0, 1568.0, 0.4, 0.45}}, {}};
// The announcement chime on tubular bells: ピン・ポン・パン・ポーン rising.
const MidiRecipe kChimeMidi{
    "chime.mid", 14, 100, {{0, 360, 72, 100}, {360, 360, 76, 100}, {720, 360, 79, 100}, {1080, 960, 84, 100}}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sounds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    for (const WaveRecipe* recipe : {&kChime, &kStep, &kKey, &kSet})
        ok &= WriteFile((folder / recipe->FileName).string(), WaveFile(Render(*recipe), recipe->Rate));
    ok &= WriteFile((folder / kChimeMidi.FileName).string(), MidiFile(kChimeMidi));
    if (!ok) std::fprintf(stderr, "make-sounds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
