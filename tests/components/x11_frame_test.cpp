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

// A picture's colours apart: the first pixel's colour fills it, each other one is a bitmap of its
// pixels; a picture of more colours than allowed is refused.
TEST(SplitColoursTest, GivesEachColourButTheFirstPixelsOneABitmap) {
    QImage picture(20, 3, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    picture.setPixel(0, 1, qRgb(200, 0, 0));
    picture.setPixel(9, 1, qRgb(200, 0, 0));
    picture.setPixel(19, 2, qRgb(0, 200, 0));
    ColourPlanes planes;
    ASSERT_TRUE(SplitColours(picture, 3, 4, planes));
    EXPECT_EQ(planes.Fill, qRgb(1, 2, 3));
    ASSERT_EQ(planes.Colours, (std::vector<QRgb>{qRgb(200, 0, 0), qRgb(0, 200, 0)}));
    std::vector<uint8_t> red(12, 0), green(12, 0);
    red[4] = 0x01;     // row 1, x 0
    red[5] = 0x02;     // row 1, x 9
    green[10] = 0x08;  // row 2, x 19
    EXPECT_EQ(planes.Bits[0], red);
    EXPECT_EQ(planes.Bits[1], green);

    picture.setPixel(5, 0, qRgb(0, 0, 200));
    EXPECT_FALSE(SplitColours(picture, 3, 4, planes));
    EXPECT_TRUE(SplitColours(picture, 4, 4, planes));
    EXPECT_EQ(planes.Colours.size(), 3u);
}

}  // namespace
}  // namespace tenlio
