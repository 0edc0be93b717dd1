// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/board_names.h"

#include <algorithm>
#include <array>
#include <utility>

#include "sound/reading_dictionary.h"
#include "support/cp932.h"
#include "support/utf8.h"

namespace tenlio::gtfs {
namespace {

// Characters of place names that code page 932 lacks, with the form written in their place.
constexpr std::array<std::pair<char32_t, const char*>, 24> kNearest{{
    {U'𠮷', "吉"},   {U'𡈽', "土"}, {U'𥔎', "碕"}, {U'𣘺', "橋"},   {U'𤋮', "煕"},   {U'𠏹', "錆"},
    {U'𡌛', "塚"},   {U'𨸶', "隆"}, {U'𦚰', "脇"}, {U'𩵋', "魚"},   {U'𠀋', "丈"},   {U'𥝱', "秭"},
    {U'ゔ', "ヴ"},   {U'ゕ', "ヵ"}, {U'ゖ', "ヶ"}, {U'ヷ', "ヴァ"}, {U'ヸ', "ヴィ"}, {U'ヹ', "ヴェ"},
    {U'ヺ', "ヴォ"}, {U'Ⅺ', "XI"},  {U'Ⅻ', "XII"}, {U'ⅺ', "xi"},    {U'ⅻ', "xii"},   {U'\u00A0', " "},
}};

// The Latin letters with marks of U+00C0 to U+00FF, by their letter ('\0': keep looking).
constexpr const char* kLatin1Letters = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTsaaaaaaaceeeeiiiidnooooo\0ouuuuyty";

bool HasCp932Form(char32_t c) {
    std::string utf8;
    if (c > 0xFFFF) return false;
    AppendUtf8(utf8, c);
    return EncodeCp932(utf8).has_value();
}

std::string AsUtf8(char32_t c) {
    std::string out;
    if (c <= 0xFFFF) {
        AppendUtf8(out, c);
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

std::u32string Trimmed(std::u32string s) {
    while (!s.empty() && IsSpace(s.back()))
        s.pop_back();
    size_t first = 0;
    while (first < s.size() && IsSpace(s[first]))
        ++first;
    return s.substr(first);
}

std::string Utf8Of(const std::u32string& s) {
    std::string out;
    for (const char32_t c : s)
        out += AsUtf8(c);
    return out;
}

// Where a part in parentheses at the end of `s` starts, or npos.
size_t TrailingParenthesis(const std::u32string& s) {
    if (s.empty() || (s.back() != U')' && s.back() != U'）')) return std::u32string::npos;
    const size_t open = s.find_last_of(U"(（");
    return open == std::u32string::npos || open == 0 ? std::u32string::npos : open;
}

bool NamesAPlatform(const std::u32string& inside, std::string_view platformCode) {
    static const std::u32string kWords[] = {U"のりば", U"乗り場", U"乗場", U"のり場", U"番線", U"ホーム", U"番"};
    for (const auto& word : kWords)
        if (inside.find(word) != std::u32string::npos) return true;
    if (!platformCode.empty() && Utf8Of(inside) == platformCode) return true;
    return !inside.empty() && std::all_of(inside.begin(), inside.end(), [](char32_t c) {
        return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
    });
}

}  // namespace

std::string NearestCp932Form(char32_t c) {
    if (HasCp932Form(c)) return AsUtf8(c);
    if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x200B || c == 0x200C || c == 0x200D ||
        c == 0xFEFF || (c >= 0x0300 && c <= 0x036F))
        return "";
    for (const auto& [from, to] : kNearest)
        if (from == c) return to;
    if (c >= 0xC0 && c <= 0xFF && kLatin1Letters[c - 0xC0] != '\0') return std::string(1, kLatin1Letters[c - 0xC0]);
    // Circled numbers 21 to 50 as the number in parentheses (appended, not "(" + ..., which GCC 12
    // warns about at -O3 with -Wrestrict).
    const auto parenthesised = [](unsigned number) {
        return std::string("(").append(std::to_string(number)).append(")");
    };
    if (c >= 0x3251 && c <= 0x325F) return parenthesised(c - 0x3251 + 21);
    if (c >= 0x32B1 && c <= 0x32BF) return parenthesised(c - 0x32B1 + 36);
    return "〓";
}

BoardName MakeBoardName(std::string_view name, std::string_view platformCode) {
    BoardName board;
    // Line ends and other control characters would break the lines of the broadcast data.
    std::u32string text = DecodeUtf8(name);
    for (char32_t& c : text)
        if (c < 0x20 || c == 0x7F) c = U' ';
    text = Trimmed(text);
    if (const size_t open = TrailingParenthesis(text); open != std::u32string::npos) {
        const std::u32string inside = text.substr(open + 1, text.size() - open - 2);
        if (NamesAPlatform(Trimmed(inside), platformCode)) {
            board.PlatformDropped = Utf8Of(text.substr(open));
            text = Trimmed(text.substr(0, open));
        }
    }
    for (const char32_t c : text) {
        // A quote cannot stand in the broadcast data's quoted text; its full-width form can.
        std::string form = c == U'"' ? "＂" : NearestCp932Form(c);
        if (form != AsUtf8(c))
            board.Mapped.push_back((c == 0xFFFD ? std::string("a byte that is not UTF-8") : AsUtf8(c)) + " → " +
                                   (form.empty() ? "(dropped)" : form));
        board.Name += form;
    }
    return board;
}

std::string DictionaryReading(std::string_view reading) {
    std::u32string text;
    for (const char32_t c : DecodeUtf8(AsKatakana(reading)))
        if (!IsSpace(c) && c != U'・') text += c;
    if (const size_t open = TrailingParenthesis(text); open != std::u32string::npos) text.resize(open);
    if (text.empty()) return {};
    for (const char32_t c : text)
        if ((c < U'ァ' || c > U'ヶ') && c != U'ー') return {};
    return Utf8Of(text);
}

}  // namespace tenlio::gtfs
