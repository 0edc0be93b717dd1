// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Readings for the voice: MeCab with the IPA dictionary and the program's own corrections (a user
// dictionary compiled at build time) turns Japanese text into katakana, taking each word's
// pronunciation (so the particle は reads ワ and kanji are read). Numbers are read with their
// counters, Latin letters by their Japanese names, and the entries of a route's reading dictionary
// win over all of it.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sound/dictionary_mappings.h"
#include "sound/reading_dictionary.h"

struct mecab_t;
struct mecab_lattice_t;

namespace tenlio {

struct MecabCalls;

// One phrase said in one breath, as the voice says it.
struct SpokenPhrase {
    std::string Kana;   // katakana, long vowels written ー
    int Accent = 0;     // the pitch falls after this mora (1 for the first); 0: a flat phrase, no fall
    std::string Pause;  // 、 。 or ？ where the voice pauses after it, ・ for a short pause (大人・210円);
                        // empty for a phrase break alone
    bool operator==(const SpokenPhrase&) const = default;
};

struct SpokenReading {
    std::vector<SpokenPhrase> Phrases;
    // Words of the text the voice cannot say: kanji no dictionary reads, left as written, and
    // signs it leaves out (①, ℃).
    std::vector<std::string> Unread;
    // The reading as one line: the phrases with a space between them, or their pause marks.
    std::string Text() const;
    // The same with ' after the mora each accented phrase falls after: "ツギ'ワ、シヤクショマ'エデス。".
    std::string AccentedText() const;
};

// The phrases of a reading written as AccentedText() or Text() writes it (a reading without
// accent marks gives flat phrases).
SpokenReading ParseAccentedReading(std::string_view reading);

// Katakana one mora each: a small ャ ュ ョ ァ ィ ゥ ェ ォ ヮ stays with the kana before it. Any other
// character is one of its own.
std::vector<std::string> SplitMorae(std::string_view kana);

class ReadingConverter {
public:
    ReadingConverter();
    ~ReadingConverter();
    ReadingConverter(const ReadingConverter&) = delete;
    ReadingConverter& operator=(const ReadingConverter&) = delete;

    // False when MeCab (the library or its dictionary) could not be loaded; Reading then returns
    // the text as is.
    bool Available() const { return tagger_ != nullptr; }
    // False when the corrections were not found beside the program; the system dictionary alone reads.
    bool HasCorrections() const { return corrections_; }

    // Katakana, a space between the phrases said in one breath, 、 。 ？ where the voice pauses and
    // ・ where it pauses shortly: "ツギワ、シヤクショマエデス。", "オトナ・ニヒャクジューエン".
    std::string Reading(const std::string& utf8);
    // The same, phrase by phrase with their accents, and what could not be read.
    SpokenReading Read(const std::string& utf8);

    // Entries that win over every other reading; where several match, the longest.
    void SetDictionary(std::vector<ReadingEntry> entries);

    // False when the accent dictionary was not found beside the program; every phrase is then flat.
    bool HasAccents() const { return accentTagger_ != nullptr; }

    // Whether the dictionaries' mapped pages are let go after each parse, so that the two are
    // never resident together and neither stays between readings, and the words' features are
    // read from the files without mapping them: far less resident memory, for the page faults of
    // mapping the rest again at every reading (1.5 to 2 ms for forty characters against 0.1 ms).
    // Off unless set: a program that reads many texts at once keeps them.
    void SetLetGoOfDictionaryPages(bool letGo) {
        std::lock_guard lock(mutex_);
        letGo_ = letGo;
    }
    // The dictionaries' mappings (DictionaryMappings): how many were found as the taggers were
    // made, and how many of their pages are resident now.
    size_t DictionaryMappingCount() const { return taggerFiles_.Count() + accentFiles_.Count(); }
    size_t ResidentDictionaryPages() const { return taggerFiles_.ResidentPages() + accentFiles_.ResidentPages(); }

private:
    // A word read by the route's dictionary or as a Latin word: its place in the text, its reading
    // and its accent.
    struct WordOfOurs {
        size_t Begin, End;
        std::string Kana;
        int Accent;
    };
    // A word's features, as MeCab gives them.
    std::string FeatureText(const DictionaryMappings& files, const char* feature) const;
    void SetAccents(SpokenReading& spoken, const std::string& text,
                    const std::vector<std::pair<size_t, size_t>>& phraseSpans, const std::vector<WordOfOurs>& ours);

    const MecabCalls* mecab_;
    mecab_t* tagger_ = nullptr;
    mecab_lattice_t* lattice_ = nullptr;
    mecab_t* accentTagger_ = nullptr;  // MeCab with the accent dictionary
    mecab_lattice_t* accentLattice_ = nullptr;
    DictionaryMappings taggerFiles_, accentFiles_;
    bool letGo_ = false;
    bool corrections_ = false;
    std::vector<ReadingEntry> dictionary_;
    std::mutex mutex_;
};

// The text as the reading sees it: full-width Latin letters, digits and signs made half-width,
// half-width katakana full-width, the ideographic space a space, and the commas that group digits
// ("1,000") dropped.
std::string NormalisedForReading(std::string_view utf8);

// The compiled corrections: share/tenlio/reading-corrections.dic beside the program's bin folder.
std::string CorrectionsDictionaryPath();

// The accent dictionary, a MeCab dictionary whose words carry their accent, their morae and how
// they join into accent phrases: the folder share/tenlio/accent-dictionary beside the program's
// bin folder, its dicrc with links to the dictionary of open-jtalk-mecab-naist-jdic.
std::string AccentDictionaryPath();

}  // namespace tenlio
