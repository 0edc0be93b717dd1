// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The configuration the program reads for fontconfig is the one fontconfig's own start reads:
// the same fonts, the same rules, and the same faces found for the program's names.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/typeface/typeface.h"

namespace tenlio {
namespace {

std::set<std::string> Files(FcConfig* config) {
    std::set<std::string> files;
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.insert(reinterpret_cast<char*>(file));
    }
    return files;
}

// The font fontconfig's match over every installed font gives for `family`, with what its rules
// say about drawing it; empty when that font is not of the family.
std::string Best(FcConfig* config, const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return "";
    bool ofTheFamily = false;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        ofTheFamily = ofTheFamily || FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0;
    FcChar8* file = nullptr;
    int hintStyle = -1, antialias = -1;
    FcPatternGetString(font, FC_FILE, 0, &file);
    FcPatternGetInteger(font, FC_HINT_STYLE, 0, &hintStyle);
    FcPatternGetBool(font, FC_ANTIALIAS, 0, &antialias);
    const std::string best = ofTheFamily ? std::string(reinterpret_cast<char*>(file)) + " hintstyle " +
                                               std::to_string(hintStyle) + " antialias " + std::to_string(antialias)
                                         : "";
    FcPatternDestroy(font);
    return best;
}

TEST(PreparedTypefaces, TheProgramsConfigurationIsFontconfigsOwn) {
    PrepareTypefaces();
    AwaitFontConfiguration();
    FcConfig* own = FcInitLoadConfigAndFonts();  // what FcInit would have read
    ASSERT_NE(own, nullptr);
    FcConfig* current = FcConfigGetCurrent();
    ASSERT_NE(current, own);
    EXPECT_FALSE(Files(current).empty());
    EXPECT_EQ(Files(current), Files(own));
    // Each name finds the first installed family of its stand-ins, the font a match over every
    // installed font gives for that family.
    const struct {
        std::string_view Name;
        std::vector<const char*> Families;
    } cases[] = {
        {kMsGothic, {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "Noto Sans CJK JP"}},
        {kMsMincho, {"ＭＳ 明朝", "MS Mincho", "IPAMincho", "Noto Serif CJK JP"}},
        {kMsPGothic, {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Noto Sans CJK JP"}},
        {kVkNumC2, {"Vk_NumC2", "DejaVu Sans Condensed", "Liberation Sans Narrow"}},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (const char* family : c.Families) {
            EXPECT_EQ(Best(current, family), Best(own, family)) << family;
            if (expected.empty()) expected = Best(own, family);
        }
        ASSERT_FALSE(expected.empty()) << c.Name;
        EXPECT_EQ(expected.rfind(ResolveTypeface(c.Name).File + " ", 0), 0u) << c.Name << ": " << expected;
    }
    for (const char* generic : {"sans-serif", "serif", "monospace"})
        EXPECT_EQ(Best(current, generic), Best(own, generic)) << generic;
    FcConfigDestroy(own);
}

}  // namespace
}  // namespace tenlio
