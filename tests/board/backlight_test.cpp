// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/backlight.h"

#include <gtest/gtest.h>

#include "board/board_layout.h"

namespace tenlio {
namespace {

// ChoosePanel answers with either a built-in picture number or a user file. BuiltIn equals the
// state (0 OFF, 1 ON1, 2 ON2) for a built-in picture, and -1 says that UserFile holds the path.
TEST(ChoosePanel, UserFilesOnlyWhenSetPerStateAndChosen) {
    OptionInfo automatic;
    automatic.Select(OptionGroup::Option3, 6);  // a user file for OFF, but the panels are assigned automatically
    automatic.Panel.txtSelectPanel[0] = "/p/off.bmp";
    for (int state = 0; state < 3; ++state)
        EXPECT_EQ(ChoosePanel(automatic.Panel, state).BuiltIn, state);

    // Button 1 switches to the choice per state. OFF gets no selection of its own here, so it must
    // stay at picture 0 while the other two states take their files.
    OptionInfo perState;
    perState.Select(OptionGroup::Option3, 1);
    perState.Select(OptionGroup::Option3, 2);  // ON1: user file
    perState.Select(OptionGroup::Option3, 5);  // ON2: user file
    perState.Panel.txtSelectPanel[1] = "/p/on1.gif";
    perState.Panel.txtSelectPanel[2] = "/p/on2.jpg";
    EXPECT_EQ(ChoosePanel(perState.Panel, 0).BuiltIn, 0) << "OFF keeps its built-in picture";
    EXPECT_EQ(ChoosePanel(perState.Panel, 1).BuiltIn, -1);
    EXPECT_EQ(ChoosePanel(perState.Panel, 1).UserFile, "/p/on1.gif");
    EXPECT_EQ(ChoosePanel(perState.Panel, 2).UserFile, "/p/on2.jpg");
}

TEST(BacklightFailureText, CarriesTheCodeAndItsDetail) {
    struct Case {
        int Code;
        const char* Detail;
    };
    // Codes 7 and 51 share one detail, as do 53 and 76. Code 9 stands for those without a detail:
    // its message ends right after the number.
    const Case cases[] = {
        {7, "　内部的なエラーです。Tavrinへ報告してください。エラー場所：frmCtl.Option4_Click()"},
        {51, "　内部的なエラーです。Tavrinへ報告してください。エラー場所：frmCtl.Option4_Click()"},
        {53, "　画像ファイルが見つからないか、指定している場所が不正です。"},
        {76, "　画像ファイルが見つからないか、指定している場所が不正です。"},
        {68, "　デバイスエラーもしくは準備が出来ていません。"},
        {481, "　指定した画像の内容が不正です。この部分では扱えません。"},
        {9, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BacklightFailureText(c.Code),
                  "エラーです。\r\n\r\nエラーコード：" + std::to_string(c.Code) + c.Detail);
}

// Each row is a half-open span of x: (1, 623) in a width of 624 leaves out pixels 0 and 623.
TEST(RoundRectRows, ThreeByThreeEllipsesCutOneCornerPixel) {
    const auto rows = RoundRectRows(624, 425, 3, 3);
    ASSERT_EQ(rows.size(), 425u);
    EXPECT_EQ(rows[0], std::make_pair(1, 623));
    EXPECT_EQ(rows[1], std::make_pair(0, 624));
    EXPECT_EQ(rows[423], std::make_pair(0, 624));
    EXPECT_EQ(rows[424], std::make_pair(1, 623));
    // Corners 20 high reach 10 rows in from the top and bottom, so row 25 of 50 has the full
    // width.
    const auto wide = RoundRectRows(100, 50, 20, 20);
    EXPECT_GT(wide[0].first, 3);
    EXPECT_EQ(wide[25], std::make_pair(0, 100));
}

TEST(BoardLayout, LabelsStandAboveTheirCellsWithTwoRowsOffset) {
    EXPECT_EQ(FareCellRect(1).Left, 600);
    EXPECT_EQ(FareCellRect(60).Top, 4960);
    EXPECT_EQ(SeiriLabelRect(11).Top, 2255);
    EXPECT_EQ(SeiriLabelRect(2).Left, 1455);
    EXPECT_EQ(SeiriLabelRect(40).Left, 8235);
    // Compared with the cell, not a number: a label must keep the left edge of its cell wherever
    // that stands.
    EXPECT_EQ(SeiriLabelRect(45).Left, FareCellRect(45).Left);
}

}  // namespace
}  // namespace tenlio
