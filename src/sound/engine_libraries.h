// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared libraries of the sound and speech engines. The program links none of them: each is
// opened by its soname at the first use of the engine that needs it, so the program starts without
// them, and one that cannot be opened (or lacks a function the engine calls) leaves its engine as
// it is without a device or a voice.
#pragma once

#include <string>

namespace tenlio {

struct EngineLibraries {
    std::string Sdl = "libSDL2-2.0.so.0";           // the output device and the resampler
    std::string Sndfile = "libsndfile.so.1";        // wave files
    std::string FluidSynth = "libfluidsynth.so.3";  // MIDI files
    std::string Espeak = "libespeak-ng.so.1";       // the voice
    std::string Mecab = "libmecab.so.2";            // readings
};

// The sonames the engines open. Each library is opened once per process, so a test that names
// another does so before the engine's first use.
EngineLibraries& EngineLibraryNames();

}  // namespace tenlio
