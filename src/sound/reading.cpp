// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/reading.h"

#include <mecab.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "sound/engine_libraries.h"
#include "sound/spoken_forms.h"
#include "support/file_names.h"
#include "support/shared_library.h"
#include "support/utf8.h"

namespace tenlio {

// clang-format off
#define TENLIO_MECAB_FUNCTIONS(F)                                                                                    \
    F(mecab_new) F(mecab_new2) F(mecab_destroy) F(mecab_lattice_new) F(mecab_lattice_destroy) F(mecab_lattice_clear) \
    F(mecab_lattice_set_sentence) F(mecab_lattice_set_feature_constraint) F(mecab_parse_lattice)                     \
    F(mecab_lattice_set_boundary_constraint)                                                                         \
    F(mecab_lattice_get_sentence) F(mecab_lattice_get_bos_node)
// clang-format on
struct MecabCalls {
    TENLIO_MECAB_FUNCTIONS(TENLIO_CALL_MEMBER)
};

namespace {

// Loaded as the first converter is made, on the thread that makes the speech engine.
const MecabCalls* Mecab() {
    static const MecabCalls* const mecab =
        TENLIO_LOAD_FOR_THE_RUN(MecabCalls, TENLIO_MECAB_FUNCTIONS, EngineLibraryNames().Mecab);
    return mecab;
}

// The dictionary in UTF-8; the system default may be the EUC-JP build.
constexpr std::array<const char*, 2> kDictionaries{
    "/var/lib/mecab/dic/ipadic-utf8",
    "/usr/lib/x86_64-linux-gnu/mecab/dic/ipadic-utf8",
};

// Half-width katakana U+FF66 to U+FF9D, in order.
constexpr std::u32string_view kHalfWidthKana =
    U"ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";

// A half-width kana followed by a voiced or semi-voiced mark as one full-width kana.
char32_t WithSoundMark(char32_t kana, char32_t mark) {
    constexpr std::u32string_view kVoiceable = U"カキクケコサシスセソタチツテトハヒフヘホ";
    constexpr std::u32string_view kHalfVoiceable = U"ハヒフヘホ";
    if (mark == U'ﾞ' && kana == U'ウ') return U'ヴ';
    if (mark == U'ﾞ' && kVoiceable.find(kana) != std::u32string_view::npos) return kana + 1;
    if (mark == U'ﾟ' && kHalfVoiceable.find(kana) != std::u32string_view::npos) return kana + 2;
    return 0;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The comma-separated field `index` of a MeCab feature (0 the part of speech, 6 the base form, 8
// the pronunciation); empty when it is missing or "*".
std::string_view Feature(std::string_view feature, int index) {
    for (int field = 0; field < index; ++field) {
        const auto comma = feature.find(',');
        if (comma == std::string_view::npos) return {};
        feature.remove_prefix(comma + 1);
    }
    feature = feature.substr(0, feature.find(','));
    return feature == "*" ? std::string_view{} : feature;
}

size_t Morae(std::string_view kana) {
    constexpr std::u32string_view kSmall = U"ァィゥェォャュョヮ";
    size_t morae = 0;
    for (const char32_t c : DecodeUtf8(kana))
        morae += kSmall.find(c) == std::u32string_view::npos;
    return morae;
}

bool AllOf(std::string_view text, bool (*test)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), test);
}
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiSign(char c) { return c > ' ' && c < 0x7F && !IsAsciiLetter(c) && !IsAsciiDigit(c); }

// How a word joins the phrase before it.
enum class Role {
    Content,   // starts a phrase: verbs, adjectives, adverbs
    Noun,      // starts a phrase unless it continues a short compound
    Prefix,    // starts a phrase and holds the next word in it
    Attached,  // particles, auxiliaries, suffixes
    Link,      // joins the words on either side into one phrase: the ガ of 梅ヶ丘
};

Role RoleOf(std::string_view feature) {
    const std::string_view pos = Feature(feature, 0), sub = Feature(feature, 1);
    if (pos == "助詞" || pos == "助動詞" || sub == "非自立" || sub == "接尾") return Role::Attached;
    if (pos == "接頭詞") return Role::Prefix;
    if (pos == "名詞") return Role::Noun;
    if (pos == "動詞" && Feature(feature, 6) == "する") return Role::Attached;  // 発車します
    return Role::Content;
}

// Builds the reading phrase by phrase. A compound noun stays one phrase while it is short, so that
// 市役所前 is said in one breath and 桜ヶ丘 車庫行き in two. Each phrase keeps the place in the text
// it was read from, for its accent.
class PhraseWriter {
public:
    void Word(std::string_view kana, Role role, size_t begin, size_t end) {
        if (kana.empty()) return;
        const bool joins =
            open_ && !spaced_ &&
            (role == Role::Attached || role == Role::Link || last_ == Role::Prefix || last_ == Role::Link ||
             (role == Role::Noun && last_ == Role::Noun && morae_ < kShortCompound));
        if (!joins) {
            phrases_.push_back({});
            spans_.push_back({begin, end});
            morae_ = 0;
        }
        phrases_.back().Kana += kana;
        spans_.back().second = end;
        morae_ += Morae(kana);
        open_ = true;
        spaced_ = false;
        last_ = role;
    }
    // 、 。 or ？: the voice pauses, and the next word starts afresh. A longer pause before it stays.
    void Pause(std::string_view mark) {
        if (phrases_.empty() || (!phrases_.back().Pause.empty() && mark == "、")) return;
        phrases_.back().Pause = mark;
        open_ = false;
    }
    // A space or a sign in the text: a phrase ends without a pause.
    void Break() { spaced_ = true; }
    // A short pause, between a fare's label and its amount: ・.
    void ShortPause() {
        if (phrases_.empty() || !phrases_.back().Pause.empty()) return;
        phrases_.back().Pause = "・";
        open_ = false;
    }
    std::vector<SpokenPhrase>& Phrases() { return phrases_; }
    // Where in the text each phrase was read from: its first byte and the byte after it.
    const std::vector<std::pair<size_t, size_t>>& Spans() const { return spans_; }

private:
    static constexpr size_t kShortCompound = 5;
    std::vector<SpokenPhrase> phrases_;
    std::vector<std::pair<size_t, size_t>> spans_;
    bool open_ = false;
    bool spaced_ = false;
    Role last_ = Role::Content;
    size_t morae_ = 0;
};

// Katakana and the long vowel mark only: what the voice can say.
bool IsKana(std::string_view text) {
    for (const char32_t c : DecodeUtf8(text))
        if ((c < U'ァ' || c > U'ヺ') && c != U'ー') return false;
    return true;
}

// Signs that only set words apart and are never said: brackets, quotes, dashes, slashes, marks of
// decoration. Any other sign (①, ℃, ￥, →) is a word the voice leaves out.
bool IsSilentSign(std::string_view sign) {
    constexpr std::u32string_view kSilent =
        U"\"'()[]{}<>「」『』（）［］｛｝〈〉《》【】〔〕“”‘’-‐‑–—―~〜～/／\\|｜:;：；…‥*＊※♪☆★○●◎◇◆□■△▲▽▼_＿";
    for (const char32_t c : DecodeUtf8(sign))
        if (kSilent.find(c) == std::u32string_view::npos) return false;
    return true;
}

// The pause a sign stands for; empty for a sign that is only a break.
std::string_view PauseOf(std::string_view sign) {
    if (sign == "、" || sign == "," || sign == "・") return "、";
    if (sign == "。" || sign == "." || sign == "!" || sign == "！") return "。";
    if (sign == "?" || sign == "？") return "？";
    return {};
}

struct Morpheme {
    std::string_view Surface;
    std::string_view Feature;
    size_t Begin = 0;                     // its first byte in the text
    bool Spaced = false;                  // white space stands before it in the text
    const ReadingEntry* Entry = nullptr;  // from the route's reading dictionary
};

bool IsNumber(const Morpheme& m) {
    return !m.Entry && Feature(m.Feature, 0) == "名詞" && Feature(m.Feature, 1) == "数" &&
           (NumberValue(m.Surface) || AllOf(m.Surface, IsAsciiDigit));
}

bool IsDigitGroup(const Morpheme& m) { return !m.Entry && AllOf(m.Surface, IsAsciiDigit); }

// A telephone number or another code of digit groups joined by hyphens, starting at ms[i]
// ("011-123-4567"): its groups, which are read digit by digit. Empty unless there are two groups
// or more and the number starts with 0 or has six digits or more, so that "4-5" stays a number.
std::vector<std::string_view> DigitGroups(const std::vector<Morpheme>& ms, size_t i) {
    std::vector<std::string_view> groups;
    if (i > 0 && ms[i - 1].Surface == "-" && !ms[i].Spaced) return {};
    size_t digits = 0;
    for (size_t j = i; j < ms.size() && IsDigitGroup(ms[j]) && (j == i || !ms[j].Spaced); j += 2) {
        groups.push_back(ms[j].Surface);
        digits += ms[j].Surface.size();
        if (j + 2 >= ms.size() || ms[j + 1].Surface != "-" || ms[j + 1].Spaced) break;
    }
    if (groups.size() < 2 || (groups.front().front() != '0' && digits < 6)) return {};
    return groups;
}

// The labels of fares: a short pause parts them from the amount after them (大人・210円).
constexpr std::array<std::string_view, 16> kFareLabels{
    "大人",   "小人",   "小児",   "子供",   "子ども",   "こども", "幼児", "学生",
    "中学生", "高校生", "小学生", "障害者", "障がい者", "現金",   "割引", "運賃",
};

bool IsFareLabel(const Morpheme& m) {
    return !m.Entry && std::find(kFareLabels.begin(), kFareLabels.end(), m.Surface) != kFareLabels.end();
}

// The number before a day is a month: 4月1日, 四月一日, 毎月1日 ツイタチ, but 1日 イチニチ.
bool MonthBefore(const std::vector<Morpheme>& ms, size_t i) {
    if (i == 0 || ms[i].Spaced) return false;
    std::string_view before = ms[i - 1].Surface;
    if (!before.ends_with("月")) return false;
    before.remove_suffix(std::string_view("月").size());
    if (before.empty()) return i >= 2 && IsNumber(ms[i - 2]);
    return before == "毎" || before == "翌" || before == "今" || before == "来" || before == "同" || before == "先" ||
           NumberValue(before).has_value();
}

// Reads the number that starts at ms[i], with a counter or a time after it; returns how many
// morphemes it took, 0 when ms[i] starts no number.
size_t ReadNumber(const std::vector<Morpheme>& ms, size_t i, std::string& reading) {
    size_t j = i;
    std::string written;
    while (j < ms.size() && IsNumber(ms[j]) && (j == i || !ms[j].Spaced))
        written += ms[j++].Surface;
    if (j == i) return 0;
    const auto value = NumberValue(written);
    if (!value) {
        // Too long to be said as a number (a telephone number): digit by digit.
        if (!AllOf(written, IsAsciiDigit)) return 0;
        reading = DigitsReading(written);
        return j - i;
    }
    const auto joined = [&](size_t from, size_t count) -> std::optional<std::string> {
        std::string text;
        for (size_t k = from; k < from + count; ++k) {
            if (ms[k].Spaced || ms[k].Entry) return std::nullopt;
            text += ms[k].Surface;
        }
        return text;
    };
    // 10:30
    if (j + 1 < ms.size() && joined(j, 2) && ms[j].Surface == ":" && ms[j + 1].Surface.size() == 2 &&
        AllOf(ms[j + 1].Surface, IsAsciiDigit) && *value <= 24) {
        const uint64_t minutes = *NumberValue(ms[j + 1].Surface);
        if (minutes < 60) {
            reading = *CountedReading(*value, "時") + (minutes ? *CountedReading(minutes, "分") : "");
            return j + 2 - i;
        }
    }
    // 1.5: the point is no full stop.
    const bool decimal = j + 1 < ms.size() && joined(j, 2) && ms[j].Surface == "." &&
                         AllOf(ms[j + 1].Surface, IsAsciiDigit) && AllOf(written, IsAsciiDigit);
    const std::string_view fraction = decimal ? ms[j + 1].Surface : std::string_view{};
    if (decimal) j += 2;
    const auto counted = [&](std::string_view counter) {
        return decimal ? DecimalReading(*value, fraction, counter) : CountedReading(*value, counter);
    };
    for (size_t count = std::min<size_t>(3, ms.size() - j); count > 0; --count) {
        const auto counter = joined(j, count);
        if (!counter) continue;
        if (auto said = counted(*counter)) {
            reading = *counter == "日" && *value == 1 && !decimal && MonthBefore(ms, i) ? "ツイタチ" : std::move(*said);
            return j + count - i;
        }
    }
    if (decimal) {
        reading = *counted("");
        return j - i;
    }
    reading = written.size() > 1 && written.front() == '0' ? DigitsReading(written) : NumberReading(*value);
    return j - i;
}

// Words of place and direction: 方 after them and の is a direction (前の方 マエノホー).
constexpr std::array<std::string_view, 34> kPlaceWords{
    "前",     "後ろ",   "奥",     "上",     "下",     "右",     "左",   "手前", "先",   "横",   "外",   "内",
    "中",     "北",     "南",     "東",     "西",     "海",     "山",   "駅",   "窓",   "ドア", "出口", "入口",
    "入り口", "こちら", "そちら", "あちら", "どちら", "向こう", "通路", "後方", "前方", "車庫",
};

bool IsPlace(const Morpheme& m) {
    if (m.Entry) return true;
    if (std::find(kPlaceWords.begin(), kPlaceWords.end(), m.Surface) != kPlaceWords.end()) return true;
    return Feature(m.Feature, 2) == "地域";
}

// 方 meaning a person, カタ: after a verb, an auxiliary or an adjective (降りる方, お持ちでない方,
// 不自由な方) or after の and a word that is no place (ご希望の方). 方 after a place and の is a
// direction (前の方へ, 駅の方から), and 方が with an adjective after it a comparison (降りた方がよい).
bool MeansAPerson(const std::vector<Morpheme>& ms, size_t i) {
    const Morpheme& m = ms[i];
    if (m.Entry || m.Surface != "方" || Feature(m.Feature, 1) != "非自立" || i == 0) return false;
    if (i + 2 < ms.size() && ms[i + 1].Surface == "が" &&
        (Feature(ms[i + 2].Feature, 0) == "形容詞" || Feature(ms[i + 2].Feature, 1) == "形容動詞語幹"))
        return false;
    const Morpheme& before = ms[i - 1];
    if (before.Surface == "の" && Feature(before.Feature, 1) == "連体化") return i >= 2 && !IsPlace(ms[i - 2]);
    const std::string_view pos = Feature(before.Feature, 0);
    return pos == "動詞" || pos == "助動詞" || pos == "形容詞";
}

// 行き right after a place is the destination, ユキ (杁中行き, with 杁中 from the route's dictionary),
// unless a verb's ending follows (杁中へ行きます has へ between anyway).
bool IsDestination(const std::vector<Morpheme>& ms, size_t i) {
    const Morpheme& m = ms[i];
    if (m.Entry || m.Surface != "行き" || Feature(m.Feature, 8) != "イキ" || i == 0 || m.Spaced) return false;
    if (i + 1 < ms.size() && Feature(ms[i + 1].Feature, 0) == "助動詞" && !ms[i + 1].Spaced) return false;
    return IsPlace(ms[i - 1]);
}

// ヶ or ケ alone inside a name the dictionary does not know (梅ヶ丘, 武蔵ケ辻): ガ.
bool IsNameLink(const std::vector<Morpheme>& ms, size_t i) {
    const Morpheme& m = ms[i];
    if (m.Entry || !Feature(m.Feature, 8).empty() || i == 0 || i + 1 >= ms.size() || ms[i + 1].Spaced || m.Spaced)
        return false;
    return m.Surface == "ヶ" || m.Surface == "ケ" || m.Surface == "ヵ";
}

// A word in Latin letters that starts at `at` and is said as a word (Suica, Wi-Fi); its length, 0
// when there is none.
size_t LatinWordAt(std::string_view text, size_t at, std::string_view& reading) {
    if (!IsAsciiLetter(text[at]) || (at > 0 && (IsAsciiLetter(text[at - 1]) || IsAsciiDigit(text[at - 1])))) return 0;
    size_t end = at;
    while (end < text.size() &&
           (IsAsciiLetter(text[end]) || (text[end] == '-' && end + 1 < text.size() && IsAsciiLetter(text[end + 1]))))
        ++end;
    if (end < text.size() && IsAsciiDigit(text[end])) return 0;
    const auto said = LatinWordReading(text.substr(at, end - at));
    if (!said) return 0;
    reading = *said;
    return end - at;
}

// A word as the accent dictionary gives it: where it starts in the text, its part of speech, its
// accent (the mora the pitch falls after, 0 for none), its morae and how it joins the word before
// it into an accent phrase.
struct AccentWord {
    size_t Begin = 0;
    std::string_view Pos;
    int Accent = 0, Morae = 0;
    std::string_view Rule;
};

bool IsSpecialMora(std::u32string_view mora) { return mora == U"ー" || mora == U"ン" || mora == U"ッ"; }

// The kana one mora each: a small ャ ュ ョ ァ ィ ゥ ェ ォ ヮ stays with the kana before it.
std::vector<std::u32string> MoraeOf(std::string_view kana) {
    constexpr std::u32string_view kSmall = U"ァィゥェォャュョヮ";
    std::vector<std::u32string> morae;
    for (const char32_t c : DecodeUtf8(kana)) {
        const bool afterKana = !morae.empty() && morae.back().front() >= U'ァ' && morae.back().front() <= U'ヺ';
        if (afterKana && kSmall.find(c) != std::u32string_view::npos)
            morae.back().push_back(c);
        else
            morae.emplace_back(1, c);
    }
    return morae;
}

// A number read plainly falls after its last full mora: ジュ'ー, ニヒャクジュ'ー, ロク'.
int NumberAccent(std::string_view kana) {
    const auto morae = MoraeOf(kana);
    int accent = static_cast<int>(morae.size());
    while (accent > 1 && IsSpecialMora(morae[static_cast<size_t>(accent) - 1]))
        --accent;
    return accent;
}

// A loanword or a name in Latin letters falls on the third mora from its end: ス'イカ, パ'スモ.
int LoanwordAccent(int morae) { return morae >= 3 ? morae - 2 : 1; }

// The rule a word follows after a word of part of speech `before`: "F2@1" out of
// "名詞%F2@1/動詞%F1/形容詞%F2@0"; empty when none is given for it.
std::string_view ChainRule(std::string_view rules, std::string_view before) {
    if (rules.find('%') == std::string_view::npos) return rules;
    while (!rules.empty()) {
        const std::string_view rule = rules.substr(0, rules.find('/'));
        rules.remove_prefix(std::min(rules.size(), rule.size() + 1));
        if (const auto percent = rule.find('%'); rule.substr(0, percent) == before) return rule.substr(percent + 1);
    }
    return {};
}

// The accent of a phrase from the accents of its words and the rules that join them: a compound
// noun takes the accent its last part's rule gives (C1 to C5), a particle or auxiliary keeps or
// moves the accent before it (F1 to F5), a prefix takes the accent of the word after it (P).
int PhraseAccent(const std::vector<AccentWord>& words) {
    int accent = 0, morae = 0;
    const AccentWord* before = nullptr;
    for (const AccentWord& w : words) {
        if (w.Morae <= 0) continue;
        if (!before) {
            accent = w.Accent, morae = w.Morae, before = &w;
            continue;
        }
        if (before->Pos == "接頭詞") {
            if (before->Rule == "P2" && w.Accent == 0)
                accent = morae + 1;
            else
                accent = w.Accent == 0 ? 0 : morae + w.Accent;
        } else {
            std::string_view rule = ChainRule(w.Rule, before->Pos);
            int add = 0;
            if (const auto at = rule.find('@'); at != std::string_view::npos) {
                for (const char c : rule.substr(at + 1))
                    if (c >= '0' && c <= '9') add = add * 10 + (c - '0');
                rule = rule.substr(0, at);
            }
            if (rule == "C1")
                accent = w.Accent == 0 ? 0 : morae + w.Accent;
            else if (rule == "C2")
                accent = morae + 1;
            else if (rule == "C3")
                accent = morae;
            else if (rule == "C4" || rule == "F5")
                accent = 0;
            else if (rule == "F2" && accent == 0)
                accent = morae + add;
            else if (rule == "F3" && accent != 0)
                accent = morae + add;
            else if (rule == "F4")
                accent = morae + add;
            else if (rule.empty() && w.Pos == "動詞" && w.Accent > 0)
                accent = morae + w.Accent;  // a verb after a verb keeps its own: オシラセクダ'サイ
        }
        morae += w.Morae;
        before = &w;
    }
    return accent;
}

// The accent fitted to the phrase as the voice reads it: within its morae, and never on ー, ン or ッ.
int FittedAccent(int accent, std::string_view kana) {
    const auto morae = MoraeOf(kana);
    accent = std::clamp(accent, 0, static_cast<int>(morae.size()));
    while (accent > 1 && IsSpecialMora(morae[static_cast<size_t>(accent) - 1]))
        --accent;
    return accent;
}

// Where a word given its own reading starts for MeCab: with the white space before it, which MeCab
// takes as part of the word after it. Constrained without it, MeCab finds no such word and ends the
// process.
size_t WithSpaceBefore(std::string_view text, size_t begin) {
    while (begin > 0 && (text[begin - 1] == ' ' || text[begin - 1] == '\t'))
        --begin;
    return begin;
}

std::string ExecutableFolder() {
    const std::string path = RunningProgramPath();
    return path.substr(0, path.rfind('/') + 1);
}

// The files MeCab maps from a dictionary folder.
std::vector<std::string> DictionaryFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const char* name : {"sys.dic", "matrix.bin", "char.bin", "unk.dic"})
        files.push_back(folder + "/" + name);
    return files;
}

}  // namespace

