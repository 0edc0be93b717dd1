// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/spoken_forms.h"

#include <array>
#include <vector>

#include "support/utf8.h"

namespace tenlio {
namespace {

constexpr uint64_t kLargest = 999'999'999'999;
constexpr std::array<std::string_view, 10> kDigits{"ゼロ", "イチ", "ニ",   "サン", "ヨン",
                                                   "ゴ",   "ロク", "ナナ", "ハチ", "キュー"};

// One word of a number's reading and the place or digit it says: 1 to 9 for a digit of the ones,
// 10, 100, 1000, 10000, 100000000 for a unit. A counter changes the last word.
struct NumberWord {
    std::string Kana;
    uint64_t Value;
};

// イチ イッ, ロク ロッ, ハチ ハッ, ヒャク ヒャッ, ジュー ジュッ: the last kana becomes ッ.
void Shorten(std::string& kana) {
    const std::string_view small = "ッ";
    kana.replace(kana.size() - small.size(), small.size(), small);
}

// A place of a four-digit group and the sound changes the digit before it brings: サンゼン,
// ハッセン; サンビャク, ロッピャク, ハッピャク.
struct Place {
    uint64_t Value;
    std::string_view Unit, AfterThree, AfterShort;
    bool SixShortens, EightShortens;
};
constexpr std::array<Place, 3> kPlaces{{
    {1000, "セン", "ゼン", "セン", false, true},
    {100, "ヒャク", "ビャク", "ピャク", true, true},
    {10, "ジュー", "ジュー", "ジュー", false, false},
}};

// 0 to 9999.
void AppendGroup(std::vector<NumberWord>& words, uint64_t n) {
    for (const Place& place : kPlaces) {
        const uint64_t d = n / place.Value % 10;
        if (d == 0) continue;
        const bool shortens = (d == 6 && place.SixShortens) || (d == 8 && place.EightShortens);
        if (d != 1) {
            words.push_back({std::string(kDigits[d]), d});
            if (shortens) Shorten(words.back().Kana);
        }
        words.push_back({std::string(d == 3     ? place.AfterThree
                                     : shortens ? place.AfterShort
                                                : place.Unit),
                         place.Value});
    }
    if (const uint64_t o = n % 10) words.push_back({std::string(kDigits[o]), o});
}

std::vector<NumberWord> NumberWords(uint64_t value) {
    std::vector<NumberWord> words;
    if (value == 0) return {{std::string(kDigits[0]), 0}};
    const auto big = [&](uint64_t group, const char* unit, uint64_t place) {
        if (group == 0) return;
        // A thousand of a big unit is said イッセン: イッセンマン.
        if (group / 1000 == 1) words.push_back({"イッ", 1});
        AppendGroup(words, group);
        words.push_back({unit, place});
    };
    big(value / 100'000'000, "オク", 100'000'000);
    big(value / 10'000 % 10'000, "マン", 10'000);
    AppendGroup(words, value % 10'000);
    return words;
}

// Which final words a counter shortens (イチ イッ, ロク ロッ, ハチ ハッ, ジュー ジュッ, ヒャク ヒャッ).
enum Short : unsigned { k1 = 1, k6 = 2, k8 = 4, k10 = 8, k100 = 16 };

struct Counter {
    std::string_view Written;
    std::string_view Reading;
    unsigned Shortens = 0;
    std::string_view AfterShort = {};                   // the counter after a shortened number; empty: Reading
    std::string_view AfterN = {};                       // after a number ending in ン (サン, ヨン, セン, マン)
    std::string_view Four = {}, Seven = {}, Nine = {};  // the digit before this counter
    std::string_view AfterThree = {};                   // after a number ending in 3 (サンガイ, サンボン)
};

constexpr unsigned kMost = k1 | k6 | k8 | k10 | k100;

const std::array kCounters{
    Counter{"丁目", "チョーメ", k1 | k8 | k10},
    Counter{"番線", "バンセン"},
    Counter{"番目", "バンメ"},
    Counter{"番地", "バンチ"},
    Counter{"番", "バン"},
    Counter{"号車", "ゴーシャ"},
    Counter{"号線", "ゴーセン"},
    Counter{"号", "ゴー"},
    Counter{"系統", "ケートー", kMost},
    Counter{"時間", "ジカン", 0, {}, {}, "ヨ", "シチ", "ク"},
    Counter{"時", "ジ", 0, {}, {}, "ヨ", "シチ", "ク"},
    Counter{"分", "フン", kMost, "プン", "プン"},
    Counter{"秒", "ビョー"},
    Counter{"円", "エン", 0, {}, {}, "ヨ"},
    Counter{"人", "ニン", 0, {}, {}, "ヨ"},
    Counter{"回", "カイ", kMost},
    Counter{"階", "カイ", kMost, {}, {}, {}, {}, {}, "ガイ"},
    Counter{"本", "ホン", kMost, "ポン", {}, {}, {}, {}, "ボン"},
    Counter{"個", "コ", kMost},
    Counter{"歳", "サイ", k1 | k8 | k10},
    Counter{"月", "ガツ", 0, {}, {}, "シ", "シチ", "ク"},
    Counter{"年", "ネン", 0, {}, {}, "ヨ"},
    Counter{"日", "ニチ", 0, {}, {}, {}, "シチ", "ク"},
    Counter{"便", "ビン"},
    Counter{"条", "ジョー", 0, {}, {}, "ヨ", "シチ", "ク"},
    Counter{"つ", "ツ"},
    Counter{"両", "リョー"},
    Counter{"台", "ダイ"},
    Counter{"枚", "マイ"},
    Counter{"km", "キロメートル"},
    Counter{"m", "メートル"},
    Counter{"%", "パーセント", k10},
    Counter{"℃", "ド"},
    Counter{"度", "ド"},
    Counter{"点", "テン", k1 | k8 | k10},
    Counter{"ヶ月", "カゲツ", kMost},
    Counter{"ヶ所", "カショ", kMost},
};

// Counters said as another one is: the small ヶ in its other spellings, and counters made of
// a counter and an ending (2日間 フツカカン, 3つ目 ミッツメ).
struct Spelling {
    std::string_view Written, Counter, Ending;
};
constexpr std::array<Spelling, 14> kSpellings{{
    {"ケ月", "ヶ月", ""},
    {"カ月", "ヶ月", ""},
    {"か月", "ヶ月", ""},
    {"ヵ月", "ヶ月", ""},
    {"箇月", "ヶ月", ""},
    {"ケ所", "ヶ所", ""},
    {"カ所", "ヶ所", ""},
    {"か所", "ヶ所", ""},
    {"ヵ所", "ヶ所", ""},
    {"箇所", "ヶ所", ""},
    {"日間", "日", "カン"},
    {"つ目", "つ", "メ"},
    {"ヶ月間", "ヶ月", "カン"},
    {"か月間", "ヶ月", "カン"},
}};

// Whole readings that no rule makes: the native numbers of days and things.
struct WholeReading {
    std::string_view Counter;
    uint64_t Value;
    std::string_view Reading;
};
constexpr std::array<WholeReading, 26> kWholeReadings{{
    {"人", 1, "ヒトリ"},  {"人", 2, "フタリ"},          {"日", 2, "フツカ"},   {"日", 3, "ミッカ"},
    {"日", 4, "ヨッカ"},  {"日", 5, "イツカ"},          {"日", 6, "ムイカ"},   {"日", 7, "ナノカ"},
    {"日", 8, "ヨーカ"},  {"日", 9, "ココノカ"},        {"日", 10, "トーカ"},  {"日", 14, "ジューヨッカ"},
    {"日", 20, "ハツカ"}, {"日", 24, "ニジューヨッカ"}, {"つ", 1, "ヒトツ"},   {"つ", 2, "フタツ"},
    {"つ", 3, "ミッツ"},  {"つ", 4, "ヨッツ"},          {"つ", 5, "イツツ"},   {"つ", 6, "ムッツ"},
    {"つ", 7, "ナナツ"},  {"つ", 8, "ヤッツ"},          {"つ", 9, "ココノツ"}, {"つ", 10, "トー"},
    {"時", 0, "レイジ"},  {"時間", 0, "レイジカン"},
}};

const Counter* FindCounter(std::string_view written) {
    for (const Counter& c : kCounters)
        if (c.Written == written) return &c;
    return nullptr;
}

bool Shortened(const Counter& counter, uint64_t place) {
    switch (place) {
        case 1: return counter.Shortens & k1;
        case 6: return counter.Shortens & k6;
        case 8: return counter.Shortens & k8;
        case 10: return counter.Shortens & k10;
        case 100: return counter.Shortens & k100;
        default: return false;
    }
}

std::optional<unsigned> KanjiDigit(char32_t c) {
    constexpr std::u32string_view kKanji = U"〇一二三四五六七八九";
    if (c >= U'0' && c <= U'9') return static_cast<unsigned>(c - U'0');
    const auto at = kKanji.find(c);
    if (at == std::u32string_view::npos) return std::nullopt;
    return static_cast<unsigned>(at);
}

std::optional<uint64_t> KanjiUnit(char32_t c) {
    switch (c) {
        case U'十': return 10;
        case U'百': return 100;
        case U'千': return 1000;
        case U'万': return 10'000;
        case U'億': return 100'000'000;
        default: return std::nullopt;
    }
}

constexpr std::array<std::string_view, 26> kLetters{
    "エー",   "ビー",   "シー", "ディー", "イー",       "エフ",     "ジー", "エイチ", "アイ",
    "ジェイ", "ケー",   "エル", "エム",   "エヌ",       "オー",     "ピー", "キュー", "アール",
    "エス",   "ティー", "ユー", "ブイ",   "ダブリュー", "エックス", "ワイ", "ゼット",
};

// Words in Latin letters that riders know as words, not as letters: the IC cards and Wi-Fi.
struct LatinWord {
    std::string_view Written, Reading;
};
constexpr std::array<LatinWord, 18> kLatinWords{{
    {"Wi-Fi", "ワイファイ"},
    {"WiFi", "ワイファイ"},
    {"Suica", "スイカ"},
    {"PASMO", "パスモ"},
    {"ICOCA", "イコカ"},
    {"manaca", "マナカ"},
    {"nimoca", "ニモカ"},
    {"SUGOCA", "スゴカ"},
    {"Kitaca", "キタカ"},
    {"PiTaPa", "ピタパ"},
    {"TOICA", "トイカ"},
    {"PASPY", "パスピー"},
    {"SAPICA", "サピカ"},
    {"OKICA", "オキカ"},
    {"icsca", "イクスカ"},
    {"nanaco", "ナナコ"},
    {"WAON", "ワオン"},
    {"Edy", "エディ"},
}};

bool SameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

std::optional<std::string_view> LatinWordReading(std::string_view word) {
    for (const LatinWord& w : kLatinWords)
        if (SameLetters(w.Written, word)) return w.Reading;
    return std::nullopt;
}

std::optional<uint64_t> NumberValue(std::string_view utf8) {
    // Digits written one after another are a place-value number ("二〇二六"); 十 百 千 multiply
    // what stands before them (or 1) within a section; 万 and 億 close a section.
    uint64_t total = 0, section = 0, pending = 0;
    bool pendingDigits = false;  // digits stand since the last unit
    if (utf8.empty()) return std::nullopt;
    for (const char32_t c : DecodeUtf8(utf8)) {
        if (const auto digit = KanjiDigit(c)) {
            pending = pending * 10 + *digit;
            pendingDigits = true;
            if (pending > kLargest) return std::nullopt;
        } else if (const auto unit = KanjiUnit(c); unit && *unit < 10'000) {
            section += (pendingDigits ? pending : 1) * *unit;
            pending = 0, pendingDigits = false;
        } else if (unit) {
            const uint64_t multiplier = section + pending;
            total += (multiplier == 0 ? 1 : multiplier) * *unit;
            section = 0, pending = 0, pendingDigits = false;
        } else {
            return std::nullopt;
        }
    }
    total += section + pending;
    if (total > kLargest) return std::nullopt;
    return total;
}

std::string NumberReading(uint64_t value) {
    std::string reading;
    for (const NumberWord& word : NumberWords(value))
        reading += word.Kana;
    return reading;
}

std::string DigitsReading(std::string_view digits) {
    std::string reading;
    for (const char c : digits)
        if (c >= '0' && c <= '9') reading += kDigits[static_cast<size_t>(c - '0')];
    return reading;
}

std::optional<std::string> CountedReading(uint64_t value, std::string_view counter) {
    for (const Spelling& spelling : kSpellings)
        if (spelling.Written == counter) {
            auto reading = CountedReading(value, spelling.Counter);
            if (reading) *reading += spelling.Ending;
            return reading;
        }
    const Counter* found = FindCounter(counter);
    if (!found) return std::nullopt;
    const Counter& c = *found;
    for (const WholeReading& whole : kWholeReadings)
        if (whole.Counter == counter && whole.Value == value) return std::string(whole.Reading);

    std::vector<NumberWord> words = NumberWords(value);
    NumberWord& last = words.back();
    std::string_view after = c.Reading;
    if (last.Value == 4 && !c.Four.empty()) last.Kana = c.Four;
    if (last.Value == 7 && !c.Seven.empty()) last.Kana = c.Seven;
    if (last.Value == 9 && !c.Nine.empty()) last.Kana = c.Nine;
    if (Shortened(c, last.Value)) {
        Shorten(last.Kana);
        if (!c.AfterShort.empty()) after = c.AfterShort;
    } else if (last.Value == 3 && !c.AfterThree.empty()) {
        after = c.AfterThree;
    } else if (last.Kana.ends_with("ン") && !c.AfterN.empty()) {
        after = c.AfterN;
    }
    std::string reading;
    for (const NumberWord& word : words)
        reading += word.Kana;
    return reading + std::string(after);
}

std::optional<std::string> DecimalReading(uint64_t whole, std::string_view fraction, std::string_view counter) {
    const Counter* after = counter.empty() ? nullptr : FindCounter(counter);
    if (!counter.empty() && !after) return std::nullopt;
    return *CountedReading(whole, "点") + DigitsReading(fraction) + std::string(after ? after->Reading : "");
}

std::string LetterReading(std::string_view letters) {
    std::string reading;
    for (const char c : letters) {
        if (c >= 'A' && c <= 'Z') reading += kLetters[static_cast<size_t>(c - 'A')];
        if (c >= 'a' && c <= 'z') reading += kLetters[static_cast<size_t>(c - 'a')];
    }
    return reading;
}

}  // namespace tenlio
