// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The first-run settings the build makes: what a new user meets before changing anything.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "components/chimei_layout.h"
#include "components/chimei_scroll.h"
#include "settings/ini_format.h"

namespace tenlio {
namespace {

IniInfo FirstRunSettings() {
    std::ifstream in(TENLIO_FIRST_RUN_SETTINGS, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const auto parsed = ParseIniInfo(bytes.str());
    if (const auto* failure = std::get_if<Failure>(&parsed)) ADD_FAILURE() << failure->Description;
    return std::get_if<IniInfo>(&parsed) ? std::get<IniInfo>(parsed) : IniInfo{};
}

TEST(FirstRunSettings, ALongNamePassesInAFewSeconds) {
    const IniInfo info = FirstRunSettings();
    // A name of 16 full-width characters on the board's line, one step a millisecond.
    const ChimeiLayout layout = LayoutChimei(32, false);
    ASSERT_TRUE(layout.Scrolls);
    ChimeiScroll scroll(ChimeiVariant::DX, static_cast<int16_t>(info.CtrlData.ScrollSpeed), info.CtrlData.ScrollWait,
                        layout.SurfaceWidth, kChimeiFrameWidth);
    int64_t ms = 0;
    while (scroll.Step() == 1 && ms < 600'000)
        ++ms;
    EXPECT_GE(ms, 6'000) << "speed " << info.CtrlData.ScrollSpeed;
    EXPECT_LE(ms, 10'000) << "speed " << info.CtrlData.ScrollSpeed;
}

}  // namespace
}  // namespace tenlio
