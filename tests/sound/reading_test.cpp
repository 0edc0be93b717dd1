// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Readings of announcements: MeCab with the corrections, numbers and counters, letters, and the
// route's reading dictionary over all of them.
#include <gtest/gtest.h>

#include "sound/reading.h"
#include "sound/spoken_forms.h"
#include "support/utf8.h"

namespace tenlio {
namespace {

// Readings compared as they sound: without the phrase spaces, and a long o written オウ, オオ or
// オー alike.
std::string Folded(const std::string& reading) {
    // These are the kana that end in the vowel o; only after one of them does ウ or オ count as a
    // lengthening.
    constexpr std::u32string_view kORow = U"オコゴソゾトドノホボポモヨョロヲォ";
    std::u32string out;
    for (const char32_t c : DecodeUtf8(reading)) {
        if (c == U' ') continue;
        // The test looks at the last character already written, not the last one read. オオリ becomes
        // オーリ, and as ー is not in the row, a further ウ or オ right after it would stay as it is. ヲ
        // is in the row too, so セキヲオタチ folds to セキヲータチ across a word boundary; an expected text
        // therefore has to be folded as well, or be written in folded form.
        const bool lengthens = !out.empty() && kORow.find(out.back()) != std::u32string_view::npos;
        out.push_back((c == U'ウ' || c == U'オ') && lengthens ? U'ー' : c);
    }
    std::string utf8;
    for (const char32_t c : out)
        AppendUtf8(utf8, c);
    return utf8;
}

// One converter serves every test of the suite, so a test must not change its state. A test that
// sets a route dictionary makes a converter of its own, or its entries would leak into the tests
// after it.
class ReadingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        converter_ = new ReadingConverter;
        // Without the dictionary and its corrections the expected readings below would fail one by
        // one; stopping here gives one clear cause, with the path that was looked for.
        ASSERT_TRUE(converter_->Available());
        ASSERT_TRUE(converter_->HasCorrections()) << CorrectionsDictionaryPath();
    }
    static void TearDownTestSuite() { delete converter_; }
    static std::string Read(const std::string& text) { return converter_->Reading(text); }
    static ReadingConverter* converter_;
};
ReadingConverter* ReadingTest::converter_ = nullptr;

