// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/board_state.h"

#include <gtest/gtest.h>

namespace tenlio {
namespace {

// Each case pairs a value and its settings with the exact text expected, one character per cell.
// The first setting is the cell count: 42 with a count of 2 gives two characters, while the
// default settings give four. The last is a least number of digits, so 7 with 3 becomes 007 and a
// blank fills the remaining cell.
TEST(ShownDigits, GivesEveryDigitCellBlanksAsSpaces) {
    struct Case {
        DegitValue Value;
        DegitSettings Settings;
        std::string Shown;
    };
    const Case cases[] = {
        {int16_t{160}, {}, " 160"},
        {int16_t{0}, {}, "    "},            // zero mode 0 blanks a zero
        {int16_t{0}, {4, 1, 0, 0}, "   0"},  // zero mode 1 shows it
        {int16_t{-1}, {}, "  -1"},
        {std::string("8888"), {}, "8888"},     // the reset's lit cells
        {std::string(" "), {}, "    "},        // the display clear's blank
        {int16_t{12345}, {}, "2345"},          // the last Keta characters
        {int16_t{230}, {4, 0, 1, 0}, "230 "},  // shifted one cell left
        {int16_t{7}, {4, 0, 0, 3}, " 007"},
        {int16_t{42}, {2, 0, 0, 0}, "42"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownDigits(c.Value, c.Settings), c.Shown) << c.Shown;
}

TEST(BoardStateJson, KeepsTheKeysInOrderAndEscapesText) {
    BoardState s;
    s.Route = "00012";
    s.Section = 3;
    s.Row = 4;
    s.StopName = "駅前\"1\"\\";
    s.TicketNo = -2;
    s.Fares.fill("    ");
    s.Fares[0] = " 160";
    s.Prefix = true;
    s.Backlight = 2;
    s.Resetting = true;
    const std::string json = ToJson(s);
    std::string fares = "[\" 160\"";
    for (int i = 1; i < kFareCells; ++i)
        fares += ",\"    \"";
    fares += "]";
    // Comparing the whole text, rather than searching for keys, makes a changed key order or a
    // missing field fail here.
    EXPECT_EQ(json,
              "{\"route\":\"00012\",\"section\":3,\"row\":4,\"stop_name\":\"駅前\\\"1\\\"\\\\\",\"ticket_no\":-2,"
              "\"fares\":" +
                  fares +
                  ",\"prefix\":true,\"late_night\":false,\"backlight\":2,\"display_clear\":false,"
                  "\"resetting\":true,\"broadcast_problem\":\"\"}");
    s.StopName = std::string("a\nb\x01", 4);
    EXPECT_NE(ToJson(s).find("\"a\\nb\\u0001\""), std::string::npos);
}

// After a report at 100 the next may go out at 117, so at 110 there are 7 left; later the wait
// stays at 0 instead of going negative.
TEST(FrameGate, AllowsOneReportPerFrame) {
    FrameGate gate(17);
    EXPECT_EQ(gate.Wait(0), 0);  // nothing reported yet
    gate.Reported(100);
    EXPECT_EQ(gate.Wait(100), 17);
    EXPECT_EQ(gate.Wait(110), 7);
    EXPECT_EQ(gate.Wait(117), 0);
    EXPECT_EQ(gate.Wait(500), 0);
}

}  // namespace
}  // namespace tenlio
