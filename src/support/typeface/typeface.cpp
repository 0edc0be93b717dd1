// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/typeface/typeface.h"

#include <fontconfig/fontconfig.h>

#include <functional>
#include <future>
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

// The pattern of a lookup, completed as fontconfig completes every query.
FcPattern* Query(const char* family, bool japanese) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

bool HasFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    return false;
}

// The installed font whose family is exactly `family`, the best of that family's fonts (a family
// may hold several weights and slants). Only the family's fonts are compared with the query:
// fontconfig's match over every installed font would give the same font, at the cost of
// comparing every font of the system.
std::optional<ResolvedTypeface> MatchFamily(const char* family) {
    FcFontSet* candidates = FcFontSetCreate();
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
        FcFontSet* fonts = FcConfigGetFonts(nullptr, which);
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            if (!HasFamily(fonts->fonts[i], family)) continue;
            FcPatternReference(fonts->fonts[i]);
            FcFontSetAdd(candidates, fonts->fonts[i]);
        }
    }
    std::optional<ResolvedTypeface> face;
    if (candidates->nfont > 0) {
        FcPattern* pattern = Query(family, false);
        FcResult result = FcResultNoMatch;
        FcPattern* font = FcFontSetMatch(nullptr, &candidates, 1, pattern, &result);
        FcPatternDestroy(pattern);
        if (font) face = FromPattern(font);
        if (font) FcPatternDestroy(font);
    }
    FcFontSetDestroy(candidates);
    return face;
}

// The best Japanese font of a generic family (fontconfig always answers with some font, so the
// answer is checked).
std::optional<ResolvedTypeface> MatchJapanese(const char* generic) {
    FcPattern* pattern = Query(generic, true);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return std::nullopt;
    FcCharSet* chars = nullptr;
    const bool accepted = FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch &&
                          FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6B21);  // あ, 次
    std::optional<ResolvedTypeface> face;
    if (accepted) face = FromPattern(font);
    FcPatternDestroy(font);
    return face;
}

ResolvedTypeface Resolve(std::string_view windowsName) {
    for (const FaceChoice& choice : kChoices) {
        if (choice.WindowsName != windowsName) continue;
        for (const char* family : choice.Families) {
            if (auto face = MatchFamily(family)) return *face;
        }
        if (!choice.Generic) return Resolve(kMsGothic);
        if (auto face = MatchJapanese(choice.Generic)) return *face;
        return {};
    }
    const std::string name(windowsName);
    if (auto face = MatchFamily(name.c_str())) return *face;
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

// Set once PrepareTypefaces has begun to read the configuration.
std::function<void()> awaitConfiguration;

// fontconfig's own start (FcInit) reads the system's configuration and then every sample
// configuration fontconfig ships (for their descriptions, which nothing here reads), which costs
// about as much again. The same configuration is read here without those, and made the one that
// every lookup and Qt's font database use. Where it cannot be read, fontconfig's start makes its
// fallback configuration as before.
void UseSystemConfiguration() {
    FcConfig* config = FcConfigCreate();
    if (!config) return;
    if (FcConfigParseAndLoad(config, nullptr, FcTrue) && FcConfigBuildFonts(config)) FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration keeps a reference of its own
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
        std::promise<void> Configured;
        std::shared_future<void> Ready = Configured.get_future().share();
        std::thread Thread;
        ~Preparation() { Thread.join(); }
    };
    TheCache();  // made first, so that it outlives the thread at exit
    static Preparation preparation;
    if (preparation.Thread.joinable()) return;
    // Taken before the thread starts, so that no lookup comes before the configuration.
    std::unique_lock lock(TheCache().Mutex);
    preparation.Thread = std::thread([lock = std::move(lock)]() mutable {
        UseSystemConfiguration();
        preparation.Configured.set_value();
        lock.unlock();
        for (std::string_view name : {kVkNumC2, kMsGothic, kMsPGothic, kMsMincho})
            ResolveTypeface(name);
    });
    awaitConfiguration = [] { preparation.Ready.wait(); };
}

void AwaitFontConfiguration() {
    if (awaitConfiguration) awaitConfiguration();
}

}  // namespace tenlio
