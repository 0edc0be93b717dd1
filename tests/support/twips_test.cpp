// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/twips.h"

#include <gtest/gtest.h>

#include <climits>

namespace tenlio {
namespace {

// A pixel is 15 twips, so 7 rounds to 0 and 8 to 1, alike on both sides of zero. INT_MAX / 15 is
// 143165576.47 and INT_MIN / 15 is -143165576.53; adding half a pixel in int before dividing would
// overflow there.
TEST(Twips, RoundToTheNearestPixelBothWaysWithoutOverflow) {
    const struct {
        int Twips, Pixels;
    } cases[] = {{0, 0},
                 {7, 0},
                 {8, 1},
                 {22, 1},
                 {23, 2},
                 {-7, 0},
                 {-8, -1},
                 {-60, -4},
                 {INT_MAX, 143165576},
                 {INT_MIN, -143165577}};
    for (const auto& c : cases)
        EXPECT_EQ(Px(c.Twips), c.Pixels) << c.Twips;
}

// The height shows the difference: 31 twips alone round to 2 pixels, but the edges -8 and 23 round
// to -1 and 2, which are 3 apart.
TEST(Twips, EdgesAreRoundedSoRectanglesThatMeetStillMeet) {
    const PixelRect left = ToPixels({8, -8, 15, 31}), right = ToPixels({23, -8, 15, 31});
    EXPECT_EQ(left.X, 1);
    EXPECT_EQ(left.Width, 1) << "23 twips end at pixel 2, not at 1 + 1 rounded width";
    EXPECT_EQ(left.Right(), right.X);
    EXPECT_EQ(left.Y, -1);
    EXPECT_EQ(left.Bottom(), 2);
}

}  // namespace
}  // namespace tenlio
