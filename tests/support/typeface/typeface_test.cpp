// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/typeface/typeface.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

// Which fonts are found depends on the machine, so no file name is expected, only that there is
// one. The fixed-pitch Gothic must differ in file from the other two, so a machine where they fall
// back to one shared file fails here.
TEST(Typeface, ResolvesTheThreeFacesToJapaneseFonts) {
    for (std::string_view name : {kMsGothic, kMsMincho, kMsPGothic}) {
        const ResolvedTypeface& face = ResolveTypeface(name);
        EXPECT_FALSE(face.File.empty()) << name;
        EXPECT_FALSE(face.Family.empty()) << name;
    }
    EXPECT_NE(ResolveTypeface(kMsGothic).File, ResolveTypeface(kMsMincho).File);
    EXPECT_NE(ResolveTypeface(kMsGothic).File, ResolveTypeface(kMsPGothic).File);
    // Compares addresses, not contents: the second call must return the same object.
    EXPECT_EQ(&ResolveTypeface(kMsGothic), &ResolveTypeface(kMsGothic));  // cached
}

// A file other than the Gothic one shows that the name found a face of its own instead of falling
// back.
TEST(Typeface, TheNarrowNumeralFaceIsACondensedFace) {
    const ResolvedTypeface& face = ResolveTypeface(kVkNumC2);
    EXPECT_FALSE(face.File.empty());
    EXPECT_NE(face.File, ResolveTypeface(kMsGothic).File);
    EXPECT_LT(face.Width, 100) << face.Family;
}

// The index is compared along with the file because one font collection file can hold several
// faces. The empty name falls back like an unknown one.
TEST(Typeface, AFaceThatIsNotInstalledIsTheGothicFace) {
    const ResolvedTypeface& gothic = ResolveTypeface(kMsGothic);
    for (std::string_view name : {"Vk_DegitA", "存在しない書体", ""}) {
        const ResolvedTypeface& face = ResolveTypeface(name);
        EXPECT_EQ(face.File, gothic.File) << name;
        EXPECT_EQ(face.Index, gothic.Index) << name;
        EXPECT_EQ(face.Family, gothic.Family) << name;
    }
}

}  // namespace
}  // namespace tenlio
