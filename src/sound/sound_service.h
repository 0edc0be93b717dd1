// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The playback service behind the four named slots: what the slot commands ask of the audio
// device. The audio engine implements it; tests record the calls.
#pragma once

#include <string>

namespace tenlio {

enum class SoundKind { None, Wave, Midi };

class SoundService {
public:
    virtual ~SoundService() = default;
    // Each call names its slot, "S1" to "S4". A slot holds at most one open sound.
    virtual void Close(const std::string& slot) = 0;
    // Opens the file in the closed slot; an undecodable file leaves the slot empty.
    virtual void Open(const std::string& slot, const std::string& path, SoundKind kind) = 0;
    virtual void Stop(const std::string& slot) = 0;
    // Plays the slot's sound from its start and returns at once.
    virtual void Play(const std::string& slot) = 0;
    // Plays the slot's sound from its start and returns when it has ended.
    virtual void PlayAndWait(const std::string& slot) = 0;
};

}  // namespace tenlio