std::string NormalisedForReading(std::string_view utf8) {
    const std::u32string text = DecodeUtf8(utf8);
    std::u32string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= U'！' && c <= U'～')
            c = c - U'！' + U'!';
        else if (c == U'　')
            c = U' ';
        else if (c == U'｡')
            c = U'。';
        else if (c == U'､')
            c = U'、';
        else if (c == U'･')
            c = U'・';
        else if (c >= U'ｦ' && c <= U'ﾝ') {
            c = kHalfWidthKana[c - U'ｦ'];
            if (i + 1 < text.size())
                if (const char32_t marked = WithSoundMark(c, text[i + 1])) c = marked, ++i;
        } else if (c == U'ﾞ' || c == U'ﾟ') {
            continue;
        }
        out.push_back(c);
    }
    // 1,000: a comma between a digit and exactly three more.
    std::string result;
    for (size_t i = 0; i < out.size(); ++i) {
        const bool grouping = out[i] == U',' && i > 0 && IsDigit(out[i - 1]) && i + 3 < out.size() &&
                              IsDigit(out[i + 1]) && IsDigit(out[i + 2]) && IsDigit(out[i + 3]) &&
                              (i + 4 == out.size() || !IsDigit(out[i + 4]));
        if (!grouping) AppendUtf8(result, out[i]);
    }
    return result;
}

