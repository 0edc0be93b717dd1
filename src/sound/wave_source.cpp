// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Wave files through libsndfile, decoded while they play: each block the device asks for is read
// from the file and converted to the device's rate and two channels, so a file of any length opens
// at once and holds only a block's worth of samples.
#include <algorithm>

#include "sound/audio_source.h"
#include "sound/resampler.h"
#include "sound/sound_libraries.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

constexpr int kReadFrames = 2048;

class WaveSource : public AudioSource {
public:
    WaveSource(const SndfileCalls& sndfile, SNDFILE* file, const SF_INFO& info, int rate)
        : sndfile_(sndfile), file_(file), info_(info), resampler_(SampleFormat::Float, 2, info.samplerate, rate) {}
    ~WaveSource() override { sndfile_.sf_close(file_); }

    bool Valid() const { return resampler_.Valid(); }

    void Rewind() override {
        sndfile_.sf_seek(file_, 0, SEEK_SET);
        resampler_.Clear();
        playing_ = false;
    }
    void Start() override { playing_ = true; }
    void Pause() override { playing_ = false; }

    bool MixInto(float* mix, int frames) override {
        if (!playing_) return !Ended();
        for (int done = 0; done < frames;) {
            if (resampler_.Available() == 0 && !Decode()) break;
            const int n = resampler_.Get(block_.data(), std::min(frames - done, int(block_.size() / 2)));
            for (int i = 0; i < 2 * n; ++i)
                mix[2 * done + i] += block_[size_t(i)];
            done += n;
        }
        return !Ended();
    }

    double Seconds() const override { return static_cast<double>(info_.frames) / info_.samplerate; }

private:
    bool Ended() const { return resampler_.Drained() && resampler_.Available() == 0; }

    // Reads the next piece of the file into the resampler; false when nothing more can come.
    bool Decode() {
        if (resampler_.Drained()) return false;
        const sf_count_t got = sndfile_.sf_readf_float(file_, read_.data(), kReadFrames);
        if (got <= 0) {
            resampler_.Drain();
            return resampler_.Available() > 0;
        }
        // Mono is heard on both sides; of more channels the first two are kept.
        const int channels = info_.channels;
        for (sf_count_t f = 0; f < got; ++f) {
            stereo_[size_t(2 * f)] = read_[size_t(f * channels)];
            stereo_[size_t(2 * f + 1)] = read_[size_t(f * channels + (channels > 1 ? 1 : 0))];
        }
        resampler_.Put(stereo_.data(), int(got));
        return true;
    }

    const SndfileCalls& sndfile_;
    SNDFILE* file_;
    SF_INFO info_;
    Resampler resampler_;
    std::vector<float> read_ = std::vector<float>(size_t(kReadFrames) * size_t(std::max(info_.channels, 1)));
    std::vector<float> stereo_ = std::vector<float>(2 * kReadFrames);
    std::vector<float> block_ = std::vector<float>(2 * kReadFrames);
    bool playing_ = false;
};

}  // namespace

std::unique_ptr<AudioSource> LoadWave(const std::string& path, int rate) {
    const SndfileCalls* sndfile = Sndfile();
    if (!sndfile) return nullptr;
    SF_INFO info{};
    // Only an ordinary file: a named pipe would hold the open, a device never end.
    int error = 0;
    const int fd = OpenOrdinaryFile(path, error);
    if (fd < 0) return nullptr;
    // The descriptor is the library's now: closed with the file, and when the open fails.
    SNDFILE* file = sndfile->sf_open_fd(fd, SFM_READ, &info, 1);
    if (!file) return nullptr;
    if (info.channels <= 0 || info.frames <= 0 || info.samplerate <= 0) {
        sndfile->sf_close(file);
        return nullptr;
    }
    auto source = std::make_unique<WaveSource>(*sndfile, file, info, rate);
    if (!source->Valid()) return nullptr;
    return source;
}

}  // namespace tenlio
