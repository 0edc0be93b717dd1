// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A rate and channel converter into the device's format (interleaved float stereo) that gives back
// every frame put into it: at the end it is drained, so a sound keeps its last frames, and it never
// gives more frames than the input's length at the output rate.
#pragma once

#include <cstdint>

struct _SDL_AudioStream;

namespace tenlio {

struct SdlCalls;

enum class SampleFormat { Float, Int16 };

class Resampler {
public:
    // Input frames of `channels` samples of `format` at `from` Hz; output stereo float at `to` Hz.
    Resampler(SampleFormat format, int channels, int from, int to);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    bool Valid() const { return stream_ != nullptr; }
    void Put(const void* frames, int count);
    // No more input: what is still inside the filter comes out.
    void Drain();
    // Up to `count` frames into `out`; returns how many.
    int Get(float* out, int count);
    // Frames that Get can give now.
    int Available() const;
    // Back to empty, ready for new input.
    void Clear();
    bool Drained() const { return drained_; }

private:
    const SdlCalls* sdl_;  // null without SDL: the resampler is not valid
    _SDL_AudioStream* stream_;
    int frameBytes_;
    int from_, to_;
    int64_t framesIn_ = 0;
    int64_t framesOut_ = 0;
    bool drained_ = false;
};

}  // namespace tenlio
