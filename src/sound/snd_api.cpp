// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/snd_api.h"

#include <cctype>
#include <chrono>
#include <thread>

#include "support/file_names.h"

namespace tenlio {

// Picks how a file plays from the end of its path and drives a SoundService slot accordingly.
// SndPlayFile closes the slot, opens the file, then either blocks until the sound ends or starts
// it and returns.
SoundKind SoundKindOf(std::string_view path) {
    std::string tail(path.substr(path.size() >= 3 ? path.size() - 3 : 0));
    for (char& c : tail)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto first = tail.find_first_not_of(' ');
    // An empty or all-blank tail stops here; substr would throw on npos.
    if (first == std::string::npos) return SoundKind::None;
    // "a.wav " has the tail "AV ", trimmed to "AV", which matches neither kind.
    tail = tail.substr(first, tail.find_last_not_of(' ') - first + 1);
    if (tail == "WAV") return SoundKind::Wave;
    if (tail == "MID") return SoundKind::Midi;
    return SoundKind::None;
}

SndApi::SndApi(SoundService& service, Sleeper sleep) : service_(service), sleep_(std::move(sleep)) {
    if (!sleep_) sleep_ = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

void SndApi::SndPlayFile(const std::string& path, const std::string& slot, bool sync, int pauseMs) {
    if (path.empty() || !VisibleFileExists(path)) return;
    // Closed before the kind is known, so an existing file of another kind still silences the
    // slot.
    service_.Close(slot);
    const SoundKind kind = SoundKindOf(path);
    if (kind == SoundKind::None) return;
    service_.Open(slot, path, kind);
    if (sync) {
        service_.PlayAndWait(slot);
        if (pauseMs > 0) sleep_(pauseMs);
    } else {
        service_.Stop(slot);
        service_.Play(slot);
        std::this_thread::yield();
    }
}

void SndApi::SndCloseAll() {
    for (const char* slot : kSoundSlots)
        service_.Close(slot);
}

}  // namespace tenlio
