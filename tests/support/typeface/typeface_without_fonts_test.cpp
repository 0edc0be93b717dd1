// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A machine without any font: every face, the three named ones too, resolves to none.
#include "support/typeface/typeface.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../../temp_folder.h"

namespace tenlio {
namespace {

TEST(TypefaceWithoutFonts, EveryNameResolvesToNoFace) {
    // Before fontconfig first reads its configuration: one that names no font folder.
    TempFolder folder;
    setenv("FONTCONFIG_FILE", folder.Write("fonts.conf", "<fontconfig></fontconfig>\n").c_str(), 1);
    for (std::string_view name : {kMsGothic, kMsMincho, kMsPGothic, kVkNumC2, std::string_view("Vk_DegitA")}) {
        const ResolvedTypeface& face = ResolveTypeface(name);
        EXPECT_EQ(face.File, "") << name;
        EXPECT_EQ(face.Family, "") << name;
    }
}

}  // namespace
}  // namespace tenlio
