// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/seiriken_num.h"

#include "support/utf8.h"

namespace tenlio {
namespace {

struct SeirikenMode {
    const char* Label1Word;  // nullptr: label 1 is numbered like the others
    int FirstLabel;
    int FirstNumber;
};

// Indexed by the Combo2 entry.
constexpr std::array<SeirikenMode, 12> kModes{{
    {nullptr, 1, 1},
    {nullptr, 1, 0},
    {"な し", 2, 1},
    {"な し", 2, 2},
    {"無 券", 2, 1},
    {"無 券", 2, 2},
    {"券なし", 2, 1},
    {"券なし", 2, 2},
    {"券無し", 2, 1},
    {"券無し", 2, 2},
    {"", 2, 1},
    {"", 2, 2},
}};

}  // namespace

std::string ToFullWidth(const std::string& ascii) {
    std::string out;
    for (unsigned char c : ascii) {
        if (c == ' ')
            AppendUtf8(out, U'\u3000');
        else if (c > 0x20 && c < 0x7F)
            AppendUtf8(out, char32_t{0xFF00} + (c - 0x20));
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string SeiriNumberText(int number, bool pad) {
    std::string digits = std::to_string(number);
    if (pad && number >= 0 && number <= 9) digits = "0" + digits;
    return ToFullWidth(digits);
}

SeirikenNumbering SeirikenNumbers(int mode, int pad) {
    SeirikenNumbering result;
    // Below 2 (negative modes too) label 1 keeps the number face; above, it shows the mode's word,
    // and modes past the table leave it empty.
    if (mode >= 2) {
        result.Label1Word = true;
        const char* word = mode < static_cast<int>(kModes.size()) ? kModes[mode].Label1Word : "";
        result.Text[1] = word;
    }
    if (mode < 0 || mode >= static_cast<int>(kModes.size())) return result;

    const SeirikenMode& m = kModes[mode];
    for (int label = m.FirstLabel; label <= kFareCells; ++label)
        result.Text[label] = SeiriNumberText(m.FirstNumber + label - m.FirstLabel, pad != 0);
    return result;
}

}  // namespace tenlio
