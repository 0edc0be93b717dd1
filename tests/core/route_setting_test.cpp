#include "core/route_setting.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

TEST(RouteSetting, StemAndSection) {
    EXPECT_EQ(RouteStem("00123"), "123");
    EXPECT_EQ(RouteStem("123"), "123");
    EXPECT_EQ(RouteStem(""), "0");
    EXPECT_EQ(RouteStem("00000"), "0");
    EXPECT_EQ(RouteStem("99999"), "99999");

    EXPECT_EQ(SectionFromText(""), 1);
    EXPECT_EQ(SectionFromText("000"), 1);
    EXPECT_EQ(SectionFromText("012"), 12);
    EXPECT_EQ(SectionFromText("300"), 300);
    EXPECT_EQ(SectionFromText("301"), 300);
    EXPECT_EQ(SectionFromText("999"), 300);
}

TEST(RouteSetting, ListDigitsSkipListsWithoutSelection) {
    const int route[] = {0, 0, 1, 2, 3};
    EXPECT_EQ(JoinListDigits(route), "00123");
    const int partial[] = {-1, 4, -1, 2, -1};
    EXPECT_EQ(JoinListDigits(partial), "42");
    const int none[] = {-1, -1, -1};
    EXPECT_EQ(JoinListDigits(none), "");
}

TEST(Keypad, DigitsFillTheTargetUpToItsRoom) {
    Keypad keys;
    keys.Press(1);
    keys.Press(2);
    EXPECT_EQ(keys.SectionDisplay, "12");
    keys.Press(kKeyRoute);
    EXPECT_EQ(keys.KeypadTarget, -1);
    keys.Press(5);
    EXPECT_EQ(keys.RouteDisplay, "5");
    EXPECT_EQ(keys.SectionDisplay, "12");
    for (int d : {4, 3, 2, 1, 0}) keys.Press(d);
    EXPECT_EQ(keys.RouteDisplay, "54321");  // a sixth digit is ignored

    keys.Press(kKeySection);
    EXPECT_EQ(keys.KeypadTarget, 0);
    EXPECT_EQ(keys.SectionDisplay, "");
    for (int d : {9, 8, 7, 6}) keys.Press(d);
    EXPECT_EQ(keys.SectionDisplay, "987");  // a fourth digit is ignored

    keys.Press(kKeyRoute);  // "系統" empties the route display
    EXPECT_EQ(keys.RouteDisplay, "");
    EXPECT_EQ(keys.SectionDisplay, "987");
}

}  // namespace
}  // namespace tenlio
