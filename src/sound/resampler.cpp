// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/resampler.h"

#include <algorithm>
#include <vector>

#include "sound/sound_libraries.h"

namespace tenlio {
namespace {

// Wraps an SDL audio stream and counts the frames on both sides of it. Put feeds the stream, Drain
// pushes out what the filter holds and refuses further input until Clear, and Get hands out
// converted frames. The two counts let Available hide the silence that Drain adds. Without a
// stream nothing is taken and nothing comes out.
constexpr int kOutFrameBytes = 2 * sizeof(float);

// SDL's filter holds back about 512 input frames (more when the rate falls); a drain pushes this
// much silence through it, and Get stops at the input's length.
int PaddingFrames(int from, int to) { return 1024 * std::max(1, (from + to - 1) / to) + 64; }

}  // namespace

// stream_ is made through sdl_, so sdl_ must stay declared before it in the class.
Resampler::Resampler(SampleFormat format, int channels, int from, int to)
    : sdl_(Sdl()),
      stream_(sdl_ ? sdl_->SDL_NewAudioStream(format == SampleFormat::Float ? AUDIO_F32SYS : AUDIO_S16SYS,
                                              uint8_t(channels), from, AUDIO_F32SYS, 2, to)
                   : nullptr),
      frameBytes_(channels * (format == SampleFormat::Float ? 4 : 2)),
      from_(from),
      to_(to) {}

Resampler::~Resampler() {
    if (stream_) sdl_->SDL_FreeAudioStream(stream_);
}

void Resampler::Put(const void* frames, int count) {
    if (!stream_ || drained_ || count <= 0) return;
    // Frames SDL refuses are not counted, or the drained length would come out too long.
    if (sdl_->SDL_AudioStreamPut(stream_, frames, count * frameBytes_) == 0) framesIn_ += count;
}

void Resampler::Drain() {
    if (!stream_ || drained_) return;
    if (from_ != to_) {
        const std::vector<char> silence(size_t(PaddingFrames(from_, to_)) * size_t(frameBytes_), 0);
        sdl_->SDL_AudioStreamPut(stream_, silence.data(), int(silence.size()));
    }
    sdl_->SDL_AudioStreamFlush(stream_);
    drained_ = true;
}

int Resampler::Available() const {
    if (!stream_) return 0;
    const int64_t ready = sdl_->SDL_AudioStreamAvailable(stream_) / kOutFrameBytes;
    if (!drained_) return int(ready);
    // The input's length at the output rate, rounded to the nearest frame, less what was given:
    // 1000 frames from 44100 to 48000 Hz make 48022050 / 44100 = 1088.
    const int64_t left = (framesIn_ * to_ + from_ / 2) / from_ - framesOut_;
    return int(std::clamp<int64_t>(left, 0, ready));
}

int Resampler::Get(float* out, int count) {
    const int wanted = std::min(count, Available());
    if (wanted <= 0) return 0;
    const int got = sdl_->SDL_AudioStreamGet(stream_, out, wanted * kOutFrameBytes);
    if (got <= 0) return 0;
    framesOut_ += got / kOutFrameBytes;
    return got / kOutFrameBytes;
}

void Resampler::Clear() {
    if (stream_) sdl_->SDL_AudioStreamClear(stream_);
    framesIn_ = framesOut_ = 0;
    drained_ = false;
}

}  // namespace tenlio
