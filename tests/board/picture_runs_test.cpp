// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/picture_runs.h"

#include <gtest/gtest.h>

#include <vector>

namespace tenlio {
namespace {

// Checks a run-length picture format by encoding pixels, decoding them again and damaging the
// encoded bytes. The data is a six-byte header, a table of four-byte colours, then runs that each
// hold a length and a colour index. Decoding writes to a buffer whose stride may exceed the
// picture's width, and this helper fills that buffer with a marker first, so pixels the decoder
// leaves alone stay recognisable.
std::vector<uint32_t> Decoded(const std::vector<uint8_t>& runs, std::size_t stride, bool* ok = nullptr) {
    const RunsSize size = SizeOfRuns(runs);
    std::vector<uint32_t> pixels(stride * std::size_t(size.Height), 0xDEADBEEF);
    const bool decoded = DecodeRuns(runs, pixels.data(), stride);
    if (ok) *ok = decoded;
    return pixels;
}

TEST(PictureRuns, APictureReadsBackPixelForPixelRunsReachingOverRowEnds) {
    // 5 x 3: a run of 7 crosses the first row's end, another of 300 pixels needs a two-byte
    // length in a picture of its own, and the colours include alpha and zero.
    const std::vector<uint32_t> pixels = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000,  //
                                          0xFF000000, 0xFF000000, 0x00000000, 0xFFFFFFFF, 0x80123456,  //
                                          0x80123456, 0x80123456, 0xFF000000, 0xFF000000, 0x00000000};
    const std::vector<uint8_t> runs = EncodeRuns(5, 3, pixels);
    EXPECT_EQ(SizeOfRuns(runs).Width, 5);
    EXPECT_EQ(SizeOfRuns(runs).Height, 3);
    bool ok = false;
    EXPECT_EQ(Decoded(runs, 5, &ok), pixels);
    EXPECT_TRUE(ok);

    // Into rows wider than the picture: the pixels beyond each row stay as they were.
    const std::vector<uint32_t> wide = Decoded(runs, 7, &ok);
    EXPECT_TRUE(ok);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(wide[size_t(y * 7 + x)], x < 5 ? pixels[size_t(y * 5 + x)] : 0xDEADBEEF) << x << "," << y;

    // 300 does not fit into the seven bits one length byte carries, so the run takes two bytes for
    // its length and one for its index.
    const std::vector<uint32_t> flat(300, 0xFF2C2E30);
    EXPECT_EQ(Decoded(EncodeRuns(300, 1, flat), 300), flat);
    EXPECT_EQ(EncodeRuns(300, 1, flat).size(), 6u + 4u + 3u) << "one colour and one run, its length in two bytes";
}

TEST(PictureRuns, BrokenRunsAreRefused) {
    const std::vector<uint32_t> pixels = {1, 1, 2, 2, 2, 3};
    const std::vector<uint8_t> good = EncodeRuns(3, 2, pixels);  // 3 colours, runs (2,0) (3,1) (1,2)
    // The runs start at byte 18, so their six bytes are 2, 0, 3, 1, 1, 2. Byte body + 5 is the
    // last index, and 3 is just past the three colours; a first length of 3 makes 7 pixels for a
    // picture of 6.
    const std::size_t body = 6 + 3 * 4;
    auto with = [&](auto change) {
        std::vector<uint8_t> runs = good;
        change(runs);
        return runs;
    };
    struct Case {
        const char* What;
        std::vector<uint8_t> Runs;
    };
    const Case cases[] = {
        {"shorter than its header", {3, 0, 2}},
        {"colours cut off", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"no runs", std::vector<uint8_t>(good.begin(), good.begin() + long(body))},
        {"the last run missing", std::vector<uint8_t>(good.begin(), good.end() - 2)},
        {"a colour index cut off", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"a colour out of range", with([&](auto& r) { r[body + 5] = 3; })},
        {"a run of no pixels", with([&](auto& r) { r[body] = 0; })},
        {"more pixels than the picture", with([&](auto& r) { r[body] = 3; })},
        {"a length that never ends", with([&](auto& r) {
             // Each byte has its top bit set, which announces another length byte, until the data
             // runs out.
             r.resize(body);
             r.insert(r.end(), {0x81, 0x80, 0x80, 0x80, 0x80, 0x80});
         })},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> out(6);
        // A width of 0 already means the header was refused, so either step may reject the data.
        EXPECT_FALSE(SizeOfRuns(c.Runs).Width != 0 && DecodeRuns(c.Runs, out.data(), 3)) << c.What;
    }
    // The undamaged data still decodes, so the refusals above come from the damage.
    std::vector<uint32_t> out(6);
    EXPECT_TRUE(DecodeRuns(good, out.data(), 3));
    EXPECT_EQ(out, pixels);
}

}  // namespace
}  // namespace tenlio
