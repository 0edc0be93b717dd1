// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/x11_frame.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

// The frame is 432 x 56 as the stop-name line's window; the picture stands at the given place.
TEST(SplitFrameTest, CopiesWhatThePictureCoversAndFillsTheRest) {
    const QSize frame(432, 56);
    struct Case {
        const char* What;
        QRect Picture;
        QRect Copy;
        QPoint Source;
        std::vector<QRect> Fills;
    };
    const Case cases[] = {
        {"the whole frame, one row up", {0, -1, 432, 56}, {0, 0, 432, 55}, {0, 1}, {{0, 55, 432, 1}}},
        {"entering at the right", {400, -1, 864, 56}, {400, 0, 32, 55}, {0, 1}, {{0, 55, 432, 1}, {0, 0, 400, 55}}},
        {"leaving at the left", {-850, -1, 864, 56}, {0, 0, 14, 55}, {850, 1}, {{0, 55, 432, 1}, {14, 0, 418, 55}}},
        {"narrower than the frame, inside it",
         {100, 10, 50, 20},
         {100, 10, 50, 20},
         {0, 0},
         {{0, 0, 432, 10}, {0, 30, 432, 26}, {0, 10, 100, 20}, {150, 10, 282, 20}}},
        {"gone at the left", {-2000, -1, 864, 56}, {}, {0, 0}, {{0, 0, 432, 56}}},
        {"not yet in at the right", {432, -1, 864, 56}, {}, {0, 0}, {{0, 0, 432, 56}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const FramePieces pieces = SplitFrame(frame, c.Picture);
        EXPECT_EQ(pieces.Copy, c.Copy);
        EXPECT_EQ(pieces.Source, c.Source);
        EXPECT_EQ(pieces.Fills, c.Fills);
        // Together they cover every pixel of the frame once.
        int covered = pieces.Copy.width() * pieces.Copy.height();
        for (const QRect& fill : pieces.Fills)
            covered += fill.width() * fill.height();
        EXPECT_EQ(covered, frame.width() * frame.height());
    }
}

}  // namespace
}  // namespace tenlio