TEST_F(ReadingTest, AnnouncementsReadAsAnAnnouncerSaysThem) {
    // Many rows come in pairs, where the same characters read differently by context. 方 is カタ for
    // a person (お降りの方は) but ホー in その方が便利です and 方面. 210 is read as a number, while 0120, with its
    // leading zero, and the thirteen-digit row are read digit by digit. A change to one rule
    // should be checked against its partner row.
    const struct {
        const char* text;
        const char* reading;
    } cases[] = {
        // Stops and what is said at them.
        {"次は、市役所前です。", "ツギワ、シヤクショマエデス。"},
        {"お降りの方は、お知らせください。", "オオリノカタワ、オシラセクダサイ。"},
        {"次、停まります。", "ツギ、トマリマス。"},
        {"バスが停まるまで、席をお立ちにならないでください。", "バスガトマルマデ、セキヲオタチニナラナイデクダサイ。"},
        {"停まってから席をお立ちください", "トマッテカラセキヲオタチクダサイ"},
        {"市民会館へお越しの方は、こちらが便利です。", "シミンカイカンエオコシノカタワ、コチラガベンリデス。"},
        {"お降りのお客様は", "オオリノオキャクサマワ"},
        {"整理券をお持ちでない方は", "セイリケンヲオモチデナイカタワ"},
        {"体の不自由な方に、席をお譲りください。", "カラダノフジユーナカタニ、セキヲオユズリクダサイ。"},
        {"こちらでお降りください。", "コチラデオオリクダサイ。"},
        {"駅へ向かいます", "エキエムカイマス"},
        {"若葉台駅南口方面へは、こちらでお乗り換えください。",
         "ワカバダイエキミナミグチホーメンエワ、コチラデオノリカエクダサイ。"},
        {"駅の方面", "エキノホーメン"},
        {"その方が便利です", "ソノホーガベンリデス"},
        {"大切な方法", "タイセツナホーホー"},
        {"ご乗車ありがとうございます。", "ゴジョーシャアリガトーゴザイマス。"},
        {"このバスは、桜ヶ丘車庫行きです。", "コノバスワ、サクラガオカシャコユキデス。"},
        {"駅前行き", "エキマエユキ"},
        {"市役所行きのバス", "シヤクショユキノバス"},
        {"整理券をお取りください。", "セイリケンヲオトリクダサイ。"},
        {"両替は停車中にお願いします。", "リョーガエワテイシャチューニオネガイシマス。"},
        {"運賃は後払いです。", "ウンチンワアトバライデス。"},
        {"後払い", "アトバライ"},
        {"次は、終点、桜ヶ丘車庫です。", "ツギワ、シューテン、サクラガオカシャコデス。"},
        // 丁目 with its sound changes.
        {"桜ヶ丘一丁目", "サクラガオカイッチョーメ"},
        {"若葉台三丁目", "ワカバダイサンチョーメ"},
        {"中央六丁目", "チューオーロクチョーメ"},
        {"中央八丁目", "チューオーハッチョーメ"},
        {"中央十丁目", "チューオージュッチョーメ"},
        {"若葉台2丁目", "ワカバダイニチョーメ"},
        // 番, 番線, ordinals, times and fares, in half- and full-width digits.
        {"第2工業団地", "ダイニコーギョーダンチ"},
        {"第１工業団地", "ダイイチコーギョーダンチ"},
        {"2番乗り場", "ニバンノリバ"},
        {"１番線", "イチバンセン"},
        {"4番線から発車します", "ヨンバンセンカラハッシャシマス"},
        {"3番目の停留所", "サンバンメノテイリュージョ"},
        {"10時30分発", "ジュージサンジュップンハツ"},
        {"7時1分", "シチジイップン"},
        {"9時15分", "クジジューゴフン"},
        {"18:05発", "ジューハチジゴフンハツ"},
        {"運賃は210円です", "ウンチンワニヒャクジューエンデス"},
        {"四月一日から", "シガツツイタチカラ"},
        {"毎月1日", "マイツキツイタチ"},
        {"三ヶ月", "サンカゲツ"},
        {"1,000円", "センエン"},
        {"３００円", "サンビャクエン"},
        {"99999", "キューマンキューセンキューヒャクキュージューキュー"},
        {"8000人", "ハッセンニン"},
        {"0120", "ゼロイチニゼロ"},
        {"1.5km先", "イッテンゴキロメートルサキ"},
        {"２．０５", "ニテンゼロゴ"},
        {"1234567890123", "イチニサンヨンゴロクナナハチキューゼロイチニサン"},
        // Latin letters by their names, never in English.
        {"JR若葉台駅", "ジェイアールワカバダイエキ"},
        {"ＪＲ線", "ジェイアールセン"},
        {"BRT乗り場", "ビーアールティーノリバ"},
        {"ｊｒ", "ジェイアール"},
        {"ICカード", "アイシーカード"},
        // Half-width katakana as old files hold it.
        {"ﾊﾞｽﾀｰﾐﾅﾙ", "バスターミナル"},
    };
    // Both sides are folded, so neither phrase spaces nor the spelling of a long o can fail a row
    // here. The message prints the unfolded reading to show what the converter really gave.
    for (const auto& c : cases)
        EXPECT_EQ(Folded(Read(c.text)), Folded(c.reading)) << c.text << " read " << Read(c.text);
}

// These comparisons are exact, without Folded, because the spaces and pause marks it would drop or
// leave unexplained are the point. A space parts two phrases, while 、 and 。 are pauses.
TEST_F(ReadingTest, PausesAndPhrasesAreMarkedForTheVoice) {
    EXPECT_EQ(Read("次は、市役所前です。お降りの方は"), "ツギワ、シヤクショマエデス。オオリノカタワ");
    EXPECT_EQ(Read("桜ヶ丘車庫行き"), "サクラガオカ シャコユキ");
    // The middle dot between two names becomes a comma pause in the reading.
    EXPECT_EQ(Read("市役所・市民会館"), "シヤクショ、シミンカイカン");
    EXPECT_EQ(Read("次は 市役所"), "ツギワ シヤクショ");
    // The brackets vanish without leaving a pause or a space, so the stop follows the name
    // directly.
    EXPECT_EQ(Read("「若葉台」。"), "ワカバダイ。");
    // A full stop after the number ends the sentence as 。 would, while the hyphen and the slash
    // between words only part phrases.
    EXPECT_EQ(Read("第2. 森-丘/駅"), "ダイニ。モリ オカ エキ");
    EXPECT_EQ(Read("2番のりばから"), "ニバンノリバカラ") << "のりば stays one word";
    EXPECT_EQ(Read("梅ヶ丘駅"), "ウメガオカエキ") << "a name with ヶ stays one phrase";
    EXPECT_EQ(Read("011-123-4567"), "ゼロイチイチ イチニサン ヨンゴロクナナ") << "group by group";
    EXPECT_EQ(Read("4-5"), "ヨン ゴ") << "too short for a telephone number";
    EXPECT_EQ(Read("次は Suica"), "ツギワ スイカ") << "a word read as a word after a space";
    EXPECT_EQ(Read(""), "");
}

