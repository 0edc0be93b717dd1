// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows Japanese typefaces the program names, resolved to faces installed here: the MS face
// when the user has it, else the IPA face of the same design, else Noto CJK JP.
#pragma once

#include <string>
#include <string_view>

namespace tenlio {

// The typefaces by their Windows names.
inline constexpr std::string_view kMsGothic = "ＭＳ ゴシック";
inline constexpr std::string_view kMsMincho = "ＭＳ 明朝";
inline constexpr std::string_view kMsPGothic = "ＭＳ Ｐゴシック";
// The narrow numeral face of the ticket-number labels; a condensed face stands in for it, else
// the Gothic face.
inline constexpr std::string_view kVkNumC2 = "Vk_NumC2";

struct ResolvedTypeface {
    std::string File;    // for FreeType; empty when no Japanese face is installed
    int Index = 0;       // face index inside a collection
    std::string Family;  // for Qt
    int Width = 100;     // the face's width in per cent of normal: 75 for a condensed face
};

// The face standing for a Windows face name. Names other than those above are looked up as
// they are. Results are cached; the lookup runs once per name.
const ResolvedTypeface& ResolveTypeface(std::string_view windowsName);

// Resolves the four faces above on a thread of its own, so that fontconfig reads its configuration
// (which Qt shares) while the program connects to the display. Lookups meanwhile wait for it.
void PrepareTypefaces();
// Waits until the configuration PrepareTypefaces reads is in use, so that Qt's font database
// finds it (and does not read one of its own meanwhile). Returns at once without PrepareTypefaces.
void AwaitFontConfiguration();

}  // namespace tenlio
