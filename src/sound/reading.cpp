#include "sound/reading.h"

#include <mecab.h>

#include <array>
#include <string_view>

#include "support/file_names.h"

namespace tenlio {
namespace {

// The dictionary in UTF-8; the system default may be the EUC-JP build.
constexpr std::array<const char*, 2> kDictionaries{
    "/var/lib/mecab/dic/ipadic-utf8",
    "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8",
};

// Words of bus announcements that the dictionary reads otherwise (お降り as オフリ, 方 as ホー),
// given their reading before the analysis.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kReadingFixes{{
    {"お降り", "オオリ"},
    {"の方", "ノカタ"},
    {"な方", "ナカタ"},
    {"停まり", "トマリ"},
}};

std::string WithFixedReadings(std::string text) {
    for (const auto& [written, read] : kReadingFixes)
        for (auto at = text.find(written); at != std::string::npos; at = text.find(written, at + read.size()))
            text.replace(at, written.size(), read);
    return text;
}

// The pronunciation, the ninth comma-separated feature; empty when the word has none.
std::string_view Pronunciation(std::string_view feature) {
    for (int field = 0; field < 8; ++field) {
        const auto comma = feature.find(',');
        if (comma == std::string_view::npos) return {};
        feature.remove_prefix(comma + 1);
    }
    feature = feature.substr(0, feature.find(','));
    return feature == "*" ? std::string_view{} : feature;
}

}  // namespace

ReadingConverter::ReadingConverter() {
    for (const char* dictionary : kDictionaries) {
        if (!FileExists(std::string(dictionary) + "/sys.dic")) continue;
        const std::string args = std::string("-d ") + dictionary;
        tagger_ = mecab_new2(args.c_str());
        if (tagger_) return;
    }
    tagger_ = mecab_new2("");
}

ReadingConverter::~ReadingConverter() {
    if (tagger_) mecab_destroy(tagger_);
}

std::string ReadingConverter::Reading(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    if (!tagger_) return utf8;
    const std::string text = WithFixedReadings(utf8);
    const mecab_node_t* node = mecab_sparse_tonode(tagger_, text.c_str());
    if (!node) return text;
    std::string reading;
    for (; node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        const std::string_view surface(node->surface, node->length);
        const std::string_view pronunciation = Pronunciation(node->feature ? node->feature : "");
        // Spaces between words are kept so that latin words and numbers stay apart.
        if (node->rlength > node->length) reading += ' ';
        reading += pronunciation.empty() ? surface : pronunciation;
    }
    return reading;
}

}  // namespace tenlio
