// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/panel_layout.h"

namespace tenlio {
namespace {

// Keys are 450 x 390 twips, the "0" key 450 x 405.
constexpr TwipsRect Key(int left, int top) { return {left, top, 450, 390}; }

// Each place is relative to the control's own container, so the two Frame1 rows can share one
// rectangle: they stand on the same spot and only the front one is seen. The List2 rows overlap
// too: 465 wide but 195 apart, so their stacking order decides what stays visible. Controls meant
// for the folded panel must end within 5385 - 90 = 5295: Check4 ends at 4935 + 330 = 5265, while
// Label4 starts at 5370 and comes into view only when the panel is open. Keypad rows follow the
// keys' positions, not their indexes; keys 480 apart and 450 wide leave a gap of 30 twips, 2
// pixels.
constexpr PanelPlace kPlaces[] = {
    {"Frame1(0)", {30, -60, 1995, 2625}},
    {"Frame1(1)", {30, -60, 1995, 2625}},
    {"Check1", {2130, 75, 1275, 375}},
    {"Command2(0)", {2070, 495, 645, 750}},
    {"Command2(1)", {2730, 495, 690, 750}},
    {"grpVk_Tape", {2085, 1260, 1290, 1275}},
    {"Frame2", {3465, 60, 1695, 720}},
    {"Frame6", {3450, 780, 1725, 1410}},
    {"Command4", {3450, 2250, 840, 300}},
    {"Command8", {4290, 2250, 870, 300}},
    {"Check4", {4935, 45, 330, 300}},
    {"Label4", {5370, 135, 1350, 225}},
    {"picSeirikenPrev", {5415, 390, 3300, 1395}},
    {"Combo1", {5430, 2160, 3000, 300}},
    // the list panel
    {"Label5", {225, 255, 1530, 375}},
    {"Label6", {240, 705, 705, 240}},
    {"Label7", {1425, 705, 360, 240}},
    {"List2(0)", {90, 915, 465, 315}},
    {"List2(1)", {285, 915, 465, 315}},
    {"List2(2)", {480, 915, 465, 315}},
    {"List2(3)", {675, 915, 465, 315}},
    {"List2(4)", {870, 915, 465, 315}},
    {"Picture1", {1065, 825, 165, 465}},
    {"List3(0)", {1230, 915, 225, 315}},
    {"List3(1)", {1470, 915, 225, 315}},
    {"List3(2)", {1710, 915, 225, 315}},
    {"Command1(0)", {105, 1455, 1845, 315}},
    // the keypad panel
    {"Label9", {255, 165, 1545, 330}},
    {"Label2(0)", {225, 180, 810, 315}},
    {"Label2(1)", {1125, 180, 150, 150}},
    {"Label2(2)", {1290, 180, 465, 270}},
    {"CommandButton1(7)", Key(330, 570)},
    {"CommandButton1(8)", Key(810, 570)},
    {"CommandButton1(9)", Key(1290, 570)},
    {"CommandButton1(4)", Key(330, 975)},
    {"CommandButton1(5)", Key(810, 975)},
    {"CommandButton1(6)", Key(1290, 975)},
    {"CommandButton1(1)", Key(330, 1395)},
    {"CommandButton1(2)", Key(810, 1395)},
    {"CommandButton1(3)", Key(1290, 1395)},
    {"CommandButton1(0)", {330, 1815, 450, 405}},
    {"CommandButton1(10)", Key(810, 1815)},
    {"CommandButton1(11)", Key(1290, 1815)},
    {"Command1(1)", {330, 2250, 1380, 315}},
    // the tape frame
    {"cmdTapeBack", {75, 225, 585, 690}},
    {"cmdTapeNext", {660, 225, 570, 690}},
    {"cmdTapeStop", {75, 930, 585, 300}},
    {"cmdTapeSet", {660, 930, 570, 300}},
    // the backlight frame
    {"Option4(0)", {90, 255, 495, 375}},
    {"Option4(1)", {600, 255, 495, 375}},
    {"Option4(2)", {1110, 255, 495, 375}},
    // the scroll frame
    {"Label3(0)", {60, 150, 975, 210}},
    {"Label1(0)", {1050, 135, 570, 240}},
    {"HScroll1(0)", {120, 405, 1440, 180}},
    {"Label3(1)", {60, 645, 960, 210}},
    {"Label1(1)", {1050, 615, 570, 240}},
    {"HScroll1(1)", {135, 900, 1410, 180}},
    {"Check2", {105, 1125, 1515, 270}},
};

}  // namespace

// The span views the constant table without copying it, and both the table and its name literals
// last for the whole run, so a caller may keep the span or pointers into it. Its length comes from
// the array, so a new row needs no count changed here.
std::span<const PanelPlace> PanelPlaces() { return kPlaces; }

}  // namespace tenlio