std::string CorrectionsDictionaryPath() { return ExecutableFolder() + "../share/tenlio/reading-corrections.dic"; }

std::string AccentDictionaryPath() { return ExecutableFolder() + "../share/tenlio/accent-dictionary"; }

ReadingConverter::ReadingConverter() : mecab_(Mecab()) {
    if (!mecab_) return;
    const std::string corrections = CorrectionsDictionaryPath();
    const bool haveCorrections = FileExists(corrections);
    for (const char* dictionary : kDictionaries) {
        if (!FileExists(std::string(dictionary) + "/sys.dic")) continue;
        // mecab_new takes the arguments apart, so a folder name with spaces stays whole.
        std::vector<const char*> args{"mecab", "-d", dictionary};
        std::vector<std::string> files = DictionaryFiles(dictionary);
        if (haveCorrections) {
            args.insert(args.end(), {"-u", corrections.c_str()});
            files.push_back(corrections);
        }
        taggerFiles_ = DictionaryMappings::Record(files, [&] {
            tagger_ = mecab_->mecab_new(static_cast<int>(args.size()), const_cast<char**>(args.data()));
        });
        if (tagger_) break;
    }
    if (!tagger_) tagger_ = mecab_->mecab_new2("");
    if (!tagger_) return;
    corrections_ = haveCorrections;
    lattice_ = mecab_->mecab_lattice_new();
    if (!lattice_) {
        taggerFiles_.Close([&] { mecab_->mecab_destroy(tagger_); });
        tagger_ = nullptr;
        return;
    }
    const std::string accents = AccentDictionaryPath();
    if (!FileExists(accents + "/sys.dic") || !FileExists(accents + "/dicrc")) return;
    std::vector<const char*> args{"mecab", "-d", accents.c_str()};
    accentFiles_ = DictionaryMappings::Record(DictionaryFiles(accents), [&] {
        accentTagger_ = mecab_->mecab_new(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    });
    if (accentTagger_) accentLattice_ = mecab_->mecab_lattice_new();
    if (accentTagger_ && !accentLattice_) {
        accentFiles_.Close([&] { mecab_->mecab_destroy(accentTagger_); });
        accentTagger_ = nullptr;
    }
}

ReadingConverter::~ReadingConverter() {
    if (accentLattice_) mecab_->mecab_lattice_destroy(accentLattice_);
    if (accentTagger_) accentFiles_.Close([&] { mecab_->mecab_destroy(accentTagger_); });
    if (lattice_) mecab_->mecab_lattice_destroy(lattice_);
    if (tagger_) taggerFiles_.Close([&] { mecab_->mecab_destroy(tagger_); });
}

std::string ReadingConverter::FeatureText(const DictionaryMappings& files, const char* feature) const {
    // Pages that are let go are better not mapped at all; kept ones are faster read in place.
    if (letGo_) return files.Text(feature);
    return feature ? feature : "";
}

void ReadingConverter::SetAccents(SpokenReading& spoken, const std::string& text,
                                  const std::vector<std::pair<size_t, size_t>>& phraseSpans,
                                  const std::vector<WordOfOurs>& ours) {
    if (!accentTagger_) return;
    mecab_->mecab_lattice_clear(accentLattice_);
    mecab_->mecab_lattice_set_sentence(accentLattice_, text.c_str());
    // The words read by the route's dictionary or as Latin words are one word here too, with the
    // accent given them.
    for (const WordOfOurs& w : ours)
        mecab_->mecab_lattice_set_feature_constraint(accentLattice_, WithSpaceBefore(text, w.Begin), w.End,
                                                     "名詞,固有名詞,一般");
    const bool parsed = mecab_->mecab_parse_lattice(accentTagger_, accentLattice_);
    if (letGo_) accentFiles_.Release();
    if (!parsed) return;
    const char* sentence = mecab_->mecab_lattice_get_sentence(accentLattice_);
    std::vector<std::vector<AccentWord>> words(phraseSpans.size());
    std::deque<std::string> featureTexts;
    size_t phrase = 0;
    for (const mecab_node_t* node = mecab_->mecab_lattice_get_bos_node(accentLattice_); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE || !node->feature) continue;
        const std::string_view feature = featureTexts.emplace_back(FeatureText(accentFiles_, node->feature)),
                               surface(node->surface, node->length);
        AccentWord w{static_cast<size_t>(node->surface - sentence), Feature(feature, 0), 0, 0, Feature(feature, 10)};
        while (phrase < phraseSpans.size() && w.Begin >= phraseSpans[phrase].second)
            ++phrase;
        if (phrase == phraseSpans.size()) break;
        if (w.Begin < phraseSpans[phrase].first) continue;
        const std::string_view accent = Feature(feature, 9);
        const auto own =
            std::find_if(ours.begin(), ours.end(), [&](const WordOfOurs& o) { return o.Begin == w.Begin; });
        if (own != ours.end()) {
            w.Accent = own->Accent;
            w.Morae = static_cast<int>(Morae(own->Kana));
            w.Rule = "C1";
        } else if (const auto slash = accent.find('/'); slash != std::string_view::npos) {
            w.Accent = std::atoi(std::string(accent.substr(0, slash)).c_str());
            w.Morae = std::atoi(std::string(accent.substr(slash + 1)).c_str());
        } else if (const auto value = NumberValue(surface)) {
            const std::string said = NumberReading(*value);
            w.Accent = NumberAccent(said);
            w.Morae = static_cast<int>(Morae(said));
            w.Rule = "C1";
        } else {
            w.Morae = static_cast<int>(Morae(Feature(feature, 8)));
        }
        words[phrase].push_back(w);
    }
    for (size_t i = 0; i < spoken.Phrases.size() && i < words.size(); ++i)
        spoken.Phrases[i].Accent = FittedAccent(PhraseAccent(words[i]), spoken.Phrases[i].Kana);
}