// Each phrase's accent: ' after the mora the pitch falls after, none in a flat phrase.
TEST_F(ReadingTest, PhrasesCarryTheirPitchAccent) {
    // Accents are required here and not in the suite's set-up, so the other tests do not demand
    // them.
    ASSERT_TRUE(converter_->HasAccents()) << AccentDictionaryPath();
    const struct {
        const char* text;
        const char* accented;
    } cases[] = {
        {"次は、市役所前です。", "ツギ'ワ、シヤクショマ'エデス。"},  // a compound falls where its last part says
        {"雨と飴", "ア'メト アメ"},                                  // the accent alone tells them apart
        {"箸と橋", "ハ'シト ハシ'"},                                 // a fall on the last mora
        {"ご乗車ありがとうございます。", "ゴジョーシャ アリ'ガトーゴザイマス。"},
        {"お知らせください。", "オシラセクダサ'イ。"},  // ください keeps its own
        {"運転手", "ウンテ'ンシュ"},                    // never on ン: one mora before it
        {"210円", "ニヒャクジュ'ーエン"},               // a number before its counter
        {"Suicaが", "ス'イカガ"},                       // a loanword, third mora from its end
        {"大人210円、小児110円", "オトナ・ニヒャクジュ'ーエン、ショ'ーニ・ヒャクジュ'ーエン"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(converter_->Read(c.text).AccentedText(), c.accented) << c.text;
    // The accented reading is what the voice takes: it reads back into the same phrases.
    const SpokenReading spoken = converter_->Read("次は、市役所前です。大人210円");
    // Parsing the accented text must give equal phrases, so whatever a phrase holds that takes
    // part in the comparison has to survive being written as text. A new mark in the text needs
    // its counterpart in the parser.
    EXPECT_EQ(ParseAccentedReading(spoken.AccentedText()).Phrases, spoken.Phrases);
    // A small ャ joins the kana before it into one mora, as in キャ. After the pause mark it has
    // nothing to join and stands alone, and the accent mark and the pause are each a piece of
    // their own.
    EXPECT_EQ(SplitMorae("キャ'、ャ"), (std::vector<std::string>{"キャ", "'", "、", "ャ"}));
    EXPECT_EQ(Read("大人210円"), "オトナ・ニヒャクジューエン") << "a short pause before the amount";
    EXPECT_EQ(Read("大人の210円"), "オトナノ ニヒャクジューエン") << "only right after the label";
}

TEST_F(ReadingTest, TheRouteDictionaryWinsOverEverything) {
    // A local converter keeps these entries away from the one the suite shares.
    ReadingConverter converter;
    // Without the dictionary 杁中 is read some other way, which shows that the checks below succeed
    // through the entry and not by chance.
    EXPECT_NE(Folded(converter.Reading("杁中")), "イリナカ");
    // The entries are chosen to collide with something: 放出 is the start of 放出駅前, 第2 competes with
    // the number rules, 方 with the corrections, and the full-width ＪＲ has to match a half-width
    // JR.
    converter.SetDictionary({{"杁中", "イリナカ"},
                             {"放出", "ハナテン"},
                             {"第2", "ダイツー"},
                             {"ＪＲ", "ジェイアール"},
                             {"方", "ホー"},
                             {"放出駅前", "ハナテンエキマエ"},
                             {"ＰＡＳＭＯ", "パスモカード"}});
    EXPECT_EQ(Folded(converter.Reading("次は杁中行きです")), "ツギワイリナカユキデス");
    // Compared unfolded, since the space before the name and the one missing before ユキ would
    // otherwise be lost.
    EXPECT_EQ(converter.Reading("次は 杁中行き"), "ツギワ イリナカユキ") << "after a space, and at the end";
    EXPECT_EQ(Folded(converter.Reading("放出")), "ハナテン");
    EXPECT_EQ(Folded(converter.Reading("放出駅前")), "ハナテンエキマエ") << "the longest entry";
    EXPECT_EQ(Folded(converter.Reading("第2工業団地")), "ダイツーコーギョーダンチ") << "over the numbers";
    EXPECT_EQ(Folded(converter.Reading("JR線")), "ジェイアールセン") << "written forms are normalised too";
    EXPECT_EQ(Folded(converter.Reading("お降りの方")), "オーリノホー") << "over the corrections";
    EXPECT_EQ(Folded(converter.Reading("PASMOとSuica")), "パスモカードトスイカ") << "over the Latin words";
    // Setting a dictionary replaces the previous one, so an empty list removes the entries and 方
    // returns to カタ.
    converter.SetDictionary({});
    EXPECT_EQ(Folded(converter.Reading("お降りの方")), "オーリノカタ");
}

// The sound change depends on the last part of the number: 11丁目 is ジュー followed by イッチョーメ, just as
// 1丁目 begins with イッ. A thousand before 万 is イッセン, though 1,000円 alone is センエン. 1日 is the count
// イチニチ here, whereas the converter reads the date in 毎月1日 as ツイタチ.
TEST(SpokenForms, NumbersAndCounters) {
    const struct {
        uint64_t value;
        const char* counter;
        const char* reading;
    } cases[] = {
        {1, "丁目", "イッチョーメ"},
        {2, "丁目", "ニチョーメ"},
        {4, "丁目", "ヨンチョーメ"},
        {8, "丁目", "ハッチョーメ"},
        {10, "丁目", "ジュッチョーメ"},
        {11, "丁目", "ジューイッチョーメ"},
        {1, "分", "イップン"},
        {3, "分", "サンプン"},
        {4, "分", "ヨンプン"},
        {6, "分", "ロップン"},
        {9, "分", "キューフン"},
        {20, "分", "ニジュップン"},
        {4, "時", "ヨジ"},
        {7, "時", "シチジ"},
        {9, "時", "クジ"},
        {14, "時", "ジューヨジ"},
        {4, "円", "ヨエン"},
        {600, "円", "ロッピャクエン"},
        {1, "人", "ヒトリ"},
        {2, "人", "フタリ"},
        {3, "人", "サンニン"},
        {4, "人", "ヨニン"},
        {1, "系統", "イッケートー"},
        {4, "月", "シガツ"},
        {1, "番", "イチバン"},
        {7, "番", "ナナバン"},
        {100, "分", "ヒャップン"},
        {10000, "円", "イチマンエン"},
        {10000000, "円", "イッセンマンエン"},
        // Days: native up to ten and at 14, 20 and 24; ニチ otherwise.
        {1, "日", "イチニチ"},
        {2, "日", "フツカ"},
        {10, "日", "トーカ"},
        {14, "日", "ジューヨッカ"},
        {17, "日", "ジューシチニチ"},
        {20, "日", "ハツカ"},
        {3, "日間", "ミッカカン"},
        // Counters with sound changes of their own, and the ones without.
        {8, "便", "ハチビン"},
        {1, "便", "イチビン"},
        {4, "条", "ヨジョー"},
        {1, "つ目", "ヒトツメ"},
        {3, "つ目", "ミッツメ"},
        {1, "階", "イッカイ"},
        {3, "階", "サンガイ"},
        {1, "本", "イッポン"},
        {2, "本", "ニホン"},
        {3, "本", "サンボン"},
        {10, "%", "ジュッパーセント"},
        {0, "時", "レイジ"},
        {6, "か月", "ロッカゲツ"},
        {10, "ヶ所", "ジュッカショ"},
    };
    // A counter that is not known gives no value; the dash turns that into an ordinary mismatch in
    // the report.
    for (const auto& c : cases)
        EXPECT_EQ(CountedReading(c.value, c.counter).value_or("-"), c.reading) << c.value << c.counter;
    EXPECT_FALSE(CountedReading(1, "犬"));

    EXPECT_EQ(NumberReading(0), "ゼロ");
    EXPECT_EQ(NumberReading(3333), "サンゼンサンビャクサンジューサン");
    // Sound changes also occur inside a number: 8000 is ハッセン and 800 ハッピャク, but 80 stays ハチジュー.
    EXPECT_EQ(NumberReading(8888), "ハッセンハッピャクハチジューハチ");
    // The number is read in groups of four digits, 12 and 0034: ジューニ with マン, then サンジューヨン. The
    // zeros are silent.
    EXPECT_EQ(NumberReading(120034), "ジューニマンサンジューヨン");
    // Digits are passed as text, because a numeric value would lose the leading zero.
    EXPECT_EQ(DigitsReading("050"), "ゼロゴゼロ");
}

// Kanji are read in two ways. With units they multiply and add, so 二万五千 is 2 × 10000 + 5 × 1000,
// and a unit with no digit before it counts once, as in 百一. Without units they stand by position,
// so 二〇二六 is 2026. Empty text, a stray letter and a thirteen-digit number give no value.
TEST(SpokenForms, NumberValuesInDigitsAndKanji) {
    const struct {
        const char* written;
        std::optional<uint64_t> value;
    } cases[] = {
        {"0", 0},
        {"210", 210},
        {"一", 1},
        {"十", 10},
        {"二十三", 23},
        {"三千五百", 3500},
        {"1万", 10000},
        {"二万五千", 25000},
        {"二〇二六", 2026},
        {"百一", 101},
        {"", std::nullopt},
        {"1a", std::nullopt},
        {"9999999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberValue(c.written), c.value) << c.written;
}

// Case makes no difference, and the letter names are joined without spaces.
TEST(SpokenForms, LettersByTheirNames) {
    EXPECT_EQ(LetterReading("JR"), "ジェイアール");
    EXPECT_EQ(LetterReading("brt"), "ビーアールティー");
    EXPECT_EQ(LetterReading("WXYZ"), "ダブリューエックスワイゼット");
}

}  // namespace
}  // namespace tenlio
