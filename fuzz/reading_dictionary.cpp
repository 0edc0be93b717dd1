// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route makers' reading dictionary (yomi.csv). Every line gives an entry, a problem or nothing
// (blank, a comment), unless one problem refuses the whole file; a problem names its line; an entry
// has a written form and a reading of katakana alone; and the entries written back as a file read
// to the same entries, with no problem.
#include "sound/reading_dictionary.h"
#include "fuzz_support.h"
#include "support/utf8.h"

using namespace tenlio;

namespace {

bool Katakana(std::string_view text) {
    for (const char32_t c : DecodeUtf8(text))
        if ((c < U'ァ' || c > U'ヺ') && c != U'ー') return false;
    return !text.empty();
}

// UTF-8 with its byte order mark. A written form with a double quote was read unquoted (a quoted
// one ends at its first quote), so it goes back unquoted; any other goes back quoted.
std::string WriteBack(const std::vector<ReadingEntry>& entries) {
    std::string file = "\xEF\xBB\xBF";
    for (const ReadingEntry& entry : entries) {
        file += entry.Written.find('"') == std::string::npos ? '"' + entry.Written + '"' : entry.Written;
        file += ',' + entry.Reading + "\r\n";
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const ReadingDictionary dictionary = ParseReadingDictionary(bytes);

    size_t lines = 0;
    for (size_t at = 0; at < size;
         at = bytes.find('\n', at) == std::string_view::npos ? size : bytes.find('\n', at) + 1)
        ++lines;
    fuzz::Check(dictionary.Entries.size() + dictionary.Problems.size() <= lines, "at most one result per line");
    // A file in UTF-8 without its byte order mark is one problem of the whole file, and nothing else.
    if (dictionary.Problems.size() == 1 && dictionary.Problems[0].starts_with(" looks like UTF-8")) {
        fuzz::Check(dictionary.Entries.empty(), "a file refused whole gives no entries");
        return 0;
    }
    long previous = 0;
    for (const std::string& problem : dictionary.Problems) {
        const long line = std::strtol(problem.c_str(), nullptr, 10);
        fuzz::Check(line > previous && static_cast<size_t>(line) <= lines && problem.find(": ") != std::string::npos,
                    "a problem names its line, in file order");
        previous = line;
    }
    for (const ReadingEntry& entry : dictionary.Entries) {
        fuzz::Check(!entry.Written.empty() && entry.Written.find('\n') == std::string::npos,
                    "an entry has a written form on its line");
        fuzz::Check(Katakana(entry.Reading), "a reading is katakana");
    }

    const ReadingDictionary reread = ParseReadingDictionary(WriteBack(dictionary.Entries));
    fuzz::Check(reread.Problems.empty() && reread.Entries == dictionary.Entries,
                "the entries written back read to the same entries");
    return 0;
}
