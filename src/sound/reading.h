// Readings for the voice: MeCab with the IPA dictionary and the program's own corrections (a user
// dictionary compiled at build time) turns Japanese text into katakana, taking each word's
// pronunciation (so the particle は reads ワ and kanji are read). Numbers are read with their
// counters, Latin letters by their Japanese names, and the entries of a route's reading dictionary
// win over all of it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "sound/reading_dictionary.h"

struct mecab_t;
struct mecab_lattice_t;

namespace tenlio {

struct MecabCalls;

// One phrase said in one breath, as the voice says it.
struct SpokenPhrase {
    std::string Kana;   // katakana, long vowels written ー
    int Accent = 0;     // the pitch falls after this mora (1 for the first); 0: a flat phrase, no fall
    std::string Pause;  // 、 。 or ？ where the voice pauses after it; empty for a phrase break alone
    bool operator==(const SpokenPhrase&) const = default;
};

struct SpokenReading {
    std::vector<SpokenPhrase> Phrases;
    // Words of the text the voice cannot say: kanji no dictionary reads, left as written, and
    // signs it leaves out (①, ℃).
    std::vector<std::string> Unread;
    // The reading as one line: the phrases with a space between them, or their pause marks.
    std::string Text() const;
};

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

    // Katakana, a space between the phrases said in one breath and 、 。 ？ where the voice pauses:
    // "ツギワ、シヤクショマエデス。".
    std::string Reading(const std::string& utf8);
    // The same, phrase by phrase with their accents, and what could not be read.
    SpokenReading Read(const std::string& utf8);

    // Entries that win over every other reading; where several match, the longest.
    void SetDictionary(std::vector<ReadingEntry> entries);

private:
    const MecabCalls* mecab_;
    mecab_t* tagger_ = nullptr;
    mecab_lattice_t* lattice_ = nullptr;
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

}  // namespace tenlio