void ReadingConverter::SetDictionary(std::vector<ReadingEntry> entries) {
    for (ReadingEntry& entry : entries)
        entry.Written = NormalisedForReading(entry.Written);
    std::erase_if(entries, [](const ReadingEntry& e) { return e.Written.empty(); });
    // Longest first, so the first entry that matches at a place is the one that wins.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ReadingEntry& a, const ReadingEntry& b) { return a.Written.size() > b.Written.size(); });
    std::lock_guard lock(mutex_);
    dictionary_ = std::move(entries);
}

std::vector<std::string> SplitMorae(std::string_view kana) {
    std::vector<std::string> morae;
    for (const std::u32string& mora : MoraeOf(kana)) {
        morae.emplace_back();
        for (const char32_t c : mora)
            AppendUtf8(morae.back(), c);
    }
    return morae;
}

std::string SpokenReading::AccentedText() const {
    std::string text;
    for (size_t i = 0; i < Phrases.size(); ++i) {
        const std::vector<std::string> morae = SplitMorae(Phrases[i].Kana);
        for (size_t k = 0; k < morae.size(); ++k)
            text += morae[k] + (static_cast<int>(k) + 1 == Phrases[i].Accent ? "'" : "");
        text += Phrases[i].Pause.empty() && i + 1 < Phrases.size() ? " " : Phrases[i].Pause;
    }
    return text;
}

