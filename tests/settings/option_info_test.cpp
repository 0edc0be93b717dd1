// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/option_info.h"

#include <gtest/gtest.h>

#include "settings/option_lists.h"
#include "settings/options_view.h"

namespace tenlio {
namespace {

// A button holds -1 when selected and 0 when not; a list index of -1 means that no entry is
// chosen.
TEST(OptionInfoDefaults, FollowTheDialogsLayout) {
    const OptionInfo o;
    EXPECT_EQ(o.Panel.Check1, 1);
    EXPECT_EQ(o.Panel.Command5[0], 0xFFFFFF);
    EXPECT_EQ(o.Panel.Command5[2], 0xC0FFC0);
    // Built-in pictures everywhere: Option3(0), (7), (3), (4) selected.
    const int16_t option3[8] = {-1, 0, 0, -1, -1, 0, 0, -1};
    // The eight buttons form four pairs, (0,1), (2,3), (4,5) and (6,7), so the table has exactly
    // one -1 in each. The selected one is the even button in the first and third pair and the odd
    // one in the others.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(o.Panel.Option3[i], option3[i]) << "Option3(" << i << ")";
    EXPECT_EQ(o.Degit.Command8[2], 0x72D2F8);
    EXPECT_EQ(o.Chimei.Command9[0], 0x808080);
    EXPECT_EQ(o.Chimei.Combo3, -1);
    EXPECT_EQ(o.Chimei.Combo5, -1);
    EXPECT_EQ(o.Chimei.Combo6, -1);
    EXPECT_EQ(o.Sound.Option6[0], 0);
    EXPECT_EQ(o.Sound.Option6[1], -1);
    EXPECT_EQ(o.Sound.Option7[0], -1);
    EXPECT_EQ(o.Seiriken.Option4[0], -1);
}

// The selections build on one another in a single object, starting from the defaults, so each
// expectation also depends on the calls above it.
TEST(OptionInfoSelect, ClearsOnlyTheButtonsOfTheSameFrame) {
    OptionInfo o;
    o.Select(OptionGroup::Option3, 6);  // OFF picture: the user file
    EXPECT_EQ(o.Panel.Option3[6], -1);
    EXPECT_EQ(o.Panel.Option3[7], 0);
    EXPECT_EQ(o.Panel.Option3[0], -1) << "another frame";
    EXPECT_EQ(o.Panel.Option3[3], -1) << "another frame";

    o.Select(OptionGroup::Option3, 1);
    EXPECT_EQ(o.Panel.Option3[0], 0);
    EXPECT_EQ(o.Panel.Option3[1], -1);

    // Option2 has two frames, (0,1) and (2,3): selecting 3 clears 2, while 0 keeps its default
    // selection.
    o.Select(OptionGroup::Option2, 3);
    EXPECT_EQ(o.Sound.Option2[0], -1);
    EXPECT_EQ(o.Sound.Option2[2], 0);
    EXPECT_EQ(o.Sound.Option2[3], -1);

    // Option4 is a single frame of three, so selecting 2 has to clear the default, button 0.
    o.Select(OptionGroup::Option4, 2);
    EXPECT_EQ(o.Seiriken.Option4[0], 0);
    EXPECT_EQ(o.Seiriken.Option4[1], 0);
    EXPECT_EQ(o.Seiriken.Option4[2], -1);
}

TEST(OptionInfoLists, TakeNoneOrAnIndexOfAnEntry) {
    struct Case {
        OptionList List;
        int Index;
        bool Taken;
    };
    // Indexes count from 0 and the cases sit on both sides of the limits: Combo2 has 12 entries,
    // so 11 is taken and 12 refused. -1 means none and passes for Combo3, but -2 is refused.
    const Case cases[] = {
        {OptionList::Combo2, 11, true},   {OptionList::Combo2, 12, false},   {OptionList::Combo3, -1, true},
        {OptionList::Combo3, 5, false},   {OptionList::Combo5, 3, true},     {OptionList::Combo5, 4, false},
        {OptionList::Combo6, 2, true},    {OptionList::Combo6, 3, false},    {OptionList::Combo6, -2, false},
        {OptionList::Combo4_3, 59, true}, {OptionList::Combo4_0, 60, false}, {OptionList::Combo4_4, 149, true},
        {OptionList::Combo1, 150, false},
    };
    for (const Case& c : cases) {
        OptionInfo o;
        // Kept to show that a refused index leaves the earlier choice in place.
        const int16_t before = o.ListIndex(c.List);
        const auto failure = o.SetListIndex(c.List, c.Index);
        EXPECT_EQ(!failure, c.Taken) << int(c.List) << " " << c.Index;
        if (failure) {
            EXPECT_EQ(failure->Code, 380);
            EXPECT_EQ(o.ListIndex(c.List), before);
        } else {
            EXPECT_EQ(o.ListIndex(c.List), c.Index);
        }
    }
}

TEST(OptionLists, EntriesHaveTheDialogsTexts) {
    const auto combo2 = ListEntries(OptionList::Combo2);
    ASSERT_EQ(combo2.size(), 12u);
    EXPECT_EQ(combo2[0], "1,2,3... 60 （既定の表示）");
    EXPECT_EQ(combo2[1], "0,1,2... 59");
    EXPECT_EQ(combo2[3], "「なし」、2,3... 60");
    EXPECT_EQ(combo2[11], "(無地)、2,3... 60");

    EXPECT_EQ(ListEntries(OptionList::Combo6)[1], "「次は」を表示（「は」が小さい）");
    EXPECT_EQ(ListEntries(OptionList::Combo3).size(), 5u);
    EXPECT_EQ(ListEntries(OptionList::Combo5)[3], "「は」だけゴシック体");

    // The texts count from 1 and the indexes from 0: index 59 shows "60", the last of 60 entries.
    const auto cells = ListEntries(OptionList::Combo4_2);
    ASSERT_EQ(cells.size(), 60u);
    EXPECT_EQ(cells.front(), "1");
    EXPECT_EQ(cells.back(), "60");
    EXPECT_EQ(ListEntries(OptionList::Combo1).back(), "150");
}

TEST(OptionsViewAdapter, ReadsTheModelLive) {
    OptionInfo o;
    // The adapter is made before the model changes, so a view that copied the values at
    // construction would fail below. The model has to outlive it.
    OptionsViewAdapter view(o);
    o.Folder.Text2[1] = "/data/broadcast";
    o.Sound.txtSelectSound[9] = "step2.wav";
    o.Select(OptionGroup::Option2, 1);
    o.Select(OptionGroup::Option6, 0);
    o.Degit.Check3[4] = 1;
    // A direct write skips the range check of SetListIndex; 149 is the last index of that
    // 150-entry list.
    o.Degit.Combo4[4] = 149;
    o.Select(OptionGroup::Option4, 2);
    o.Seiriken.Label10 = "2024/02/29";
    o.Chimei.Combo6 = 2;
    EXPECT_EQ(view.Text2(1), "/data/broadcast");
    EXPECT_EQ(view.txtSelectSound(9), "step2.wav");
    // The view turns the stored -1 and 0 into true and false.
    EXPECT_FALSE(view.Option2(0));
    EXPECT_TRUE(view.Option2(1));
    EXPECT_TRUE(view.Option6(0));
    EXPECT_EQ(view.Check3(4), 1);
    EXPECT_EQ(view.Combo4(4), 149);
    EXPECT_TRUE(view.Option4(2));
    EXPECT_EQ(view.Label10(), "2024/02/29");
    EXPECT_EQ(view.Combo6(), 2);
}

}  // namespace
}  // namespace tenlio
