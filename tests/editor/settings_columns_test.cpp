// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/settings_columns.h"

#include <gtest/gtest.h>

#include "settings_text.h"

namespace tenlio {
namespace {

std::string Settings(const std::string& text) {
    // Holds either the built text or something else on failure. In that case the expectation
    // records the failure and std::get throws, which ends the calling test.
    const auto built = BuildSettings(text);
    EXPECT_TRUE(std::holds_alternative<std::string>(built));
    return std::get<std::string>(built);
}

TEST(RouteSettings, TheColumnsTheSettingsUse) {
    // The 69 of Combo1 and of Combo4[4] both come out as column 70, so the setting counts from 0
    // and the column from 1. Two uses of one column are joined with a comma.
    const auto settings =
        RouteSettingsOf(Settings("Text2[0] = \"/data/routes\"\nText2[1] = \"/data/tape\"\n"
                                 "Option2[0] = 0\nOption2[1] = -1\nCombo1 = 69\n"
                                 "Check3[3] = 1\nCombo4[4] = 69\n"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->FareFolder, "/data/routes");
    EXPECT_EQ(settings->BroadcastFolder, "/data/tape");
    EXPECT_EQ(settings->ColumnPurposes, (std::map<int, std::string>{{70, "step sound, information cell"}}));

    // The step sound played always, and no information cell: no column is named.
    const auto plain = RouteSettingsOf(Settings("Combo1 = 69\n"));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->ColumnPurposes.empty());
    EXPECT_FALSE(RouteSettingsOf(""));
}

}  // namespace
}  // namespace tenlio
