// Readings for the voice: MeCab with the IPA dictionary turns Japanese text into katakana, taking
// each word's pronunciation (so the particle は reads ワ and kanji are read) or, for a word the
// dictionary does not know, the word as written.
#pragma once

#include <mutex>
#include <string>

struct mecab_t;

namespace tenlio {

class ReadingConverter {
public:
    ReadingConverter();
    ~ReadingConverter();
    ReadingConverter(const ReadingConverter&) = delete;
    ReadingConverter& operator=(const ReadingConverter&) = delete;

    // False when MeCab or its dictionary could not be loaded; Reading then returns the text as is.
    bool Available() const { return tagger_ != nullptr; }
    std::string Reading(const std::string& utf8);

private:
    mecab_t* tagger_ = nullptr;
    std::mutex mutex_;
};

}  // namespace tenlio
