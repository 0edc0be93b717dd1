// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A stop's name as the board shows it, and its reading as the reading dictionary takes it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tenlio::gtfs {

struct BoardName {
    std::string Name;                 // UTF-8, every character with a code page 932 form
    std::string PlatformDropped;      // the part in parentheses dropped, "（６番のりば）"; empty when none
    std::vector<std::string> Mapped;  // "𠮷 → 吉" for each character changed
};

// The name without a platform in parentheses at its end (one naming a のりば, 乗り場, 番線,
// ホーム or 番, only digits, or the stop's platform code), spaces around it dropped, and each
// character without a code page 932 form replaced by its nearest form ("〓" when there is none).
// Full-width forms stay as they are.
BoardName MakeBoardName(std::string_view name, std::string_view platformCode = {});

// The reading in katakana for the reading dictionary: hiragana turned into katakana, spaces and "・"
// dropped, a platform in parentheses at its end dropped. Empty when what is left is not kana
// alone (the long-vowel mark included) or has no code page 932 form.
std::string DictionaryReading(std::string_view reading);

// The nearest code page 932 form of one character: the character itself when it has one,
// otherwise a close form ("吉" for "𠮷", "e" for "é", "(21)" for "㉑"), "" for a character
// that only modifies the one before it (a variation selector, a zero-width joiner), and "〓"
// when there is none.
std::string NearestCp932Form(char32_t c);

}  // namespace tenlio::gtfs
