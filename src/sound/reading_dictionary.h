// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route makers' reading dictionary, yomi.csv beside the broadcast data: one entry a line,
// the written form and its reading in kana, separated by a comma. Code page 932 like the broadcast
// data, or UTF-8 when the file starts with a byte order mark. Empty lines and lines starting with
// "#" are skipped; a bad line is reported and skipped, never fatal.
#pragma once

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tenlio {

inline constexpr const char* kReadingDictionaryName = "yomi.csv";

struct ReadingEntry {
    std::string Written;  // UTF-8
    std::string Reading;  // katakana (hiragana in the file is turned into katakana)
    bool operator==(const ReadingEntry&) const = default;
};

struct ReadingDictionary {
    std::vector<ReadingEntry> Entries;
    // "3: ..." for each line skipped, numbered from 1; " ..." for a file not read at all.
    std::vector<std::string> Problems;
};

ReadingDictionary ParseReadingDictionary(std::string_view bytes);

// The line of an entry, without its line end, in code page 932 (or UTF-8 for a file that starts
// with a byte order mark), so that the dictionary reads it back; nullopt with the reason in
// `problem` when it cannot be written so.
std::optional<std::string> ReadingEntryLine(const ReadingEntry& entry, bool utf8, std::string* problem = nullptr);

// Hiragana turned into katakana, everything else as it is.
std::string AsKatakana(std::string_view utf8);

// The dictionary of the file at `path`, its problems written as "path:line: problem"; no entries
// when there is no such file.
// No reading dictionary is read past this: some hundred thousand corrections.
constexpr size_t kMaxReadingDictionaryBytes = size_t{16} << 20;

std::vector<ReadingEntry> LoadReadingDictionary(const std::string& path, std::ostream& problems = std::cerr);

// The dictionary beside a broadcast data file, in the same folder ("" for the current one).
std::string ReadingDictionaryBeside(const std::string& broadcastPath);

}  // namespace tenlio