SpokenReading ParseAccentedReading(std::string_view reading) {
    SpokenReading spoken;
    bool open = false;
    int morae = 0;
    const auto phrase = [&]() -> SpokenPhrase& {
        if (!open) spoken.Phrases.push_back({}), morae = 0, open = true;
        return spoken.Phrases.back();
    };
    for (const std::string& mora : SplitMorae(reading)) {
        if (mora == " ") {
            open = false;
        } else if (mora == "'") {
            phrase().Accent = morae;
        } else if (mora == "、" || mora == "。" || mora == "？" || mora == "・") {
            if (!spoken.Phrases.empty()) spoken.Phrases.back().Pause = mora;
            open = false;
        } else {
            phrase().Kana += mora;
            ++morae;
        }
    }
    return spoken;
}

std::string SpokenReading::Text() const {
    std::string text;
    for (size_t i = 0; i < Phrases.size(); ++i) {
        text += Phrases[i].Kana;
        text += Phrases[i].Pause.empty() && i + 1 < Phrases.size() ? " " : Phrases[i].Pause;
    }
    return text;
}

std::string ReadingConverter::Reading(const std::string& utf8) { return Read(utf8).Text(); }

SpokenReading ReadingConverter::Read(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    const std::string text = NormalisedForReading(utf8);
    const auto asWritten = [&] { return SpokenReading{{{text, 0, ""}}, {}}; };
    if (!tagger_) return asWritten();
    mecab_->mecab_lattice_clear(lattice_);
    mecab_->mecab_lattice_set_sentence(lattice_, text.c_str());
    // A pause mark is a word of its own, never part of an unknown word beside it ("℃、").
    for (size_t at = 0; at < text.size();) {
        const size_t length = NextUtf8(std::string_view(text).substr(at)).Length;
        if (!PauseOf(std::string_view(text).substr(at, length)).empty()) {
            mecab_->mecab_lattice_set_boundary_constraint(lattice_, at, MECAB_TOKEN_BOUNDARY);
            mecab_->mecab_lattice_set_boundary_constraint(lattice_, at + length, MECAB_TOKEN_BOUNDARY);
        }
        at += length;
    }

    // The route's entries become words of their own that MeCab reads around.
    struct Span {
        size_t Begin, End;
        const ReadingEntry* Entry;
    };
    std::vector<Span> spans;
    std::vector<std::string> features;
    std::deque<ReadingEntry> latinWords;  // read as words, unless the route's dictionary says otherwise
    for (size_t at = 0; at < text.size();) {
        const ReadingEntry* match = nullptr;
        for (const ReadingEntry& entry : dictionary_)
            if (std::string_view(text).substr(at).starts_with(entry.Written)) {
                match = &entry;
                break;
            }
        std::string_view said;
        if (const size_t length = match ? 0 : LatinWordAt(text, at, said)) {
            latinWords.push_back({text.substr(at, length), std::string(said)});
            match = &latinWords.back();
        }
        if (!match) {
            at += NextUtf8(std::string_view(text).substr(at)).Length;
            continue;
        }
        spans.push_back({at, at + match->Written.size(), match});
        at += match->Written.size();
    }
    features.reserve(spans.size());
    for (const Span& span : spans) {
        features.push_back("名詞,固有名詞,地域,一般,*,*," + span.Entry->Written + "," + span.Entry->Reading + "," +
                           span.Entry->Reading);
        mecab_->mecab_lattice_set_feature_constraint(lattice_, WithSpaceBefore(text, span.Begin), span.End,
                                                     features.back().c_str());
    }
    if (!mecab_->mecab_parse_lattice(tagger_, lattice_)) {
        if (letGo_) taggerFiles_.Release();
        return asWritten();
    }

    const char* sentence = mecab_->mecab_lattice_get_sentence(lattice_);
    std::vector<Morpheme> ms;
    std::deque<std::string> featureTexts;  // read from the dictionary's file, not through its mapping
    for (const mecab_node_t* node = mecab_->mecab_lattice_get_bos_node(lattice_); node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE) continue;
        const size_t begin = static_cast<size_t>(node->surface - sentence);
        featureTexts.push_back(FeatureText(taggerFiles_, node->feature));
        Morpheme m{{node->surface, node->length}, featureTexts.back(), begin, node->rlength > node->length};
        for (const Span& span : spans)
            if (span.Begin == begin && span.End == begin + node->length) m.Entry = span.Entry;
        ms.push_back(m);
    }
    if (letGo_) taggerFiles_.Release();

    SpokenReading spoken;
    PhraseWriter writer;
    std::vector<WordOfOurs> ours;
    for (size_t i = 0; i < ms.size();) {
        const Morpheme& m = ms[i];
        const size_t begin = m.Begin, end = m.Begin + m.Surface.size();
        if (m.Spaced) writer.Break();
        std::string number;
        if (m.Entry) {
            writer.Word(m.Entry->Reading, Role::Noun, begin, end);
            const bool latin = AllOf(m.Entry->Written, [](char c) { return IsAsciiLetter(c) || c == '-'; });
            ours.push_back(
                {begin, end, m.Entry->Reading, latin ? LoanwordAccent(static_cast<int>(Morae(m.Entry->Reading))) : 0});
        } else if (const std::string_view pause = PauseOf(m.Surface); !pause.empty()) {
            writer.Pause(pause);
        } else if (Feature(m.Feature, 0) == "記号" || AllOf(m.Surface, IsAsciiSign)) {
            if (!IsSilentSign(m.Surface)) spoken.Unread.emplace_back(m.Surface);
            writer.Break();
        } else if (const auto groups = DigitGroups(ms, i); !groups.empty()) {
            for (size_t g = 0; g < groups.size(); ++g) {
                const Morpheme& group = ms[i + 2 * g];
                writer.Word(DigitsReading(group.Surface), Role::Noun, group.Begin, group.Begin + group.Surface.size());
                writer.Break();
            }
            i += 2 * groups.size() - 1;
            continue;
        } else if (const size_t used = ReadNumber(ms, i, number)) {
            const Morpheme& last = ms[i + used - 1];
            if (last.Surface == "円" && i > 0 && !m.Spaced && IsFareLabel(ms[i - 1])) writer.ShortPause();
            writer.Word(number, Role::Noun, begin, last.Begin + last.Surface.size());
            i += used;
            continue;
        } else if (AllOf(m.Surface, IsAsciiLetter)) {
            writer.Word(LetterReading(m.Surface), Role::Noun, begin, end);
        } else if (MeansAPerson(ms, i)) {
            writer.Word("カタ", Role::Attached, begin, end);
        } else if (IsDestination(ms, i)) {
            writer.Word("ユキ", Role::Attached, begin, end);
        } else if (IsNameLink(ms, i)) {
            writer.Word("ガ", Role::Link, begin, end);
        } else {
            const std::string_view pronunciation = Feature(m.Feature, 8);
            const std::string said = pronunciation.empty() ? AsKatakana(m.Surface) : std::string(pronunciation);
            if (!IsKana(said)) spoken.Unread.emplace_back(m.Surface);
            // が right after a word MeCab does not know may come out as a conjunction: it is the particle.
            const bool particle = Feature(m.Feature, 0) == "接続詞" && i > 0 && !m.Spaced &&
                                  (ms[i - 1].Entry || Feature(ms[i - 1].Feature, 0) == "名詞");
            writer.Word(said, particle ? Role::Attached : RoleOf(m.Feature), begin, end);
        }
        ++i;
    }
    spoken.Phrases = std::move(writer.Phrases());
    SetAccents(spoken, text, writer.Spans(), ours);
    return spoken;
}

}  // namespace tenlio
