// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The functions of SDL (the output device, the resampler) and libsndfile (wave files) that the
// audio engine calls, each library opened at its first use. Every sound wants both, so the program
// loads them ahead of the first one (AudioEngine::LoadLibrariesAhead).
#pragma once

#include <SDL.h>
#include <sndfile.h>

#include "support/shared_library.h"

namespace tenlio {

// clang-format off
#define TENLIO_SDL_FUNCTIONS(F)                                                                                      \
    F(SDL_InitSubSystem) F(SDL_QuitSubSystem) F(SDL_OpenAudioDevice) F(SDL_PauseAudioDevice) F(SDL_CloseAudioDevice) \
    F(SDL_TLSCleanup) F(SDL_NewAudioStream) F(SDL_FreeAudioStream) F(SDL_AudioStreamPut) F(SDL_AudioStreamGet)       \
    F(SDL_AudioStreamAvailable) F(SDL_AudioStreamFlush) F(SDL_AudioStreamClear) F(SDL_GetError)
// clang-format on
struct SdlCalls {
    TENLIO_SDL_FUNCTIONS(TENLIO_CALL_MEMBER)
};

#define TENLIO_SNDFILE_FUNCTIONS(F) F(sf_open) F(sf_open_fd) F(sf_close) F(sf_seek) F(sf_readf_float)
struct SndfileCalls {
    TENLIO_SNDFILE_FUNCTIONS(TENLIO_CALL_MEMBER)
};

// Loaded at the first call from any thread; a call while another thread loads waits for that load.
// Null when the library cannot be opened or lacks one of the functions.
const SdlCalls* Sdl();
const SndfileCalls* Sndfile();

}  // namespace tenlio
