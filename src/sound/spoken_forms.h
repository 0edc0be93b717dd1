// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How an announcer says what the dictionary cannot: numbers with the counter after them (1丁目
// イッチョーメ, 10分 ジュップン, 210円 ニヒャクジューエン) and Latin letters by their Japanese names
// (JR ジェイアール) or, for the few known as words, as words (Suica スイカ). Readings are katakana
// with long vowels written ー.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tenlio {

// The value of a number written in half-width digits ("2", "210") or in kanji numerals ("一",
// "二十三", "三千五百", "1万"); nullopt for anything else or above 999999999999.
std::optional<uint64_t> NumberValue(std::string_view utf8);

// The cardinal reading: 0 ゼロ, 210 ニヒャクジュー, 3000 サンゼン, 99999
// キューマンキューセンキューヒャクキュージューキュー.
std::string NumberReading(uint64_t value);

// The digits one by one, for numbers with leading zeros ("05" ゼロゴ).
std::string DigitsReading(std::string_view digits);

// The number and a counter after it, with the sound changes the counter brings; nullopt when
// `counter` is not one the table knows.
std::optional<std::string> CountedReading(uint64_t value, std::string_view counter);

// A decimal number, its fraction digit by digit (1.5 イッテンゴ), and a counter after it read plainly
// (1.5km イッテンゴキロメートル); nullopt when `counter` is neither empty nor one the table knows.
std::optional<std::string> DecimalReading(uint64_t whole, std::string_view fraction, std::string_view counter);

// Half-width Latin letters, either case, by their names: "JR" ジェイアール, "brt" ビーアールティー.
// Anything else in `letters` is left out.
std::string LetterReading(std::string_view letters);

// The reading of a word in Latin letters said as a word, not letter by letter (Suica スイカ, PASMO
// パスモ, Wi-Fi ワイファイ), in either case; nullopt for anything else, initialisms such as JR and
// IC among them.
std::optional<std::string_view> LatinWordReading(std::string_view word);

}  // namespace tenlio
