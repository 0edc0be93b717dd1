// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/option_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenlio {
namespace {

using ::testing::ElementsAre;

// Selecting works as Select does and clears the rest of the frame, but clearing touches one button
// and selects no other in its place.
TEST(OptionInfoSetOptionValue, AnythingButZeroSelectsAndZeroClearsOnlyItsButton) {
    OptionInfo o;
    // The 5 is not stored as given: the button gets kSelected, and its partner, selected by
    // default, is cleared.
    o.SetOptionValue(OptionGroup::Option6, 0, 5);  // counts as selected
    EXPECT_EQ(o.Sound.Option6[0], kSelected);
    EXPECT_EQ(o.Sound.Option6[1], kCleared);
    o.SetOptionValue(OptionGroup::Option6, 0, 0);
    EXPECT_EQ(o.Sound.Option6[0], kCleared);
    EXPECT_EQ(o.Sound.Option6[1], kCleared) << "a frame may end with none selected";
    o.SetOptionValue(OptionGroup::Option3, 2, -1);  // ON1: the user file
    EXPECT_EQ(o.Panel.Option3[3], kCleared);
    EXPECT_EQ(o.Panel.Option3[0], kSelected) << "another frame";
}

// SetCheck writes through a reference to the field. The box starts at 1, so a refused value such
// as 3 that was written anyway would show.
TEST(OptionInfoSetCheck, TakesZeroToTwoOnly) {
    for (int value : {-1, 0, 1, 2, 3, 7}) {
        int16_t box = 1;
        const auto failure = OptionInfo::SetCheck(box, value);
        if (value >= 0 && value <= 2) {
            EXPECT_FALSE(failure) << value;
            EXPECT_EQ(box, value);
        } else {
            ASSERT_TRUE(failure) << value;
            EXPECT_EQ(failure->Code, 380);
            EXPECT_EQ(box, 1);
        }
    }
}

// Each case changes one thing in a fresh OptionInfo and names the dependants that must then be
// enabled, in the order DependantStates lists them, since the two vectors are compared whole.
TEST(DependantStates, FollowTheirBoxesAndButtons) {
    struct Case {
        const char* What;
        void (*Change)(OptionInfo&);
        std::vector<std::string> On;  // the dependants enabled (the hiding frames also shown)
    };
    // A greyed box (2) counts as on. Combo4(4) is enabled by Check3(3), while Check3(4) alone
    // enables nothing further.
    const Case cases[] = {
        {"defaults", [](OptionInfo&) {}, {"Frame3"}},
        {"Check1 off", [](OptionInfo& o) { o.Panel.Check1 = 0; }, {}},
        {"Check1 greyed", [](OptionInfo& o) { o.Panel.Check1 = 2; }, {"Frame3"}},
        {"Check3(0)", [](OptionInfo& o) { o.Degit.Check3[0] = 1; }, {"Frame3", "Combo4(0)", "Check3(4)"}},
        {"Check3(3)", [](OptionInfo& o) { o.Degit.Check3[3] = 1; }, {"Frame3", "Combo4(3)", "Combo4(4)"}},
        {"Check3(4) alone", [](OptionInfo& o) { o.Degit.Check3[4] = 1; }, {"Frame3"}},
        {"Option3(1)",
         [](OptionInfo& o) { o.Select(OptionGroup::Option3, 1); },
         {"Frame3", "Frame6(0)", "Frame6(1)", "Frame6(2)"}},
        {"chkUseSeiriPrev", [](OptionInfo& o) { o.Seiriken.chkUseSeiriPrev = 1; }, {"Frame3", "Frame10", "Frame7"}},
    };
    for (const Case& c : cases) {
        OptionInfo o;
        c.Change(o);
        std::vector<std::string> on;
        for (const DependantState& state : DependantStates(o)) {
            if (state.Enabled) on.push_back(state.Name);
            const std::string name = state.Name;
            // Comparing rfind at position 0 with 0 is a prefix test, so it covers Frame6(0),
            // Frame6(1) and Frame6(2).
            const bool hides = name.rfind("Frame6", 0) == 0 || name == "Frame10" || name == "Frame7";
            // A hiding frame is visible only while enabled; the other dependants stay visible when
            // disabled. By default Frame10 is hidden, but Combo4(0) is shown disabled.
            EXPECT_EQ(state.Visible, state.Enabled || !hides) << c.What << " " << name;
        }
        EXPECT_EQ(on, c.On) << c.What;
    }
}

// Records the hooks a load runs.
struct LoadLog {
    std::vector<std::string> Calls;
    // The hooks hold a pointer to this log, so it must outlive them and stay where it is.
    StoredOptionHooks Hooks() {
        return {[this] { Calls.push_back("pictures"); },
                [this](const std::string& p) { Calls.push_back("plugin " + p); }};
    }
};

// The stored buttons are written directly, giving frames with two selected or none, which Select
// would not produce. The load sets buttons one after the other, so a later selection clears an
// earlier one.
TEST(LoadStoredOptions, OptionPairsEndWithTheLastOneSetSelected) {
    OptionInfo stored;
    stored.Sound.Option6[0] = stored.Sound.Option6[1] = -1;
    stored.Sound.Option2[0] = stored.Sound.Option2[1] = -1;
    // With both stored as 0, the load must also clear Option7(0), which is selected by default.
    stored.Sound.Option7[0] = stored.Sound.Option7[1] = 0;
    stored.Seiriken.Option4[0] = 3;  // anything but 0 selects
    stored.Seiriken.Option4[1] = stored.Seiriken.Option4[2] = 0;
    // With all eight stored as selected, the order of setting decides: 7 comes before 6 and 3
    // before 2, so 6 and 2 win there, but 1 and 5 win in the other pairs.
    std::fill(std::begin(stored.Panel.Option3), std::end(stored.Panel.Option3), int16_t{-1});
    OptionInfo o;
    LoadLog log;
    ASSERT_FALSE(LoadStoredOptions(o, stored, log.Hooks()));
    EXPECT_THAT(o.Sound.Option6, ElementsAre(0, -1));
    EXPECT_THAT(o.Sound.Option2, ElementsAre(0, -1, -1, 0));
    EXPECT_THAT(o.Sound.Option7, ElementsAre(0, 0)) << "none selected";
    EXPECT_THAT(o.Seiriken.Option4, ElementsAre(-1, 0, 0));
    // Set in the order 0, 1, 7, 6, 3, 2, 4, 5: the second of each frame wins.
    EXPECT_THAT(o.Panel.Option3, ElementsAre(0, -1, -1, 0, 0, -1, -1, 0));
    // Each hook runs once, the pictures before the plug-in.
    EXPECT_THAT(log.Calls, ElementsAre("pictures", "plugin "));
}

// The load writes straight into its target and undoes nothing on failure: fields before the bad
// one are already changed, and those after it keep their values.
TEST(LoadStoredOptions, ACheckBoxOutsideZeroToTwoStopsTheLoadThere) {
    OptionInfo stored;
    stored.Panel.Command5[1] = 0x111111;
    stored.Panel.Combo2 = 4;
    stored.Panel.Check2 = 7;
    stored.Panel.txtSelectPanel[0] = "/pictures/off.bmp";
    // This 2 is a valid state, so finding 0 in the target afterwards shows that the load stopped
    // at Check2 and did not just skip it.
    stored.Degit.Check3[1] = 2;
    OptionInfo o;
    LoadLog log;
    const auto failure = LoadStoredOptions(o, stored, log.Hooks());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code, 380);
    EXPECT_EQ(o.Panel.Command5[1], 0x111111);
    EXPECT_EQ(o.Panel.Combo2, 4);
    EXPECT_EQ(o.Panel.Check2, 0) << "the failing field keeps its value";
    EXPECT_EQ(o.Panel.txtSelectPanel[0], "");
    EXPECT_EQ(o.Degit.Check3[1], 0);
    EXPECT_TRUE(log.Calls.empty());
}

