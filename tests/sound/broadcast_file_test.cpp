#include <gtest/gtest.h>

#include "sound/broadcast_file.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

std::optional<std::vector<TapeEntry>> Parse(const std::string& utf8) { return ParseBroadcastData(*EncodeCp932(utf8)); }

TEST(BroadcastFile, ReadsTheThreeFieldsOfEveryLine) {
    const auto entries = Parse(
        "次は、市役所前です。,1,2\r\n"
        "\"次は、駅前。お降りの方はお知らせください\",0,1\r\n"
        "  空白は除く  , -5 , +3\r\n"
        ",0,0\r\n"
        "最後の行,32767,-32768");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 5u);
    EXPECT_EQ((*entries)[0], (TapeEntry{"次は、市役所前です。", 1, 2}));  // 、 is not a separator
    EXPECT_EQ((*entries)[1], (TapeEntry{"次は、駅前。お降りの方はお知らせください", 0, 1}));
    EXPECT_EQ((*entries)[2], (TapeEntry{"空白は除く", -5, 3}));
    EXPECT_EQ((*entries)[3], (TapeEntry{"", 0, 0}));
    EXPECT_EQ((*entries)[4], (TapeEntry{"最後の行", 32767, -32768}));
}

TEST(BroadcastFile, AcceptsLinesEndedByLineFeedAlone) {
    const auto entries = Parse("一,1,0\n二,0,3\n");
    ASSERT_TRUE(entries);
    EXPECT_EQ((*entries)[1], (TapeEntry{"二", 0, 3}));
}

TEST(BroadcastFile, RefusesBadFiles) {
    const struct {
        const char* why;
        std::string data;
    } cases[] = {
        {"empty file", ""},
        {"flag above 32767", "a,32768,0\r\n"},
        {"flag below -32768", "a,0,-32769\r\n"},
        {"flag not a number", "a,x,0\r\n"},
        {"flag with trailing text", "a,1x,0\r\n"},
        {"decimal flag", "a,1.5,0\r\n"},
        {"empty flag", "a,,0\r\n"},
        {"two fields", "a,1\r\n"},
        {"four fields", "a,1,2,3\r\n"},
        {"unclosed quote", "\"a,1,2\r\n"},
        {"text after closing quote", "\"a\"b,1,2\r\n"},
        {"blank line inside", "a,1,2\r\n\r\nb,1,2\r\n"},
        {"a bad line after good ones", "a,1,2\r\nb,1,99999\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseBroadcastData(c.data), std::nullopt) << c.why;
}

TEST(BroadcastFile, RefusesBytesThatAreNotCodePage932) {
    EXPECT_EQ(ParseBroadcastData("\x82,1,0\r\n"), std::nullopt);
    EXPECT_TRUE(ParseBroadcastData("\x82\xa0,1,0\r\n"));  // あ
}

}  // namespace
}  // namespace tenlio
