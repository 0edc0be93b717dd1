// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route makers' reading dictionary file.
#include <gtest/gtest.h>

#include "../temp_folder.h"
#include "sound/reading_dictionary.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

// The input packs the tolerated forms into one file: a comment line, a blank line, a quoted name
// that holds a comma, spaces around both fields and a last line with no line end. The hiragana
// はなてん comes out as katakana ハナテン.
TEST(ReadingDictionary, GoodLinesInCodePage932) {
    const auto dictionary = ParseReadingDictionary(*EncodeCp932(
        "杁中,イリナカ\r\n# a comment\r\n\r\n\"放出, 大阪\",はなてん\r\n 鶴舞 , ツルマイ \r\n大曽根,オオゾネ"));
    EXPECT_TRUE(dictionary.Problems.empty());
    EXPECT_EQ(dictionary.Entries,
              (std::vector<ReadingEntry>{
                  {"杁中", "イリナカ"}, {"放出, 大阪", "ハナテン"}, {"鶴舞", "ツルマイ"}, {"大曽根", "オオゾネ"}}));
}

TEST(ReadingDictionary, Utf8WithAByteOrderMark) {
    const auto dictionary = ParseReadingDictionary("\xEF\xBB\xBF杁中,イリナカ\n");
    EXPECT_TRUE(dictionary.Problems.empty());
    EXPECT_EQ(dictionary.Entries, (std::vector<ReadingEntry>{{"杁中", "イリナカ"}}));
}

// The message carries no line number because it concerns the whole file: three entry lines give
// one problem and no entries, not three undecodable lines.
TEST(ReadingDictionary, Utf8WithoutAByteOrderMarkIsSaidOnce) {
    const auto dictionary = ParseReadingDictionary("# 読み\n杁中,イリナカ\n放出,ハナテン\n川原橋,カワラバシ\n");
    EXPECT_TRUE(dictionary.Entries.empty());
    EXPECT_EQ(dictionary.Problems,
              std::vector<std::string>{" looks like UTF-8 without a byte order mark; save it as code page 932 "
                                       "(Shift_JIS) or as UTF-8 with a byte order mark"});
}

TEST(ReadingDictionary, BadLinesAreReportedWithTheirNumbersAndSkipped) {
    const std::string bytes =
        *EncodeCp932("杁中\r\n放出,ハナテン\r\n,ア\r\n鶴舞,\r\n本山,モトヤマ,x\r\n八事,yagoto\r\n") + "\x82\r\n" +
        *EncodeCp932("\"星ヶ丘,ホシガオカ\r\n藤が丘,フジガオカ\r\n");
    const auto dictionary = ParseReadingDictionary(bytes);
    EXPECT_EQ(dictionary.Entries, (std::vector<ReadingEntry>{{"放出", "ハナテン"}, {"藤が丘", "フジガオカ"}}));
    ASSERT_EQ(dictionary.Problems.size(), 7u);
    const char* numbers[] = {"1:", "3:", "4:", "5:", "6:", "7:", "8:"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_TRUE(dictionary.Problems[i].starts_with(numbers[i])) << dictionary.Problems[i];
    EXPECT_NE(dictionary.Problems[4].find("yagoto"), std::string::npos);
}

TEST(ReadingDictionary, LoadedBesideTheBroadcastDataAndReportedOnStderr) {
    TempFolder folder;
    folder.Write("YOMI.CSV", *EncodeCp932("杁中,イリナカ\r\n杁\r\n"));
    const std::string path = ReadingDictionaryBeside(folder / "10tp.csv");
    EXPECT_EQ(path, folder / "YOMI.CSV") << "letter case does not matter";
    // Capturing has to begin before the load, since the problems are written to stderr while the
    // file is read.
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadReadingDictionary(path), (std::vector<ReadingEntry>{{"杁中", "イリナカ"}}));
    // A match of rfind at position 0 means the output starts with the path and line number.
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind(path + ":2: ", 0), 0u);
    EXPECT_TRUE(LoadReadingDictionary(folder / "none.csv").empty());
}

}  // namespace
}  // namespace tenlio
