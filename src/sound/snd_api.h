// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// mdlSndAPI: the operator's sounds in the four playback slots "S1" to "S4".
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/ports.h"
#include "sound/sound_service.h"

namespace tenlio {

inline constexpr std::array<const char*, 4> kSoundSlots{"S1", "S2", "S3", "S4"};

// The kind a path plays as: its last three characters, upper-cased and trimmed of spaces, "WAV"
// or "MID". So "a.Wav" plays as wave audio while "a.midi", "a.mp3" and "a.wav " are not played.
SoundKind SoundKindOf(std::string_view path);

class SndApi : public SoundPort {
public:
    using Sleeper = std::function<void(int ms)>;
    // `sleep` blocks the calling thread; tests pass a recorder.
    explicit SndApi(SoundService& service, Sleeper sleep = {});

    // sync plays to the end and then pauses pauseMs; otherwise the sound plays on after the return.
    // An empty path or one that names no file changes nothing, so a sound still playing goes on.
    void SndPlayFile(const std::string& path, const std::string& slot, bool sync, int pauseMs) override;
    void SndCloseAll();

private:
    SoundService& service_;
    Sleeper sleep_;
};

}  // namespace tenlio
