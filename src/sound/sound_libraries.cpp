// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/sound_libraries.h"

#include "sound/engine_libraries.h"

namespace tenlio {

// Loads SDL and libsndfile at run time, each into a function-local static. The first result is
// kept, null included, so a failed load is not tried again.
const SdlCalls* Sdl() {
    static const SdlCalls* const sdl =
        TENLIO_LOAD_FOR_THE_RUN(SdlCalls, TENLIO_SDL_FUNCTIONS, EngineLibraryNames().Sdl);
    return sdl;
}

const SndfileCalls* Sndfile() {
    static const SndfileCalls* const sndfile =
        TENLIO_LOAD_FOR_THE_RUN(SndfileCalls, TENLIO_SNDFILE_FUNCTIONS, EngineLibraryNames().Sndfile);
    return sndfile;
}

}  // namespace tenlio
