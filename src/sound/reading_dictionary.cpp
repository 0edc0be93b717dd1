// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/reading_dictionary.h"

#include <optional>

#include "sound/csv_fields.h"
#include "support/cp932.h"
#include "support/file_io.h"
#include "support/file_names.h"
#include "support/utf8.h"

namespace tenlio {
namespace {

// Parses a list of corrections into entries and writes single entries back as lines.
// ParseReadingDictionary settles the encoding once for all the bytes, then hands ParseEntry one
// line at a time and gathers either an entry or a numbered problem. LoadReadingDictionary puts
// file access and the path in front of that. ReadingEntryLine goes the other way, so its quoting
// and checks must change together with ParseEntry.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string> DecodeUtf8Strictly(std::string_view text) {
    if (!IsUtf8(text)) return std::nullopt;
    return std::string(text);
}

// The reading as katakana; nullopt when it holds anything but kana and the long-vowel mark.
std::optional<std::string> KatakanaReading(std::string_view reading) {
    std::string katakana = AsKatakana(reading);
    // Hiragana has been converted by now, so one range covers both scripts. A space, a ・ or a
    // half-width katakana lies outside it, and one such character rejects the whole reading.
    for (const char32_t c : DecodeUtf8(katakana))
        if ((c < U'ァ' || c > U'ヺ') && c != U'ー') return std::nullopt;
    return katakana;
}

// Blanks outside the quotes go, those inside stay. A single " is not a pair and is kept. The
// result is a view into the caller's text, which must outlive it.
std::string_view Unquoted(std::string_view field) {
    field = TrimBlanks(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    return field;
}

// The entry of one line, or the problem with it.
std::optional<ReadingEntry> ParseEntry(std::string_view line, bool utf8, std::string& problem) {
    const auto decoded = utf8 ? DecodeUtf8Strictly(line) : DecodeCp932(line);
    if (!decoded) {
        problem = utf8 ? "not valid UTF-8" : "not valid code page 932";
        return std::nullopt;
    }
    std::string_view rest;
    const auto written = TakeQuotableField(*decoded, rest);
    if (!written) {
        problem = "expected the written form, a comma and the reading";
        return std::nullopt;
    }
    const std::string_view reading = Unquoted(rest);
    // Searched after the quotes are off, so a comma inside a quoted reading is refused as well.
    if (reading.find(',') != std::string_view::npos) {
        problem = "more than two fields";
        return std::nullopt;
    }
    // The kana check below tests character by character and would let an empty reading pass.
    if (written->empty() || reading.empty()) {
        problem = written->empty() ? "the written form is empty" : "the reading is empty";
        return std::nullopt;
    }
    auto katakana = KatakanaReading(reading);
    if (!katakana) {
        problem = "the reading is not kana: " + std::string(reading);
        return std::nullopt;
    }
    return ReadingEntry{std::string(*written), std::move(*katakana)};
}

}  // namespace

std::string AsKatakana(std::string_view utf8) {
    std::string out;
    // The two kana blocks run in the same order 0x60 apart: か (U+304B) becomes カ (U+30AB).
    for (const char32_t c : DecodeUtf8(utf8))
        AppendUtf8(out, c >= U'ぁ' && c <= U'ゖ' ? c + (U'ァ' - U'ぁ') : c);
    return out;
}

ReadingDictionary ParseReadingDictionary(std::string_view bytes) {
    ReadingDictionary dictionary;
    // The mark is cut off once it has decided the encoding, or it would become part of the first
    // line.
    const bool utf8 = bytes.starts_with(kByteOrderMark);
    if (utf8) bytes.remove_prefix(kByteOrderMark.size());
    // Said once, not as a garbled message for every line.
    if (!utf8 && LooksLikeUtf8(bytes)) {
        dictionary.Problems.push_back(
            " looks like UTF-8 without a byte order mark; save it as code page 932 (Shift_JIS) or as UTF-8 with a "
            "byte order mark");
        return dictionary;
    }
    // The count also advances on skipped lines, so a problem's number is the line's place in the
    // file.
    for (int number = 1; !bytes.empty(); ++number) {
        const std::string_view line = TakeLine(bytes);
        // Blanks before the # do not matter: an indented comment is skipped too.
        if (TrimBlanks(line).empty() || TrimBlanks(line).front() == '#') continue;
        std::string problem;
        if (auto entry = ParseEntry(line, utf8, problem))
            dictionary.Entries.push_back(std::move(*entry));
        else
            dictionary.Problems.push_back(std::to_string(number) + ": " + problem);
    }
    return dictionary;
}

std::optional<std::string> ReadingEntryLine(const ReadingEntry& entry, bool utf8, std::string* problem) {
    const auto fail = [problem](const char* why) -> std::optional<std::string> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    const std::string_view written = entry.Written;
    if (TrimBlanks(written).empty()) return fail("the written form is empty");
    if (written.find_first_of("\r\n") != std::string_view::npos) return fail("the written form holds a line break");
    // An unquoted leading # would turn the entry into a comment when read back, so #1 is written
    // as "#1". The blank check above guarantees that front() has a character to look at.
    const bool quoted = written.find(',') != std::string_view::npos || TrimBlanks(written).size() != written.size() ||
                        written.front() == '"' || written.front() == '#';
    // No escape is written for a quote within quotes, so only forms that need no quoting may hold
    // one, such as a"b.
    if (quoted && written.find('"') != std::string_view::npos)
        return fail("a written form with a comma cannot hold a double quote");
    if (entry.Reading.empty()) return fail("the reading is empty");
    if (!KatakanaReading(entry.Reading)) return fail("the reading is not kana");
    std::string line = quoted ? '"' + entry.Written + '"' : entry.Written;
    line += ',' + AsKatakana(entry.Reading);
    if (utf8) return line;
    auto encoded = EncodeCp932(line);
    if (!encoded) return fail("a character has no code page 932 form");
    return encoded;
}

std::vector<ReadingEntry> LoadReadingDictionary(const std::string& path, std::ostream& problems) {
    if (!FileExists(path)) return {};
    const auto bytes = ReadWholeFile(path, kMaxReadingDictionaryBytes);
    if (!bytes) {
        problems << path << ": cannot be read\n";
        return {};
    }
    ReadingDictionary dictionary = ParseReadingDictionary(*bytes);
    // A problem "3: the reading is empty" in yomi.csv prints as "yomi.csv:3: the reading is
    // empty".
    for (const std::string& problem : dictionary.Problems)
        problems << path << ":" << problem << "\n";
    // A member of a local is not moved on return by itself; without the move the entries would be
    // copied.
    return std::move(dictionary.Entries);
}

std::string ReadingDictionaryBeside(const std::string& broadcastPath) {
    const auto slash = broadcastPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : broadcastPath.substr(0, slash + 1);
    return ResolveFileName(folder, kReadingDictionaryName);
}

}  // namespace tenlio