TEST(LoadStoredOptions, AColumnListOf150StopsBeforeTheLaterSounds) {
    OptionInfo stored;
    // Every sound gets its own name, so the checks below show which ones were copied before the
    // stop.
    for (int i = 0; i < 11; ++i)
        stored.Sound.txtSelectSound[i] = "s" + std::to_string(i) + ".wav";
    // These selections all differ from the defaults, so a group that was loaded can be told from
    // one that was not.
    stored.Select(OptionGroup::Option6, 0);
    stored.Select(OptionGroup::Option2, 1);
    stored.Select(OptionGroup::Option2, 3);
    stored.Select(OptionGroup::Option7, 1);
    stored.Sound.Combo1 = 150;  // columns 1 to 150: index 150 is past the end
    stored.Seiriken.chkUseSeiriPrev = 1;
    stored.Seiriken.txtSeiriPlgDir = "/tickets/a.4SP";
    OptionInfo o;
    LoadLog log;
    const auto failure = LoadStoredOptions(o, stored, log.Hooks());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code, 380);
    // Taken: the sounds before the list, both groups before it.
    EXPECT_EQ(o.Sound.txtSelectSound[0], "s0.wav");
    // Sounds load out of numerical order: 7 is taken before the list, while 3 to 6 come after it.
    EXPECT_EQ(o.Sound.txtSelectSound[1], "s1.wav");
    EXPECT_EQ(o.Sound.txtSelectSound[7], "s7.wav");
    EXPECT_THAT(o.Sound.Option6, ElementsAre(-1, 0));
    // Not taken: the list itself and everything after it.
    EXPECT_EQ(o.Sound.Combo1, 0);
    for (int i : {3, 4, 5, 6, 8, 9, 10})
        EXPECT_EQ(o.Sound.txtSelectSound[i], "") << i;
    // The stored frames were (0,-1) and (0,-1). The first was loaded before the list, and the
    // second still has its default (-1,0).
    EXPECT_THAT(o.Sound.Option2, ElementsAre(0, -1, -1, 0)) << "Option2(2), (3) as they were";
    EXPECT_THAT(o.Sound.Option7, ElementsAre(-1, 0));
    EXPECT_EQ(o.Seiriken.chkUseSeiriPrev, 0);
    // The pictures hook had run before the list was refused; the plug-in step comes later, so its
    // hook is not called despite the stored path.
    EXPECT_THAT(log.Calls, ElementsAre("pictures")) << "no plug-in loaded";
}

}  // namespace
}  // namespace tenlio
