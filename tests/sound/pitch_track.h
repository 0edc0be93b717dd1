// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pitch of voiced speech, for measuring intonation: normalised autocorrelation over 40 ms
// frames 10 ms apart.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace tenlio {

struct VoicedFrame {
    size_t Start;  // the frame's first sample
    double Hertz;
};

// The fundamental frequency in hertz of each voiced frame of mono samples. A frame counts as
// voiced when it is loud (a twentieth of the loudest frame's energy) and periodic.
template <class Sample>
std::vector<VoicedFrame> VoicedFrames(const std::vector<Sample>& x, int rate, double low = 60, double high = 400) {
    const size_t frame = static_cast<size_t>(0.04 * rate), hop = static_cast<size_t>(0.01 * rate);
    const size_t shortest = static_cast<size_t>(rate / high), longest = static_cast<size_t>(rate / low);
    const auto at = [&](size_t i) { return static_cast<double>(x[i]); };
    std::vector<double> energy;
    for (size_t start = 0; start + frame + longest + 1 < x.size(); start += hop) {
        double e = 0;
        for (size_t i = 0; i < frame; ++i)
            e += at(start + i) * at(start + i);
        energy.push_back(e);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    std::vector<VoicedFrame> pitches;
    std::vector<double> r(longest + 2);
    for (size_t f = 0; f < energy.size(); ++f) {
        if (energy[f] < 0.05 * loudest || energy[f] <= 0) continue;
        const size_t start = f * hop;
        double best = 0;
        for (size_t lag = shortest; lag <= longest + 1; ++lag) {
            double xy = 0, yy = 0;
            for (size_t i = 0; i < frame; ++i) {
                xy += at(start + i) * at(start + i + lag);
                yy += at(start + i + lag) * at(start + i + lag);
            }
            r[lag] = xy / std::sqrt(energy[f] * yy + 1e-12);
            best = std::max(best, r[lag]);
        }
        if (best < 0.7) continue;
        // The shortest lag that comes near the best, so that two periods are not taken for one.
        for (size_t lag = shortest + 1; lag <= longest; ++lag) {
            if (r[lag] < 0.9 * best || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            const double bend = a - 2 * b + c;
            pitches.push_back({start, rate / (static_cast<double>(lag) + (bend != 0 ? 0.5 * (a - c) / bend : 0))});
            break;
        }
    }
    return pitches;
}

template <class Sample>
std::vector<double> VoicedPitches(const std::vector<Sample>& x, int rate, double low = 60, double high = 400) {
    std::vector<double> pitches;
    for (const VoicedFrame& f : VoicedFrames(x, rate, low, high))
        pitches.push_back(f.Hertz);
    return pitches;
}

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

inline double Semitones(double from, double to) { return 12 * std::log2(to / from); }

// The median pitch of the voiced frames that start within [from, to); 0 when there are none.
inline double MedianPitch(const std::vector<VoicedFrame>& frames, size_t from, size_t to) {
    std::vector<double> inside;
    for (const VoicedFrame& f : frames)
        if (f.Start >= from && f.Start < to) inside.push_back(f.Hertz);
    return Percentile(inside, 0.5);
}

// How far the pitch falls at sample `fall`, in semitones (negative for a fall), from the frames
// that end just before it to those that start just after it, before `end`; 0 when either side
// has no voiced frame. A frame is 40 ms long, so the frames before the fall start 30 ms before it.
inline double FallAt(const std::vector<VoicedFrame>& frames, int rate, size_t fall, size_t end) {
    const size_t ms = static_cast<size_t>(rate) / 1000;
    const double before = MedianPitch(frames, fall > 90 * ms ? fall - 90 * ms : 0, fall > 30 * ms ? fall - 30 * ms : 0);
    const double after = MedianPitch(frames, fall + 20 * ms, std::min(end, fall + 140 * ms));
    return before > 0 && after > 0 ? Semitones(before, after) : 0;
}

// How far the pitch moves inside a phrase from `begin` to `end`, past its first third (the first
// mora's rise), in semitones: from the median of the frames after that third to the median of its
// last quarter; 0 when either has no voiced frame.
inline double DriftInside(const std::vector<VoicedFrame>& frames, int rate, size_t begin, size_t end) {
    const size_t ms = static_cast<size_t>(rate) / 1000, length = end - begin, start = begin + length / 3;
    const double first = MedianPitch(frames, start, start + length / 4);
    const double last = MedianPitch(frames, end - length / 4 - 40 * ms, end - 40 * ms);
    return first > 0 && last > 0 ? Semitones(first, last) : 0;
}

// The span from the 10th to the 90th percentile of the voiced pitch, in semitones.
inline double PitchRangeSemitones(const std::vector<double>& pitches) {
    const double low = Percentile(pitches, 0.1), high = Percentile(pitches, 0.9);
    return low > 0 ? 12 * std::log2(high / low) : 0;
}

}  // namespace tenlio
