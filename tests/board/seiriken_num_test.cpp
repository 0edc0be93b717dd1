// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/seiriken_num.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

// Checks which text each of the 60 labels gets for a mode and a pad flag, and how ASCII turns into
// full-width text. In the table, modes 0 and 1 number from label 1, starting at 1 or 0; from mode
// 2 label 1 holds a word, even modes number label 2 as 1 and odd ones as 2. Pad puts a zero before
// single digits.
TEST(SeirikenNumbers, TwelveModes) {
    struct Case {
        int Mode;
        int Pad;
        bool Word;           // label 1 switches to the word face
        const char* First;   // label 1's text
        const char* Second;  // label 2's text
        const char* Last;    // label 60's text
    };
    const Case cases[] = {
        {0, 0, false, "１", "２", "６０"},    {0, 1, false, "０１", "０２", "６０"},
        {1, 0, false, "０", "１", "５９"},    {1, 1, false, "００", "０１", "５９"},
        {2, 0, true, "な し", "１", "５９"},  {3, 1, true, "な し", "０２", "６０"},
        {4, 0, true, "無 券", "１", "５９"},  {5, 0, true, "無 券", "２", "６０"},
        {6, 0, true, "券なし", "１", "５９"}, {7, 1, true, "券なし", "０２", "６０"},
        {8, 0, true, "券無し", "１", "５９"}, {9, 0, true, "券無し", "２", "６０"},
        {10, 0, true, "", "１", "５９"},      {11, 1, true, "", "０２", "６０"},
    };
    for (const Case& c : cases) {
        const SeirikenNumbering n = SeirikenNumbers(c.Mode, c.Pad);
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " pad " << c.Pad);
        EXPECT_EQ(n.Label1Word, c.Word);
        // The texts are optionals, so this stops the test before an empty one is dereferenced
        // below.
        ASSERT_TRUE(n.Text[1] && n.Text[2] && n.Text[60]);
        EXPECT_EQ(*n.Text[1], c.First);
        EXPECT_EQ(*n.Text[2], c.Second);
        EXPECT_EQ(*n.Text[60], c.Last);
    }
}

TEST(SeirikenNumbers, NumbersRunWithoutGaps) {
    const SeirikenNumbering n = SeirikenNumbers(3, 0);
    // Starts at 2 because label 1 holds the word; mode 3 is odd, so each label shows its own
    // number.
    for (int label = 2; label <= 60; ++label)
        EXPECT_EQ(*n.Text[label], SeiriNumberText(label, false));
    EXPECT_EQ(*n.Text[10], "１０");
    EXPECT_EQ(*n.Text[9], "９") << "no padding without pad";
}

// Mode 12 still gives label 1 an empty string, which differs from no text; mode -1 gives no label
// a text.
TEST(SeirikenNumbers, ModesOutsideTheTableNumberNothing) {
    const SeirikenNumbering above = SeirikenNumbers(12, 1);
    EXPECT_TRUE(above.Label1Word);
    EXPECT_EQ(above.Text[1], std::optional<std::string>(""));
    for (int label = 2; label <= 60; ++label)
        EXPECT_FALSE(above.Text[label]);

    const SeirikenNumbering below = SeirikenNumbers(-1, 0);
    EXPECT_FALSE(below.Label1Word) << "below 2 keeps the number face";
    for (int label = 1; label <= 60; ++label)
        EXPECT_FALSE(below.Text[label]);
}

TEST(ToFullWidth, TurnsAsciiIntoItsFullWidthForms) {
    EXPECT_EQ(ToFullWidth("0123456789"), "０１２３４５６７８９");
    EXPECT_EQ(ToFullWidth("A b"), "Ａ　ｂ");
    EXPECT_EQ(ToFullWidth("券"), "券");
}

}  // namespace
}  // namespace tenlio
