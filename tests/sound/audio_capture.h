// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the audio engine on SDL's disk driver and reads back what it played.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "../temp_folder.h"
#include "sound/audio_engine.h"
#include "sound_making.h"

namespace tenlio {

// Gives each sound test an engine that plays into a file in a temporary folder, together with tone
// files to play and measurements of the result. A test plays sounds, waits for them, then calls
// Captured, which ends the engine and yields the left channel; Audible turns those samples into
// times and a peak. Captured must come before Audible, because it stores the device rate used for
// the times.
class AudioCaptureTest : public testing::Test {
protected:
    void SetUp() override {
        capture_ = folder_ / "capture.raw";
        // The driver and the output path are set before the engine is built, so that they are in
        // place whenever it opens the device.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
        engine_ = std::make_unique<AudioEngine>();
    }
    void TearDown() override { engine_.reset(); }

    // A tone written as a mono 16-bit WAV file at `rate`.
    std::string ToneFile(const char* name, double seconds, double frequency, double level, int rate = 44100) {
        sounds::WaveRecipe recipe{name, rate, {{0.0, frequency, seconds, level}}, {}};
        const std::string path = folder_ / name;
        sounds::WriteFile(path, sounds::WaveFile(sounds::Render(recipe), rate));
        return path;
    }
    // A steady tone (no fade) so that levels can be compared.
    std::string SteadyFile(const char* name, double seconds, double level, double frequency = 440.0) {
        const int rate = 44100;
        // Half a second gives 22050 samples, and a level of 0.3 peaks at about 9830 of 32767.
        std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(level * 32767 * std::sin(2 * M_PI * frequency * i / rate));
        const std::string path = folder_ / name;
        sounds::WriteFile(path, sounds::WaveFile(samples, rate));
        return path;
    }

    // Closes the device and returns the captured left channel.
    std::vector<float> Captured() {
        // The rate is read while the engine still exists; destroying it then closes the capture,
        // so the file is complete when read.
        const int rate = engine_->DeviceRate();
        rate_ = rate;
        engine_.reset();
        std::ifstream in(capture_, std::ios::binary);
        std::vector<float> stereo;
        float pair[2];
        // One frame is two floats, left then right; an incomplete frame at the end fails the read
        // and is dropped.
        while (in.read(reinterpret_cast<char*>(pair), sizeof pair))
            stereo.push_back(pair[0]);
        return stereo;
    }

    struct Span {
        // With nothing audible both times stay -1, so the length is 0.
        double FirstSeconds = -1, LastSeconds = -1, Peak = 0;
        double Length() const { return LastSeconds - FirstSeconds; }
    };
    Span Audible(const std::vector<float>& left, float threshold = 0.01f) const {
        Span span;
        for (size_t i = 0; i < left.size(); ++i) {
            const double v = std::fabs(left[i]);
            // The peak is taken before the threshold test, so it also reports sound too quiet to
            // count as audible. Silence between two audible samples does not shorten the span.
            span.Peak = std::max(span.Peak, v);
            if (v < threshold) continue;
            if (span.FirstSeconds < 0) span.FirstSeconds = static_cast<double>(i) / rate_;
            span.LastSeconds = static_cast<double>(i) / rate_;
        }
        return span;
    }

    // Running out of time is not reported, so callers check the condition again afterwards.
    static void WaitWhile(const std::function<bool()>& condition, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (condition() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    static void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    TempFolder folder_;
    std::string capture_;
    int rate_ = 48000;
    std::unique_ptr<AudioEngine> engine_;
};

}  // namespace tenlio
