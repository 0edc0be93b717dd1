// Wave files through libsndfile, converted once to the device's rate and two channels.
#include <SDL.h>
#include <sndfile.h>

#include <algorithm>

#include "sound/audio_source.h"

namespace tenlio {
namespace {

class WaveSource : public AudioSource {
public:
    WaveSource(std::vector<float> samples, int rate) : samples_(std::move(samples)), rate_(rate) {}

    void Rewind() override {
        position_ = 0;
        playing_ = false;
    }
    void Start() override { playing_ = true; }
    void Pause() override { playing_ = false; }

    bool MixInto(float* mix, int frames) override {
        if (!playing_) return position_ < samples_.size();
        const size_t count = std::min(samples_.size() - position_, static_cast<size_t>(frames) * 2);
        for (size_t i = 0; i < count; ++i)
            mix[i] += samples_[position_ + i];
        position_ += count;
        return position_ < samples_.size();
    }

    double Seconds() const override { return static_cast<double>(samples_.size()) / 2.0 / rate_; }

private:
    std::vector<float> samples_;  // interleaved left, right
    size_t position_ = 0;
    bool playing_ = false;
    int rate_;
};

// Mono is heard on both sides; of more channels the first two are kept.
std::vector<float> ToStereo(const std::vector<float>& in, int channels) {
    if (channels == 2) return in;
    const size_t frames = in.size() / channels;
    std::vector<float> out(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        out[2 * f] = in[f * channels];
        out[2 * f + 1] = in[f * channels + (channels > 1 ? 1 : 0)];
    }
    return out;
}

std::vector<float> Resample(const std::vector<float>& in, int from, int to) {
    if (from == to || in.empty()) return in;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, from, AUDIO_F32SYS, 2, to);
    if (!stream) return {};
    std::vector<float> out;
    if (SDL_AudioStreamPut(stream, in.data(), static_cast<int>(in.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
        out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace

std::unique_ptr<AudioSource> LoadWave(const std::string& path, int rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) return nullptr;
    std::vector<float> samples;
    if (info.channels > 0 && info.frames > 0 && info.samplerate > 0) {
        samples.resize(static_cast<size_t>(info.frames) * info.channels);
        const sf_count_t got = sf_readf_float(file, samples.data(), info.frames);
        samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)) * info.channels);
    }
    sf_close(file);
    if (samples.empty()) return nullptr;
    return std::make_unique<WaveSource>(Resample(ToStereo(samples, info.channels), info.samplerate, rate), rate);
}

}  // namespace tenlio
