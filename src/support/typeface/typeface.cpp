// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/typeface/typeface.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tenlio {
namespace {

struct FaceChoice {
    std::string_view WindowsName;
    std::vector<const char*> Families;  // in order of preference
    const char* Generic;                // the last resort: any Japanese face of this kind, or none
};

// The MS face by its Japanese and English names, then the IPA face, then Noto CJK JP.
const FaceChoice kChoices[] = {
    {kMsGothic, {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "Noto Sans CJK JP"}, "monospace"},
    {kMsMincho, {"ＭＳ 明朝", "MS Mincho", "IPAMincho", "Noto Serif CJK JP"}, "serif"},
    {kMsPGothic, {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Noto Sans CJK JP"}, "sans-serif"},
    // Packaged condensed faces (fonts-dejavu-extra first); without one, the Gothic face.
    {kVkNumC2, {"Vk_NumC2", "DejaVu Sans Condensed", "Liberation Sans Narrow"}, nullptr},
};

ResolvedTypeface FromPattern(FcPattern* font) {
    ResolvedTypeface face;
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &text) == FcResultMatch) face.File = reinterpret_cast<char*>(text);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.Index = index;
    if (FcPatternGetString(font, FC_FAMILY, 0, &text) == FcResultMatch) face.Family = reinterpret_cast<char*>(text);
    // fontconfig's widths are Qt's stretch factors: 100 normal, 75 condensed.
    int width = FC_WIDTH_NORMAL;
    if (FcPatternGetInteger(font, FC_WIDTH, 0, &width) == FcResultMatch) face.Width = width;
    return face;
}

// The installed font whose family is exactly `family` (fontconfig always answers with some font,
// so the answer is checked), or with `japanese` the best Japanese font of a generic family.
std::optional<ResolvedTypeface> Match(const char* family, bool japanese) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return std::nullopt;

    bool accepted = false;
    if (japanese) {
        FcCharSet* chars = nullptr;
        accepted = FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
                   FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6B21);  // あ, 次
    } else {
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) accepted = true;
        }
    }
    std::optional<ResolvedTypeface> face;
    if (accepted) face = FromPattern(font);
    FcPatternDestroy(font);
    return face;
}

ResolvedTypeface Resolve(std::string_view windowsName) {
    for (const FaceChoice& choice : kChoices) {
        if (choice.WindowsName != windowsName) continue;
        for (const char* family : choice.Families) {
            if (auto face = Match(family, false)) return *face;
        }
        if (!choice.Generic) return Resolve(kMsGothic);
        if (auto face = Match(choice.Generic, true)) return *face;
        return {};
    }
    const std::string name(windowsName);
    if (auto face = Match(name.c_str(), false)) return *face;
    return Resolve(kMsGothic);
}

struct Cache {
    std::mutex Mutex;
    std::map<std::string, ResolvedTypeface, std::less<>> Faces;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

const ResolvedTypeface& ResolveTypeface(std::string_view windowsName) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.Mutex);
    auto it = cache.Faces.find(windowsName);
    if (it == cache.Faces.end()) it = cache.Faces.emplace(std::string(windowsName), Resolve(windowsName)).first;
    return it->second;
}

void PrepareTypefaces() {
    struct Preparation {
        std::thread Thread;
        ~Preparation() { Thread.join(); }
    };
    TheCache();  // made first, so that it outlives the thread at exit
    static Preparation preparation{std::thread([] {
        for (std::string_view name : {kVkNumC2, kMsGothic, kMsPGothic, kMsMincho})
            ResolveTypeface(name);
    })};
}

}  // namespace tenlio
