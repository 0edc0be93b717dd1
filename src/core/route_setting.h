// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Route and section entry: the route stem, the section rule, the ten-key pad's logic and the
// reset's load of a route file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/route_table.h"
#include "support/failure.h"

namespace tenlio {

// The digits an entry holds: five for the route, three for the section.
constexpr int kRouteDigits = 5;
constexpr int kSectionDigits = 3;

// Digits read as a decimal number; empty text reads as 0. The entry holds at most five digits.
int32_t DigitsValue(std::string_view digits);

// The route digits read as a decimal number, written without leading zeros ("00123" gives
// "123"; empty digits give "0").
std::string RouteStem(std::string_view routeDigits);

// A section number brought into 1 to 300: below 1 becomes 1, above 300 becomes 300.
int16_t ClampSection(int32_t section);

// The section text read as a decimal number (empty reads as 0), then clamped.
int16_t SectionFromText(std::string_view sectionDigits);

// The digits of a row of digit lists, most significant first: each list's selected item
// (0 to 9), a list without a selection (-1) giving no digit.
std::string JoinListDigits(std::span<const int> selections);

// The selections of the list panel: List2(0..4) for the route, List3(0..2) for the section.
struct ListSelections {
    std::array<int, kRouteDigits> Route{-1, -1, -1, -1, -1};
    std::array<int, kSectionDigits> Section{-1, -1, -1};
};

// The keypad's target keys CommandButton1(10) and (11); 0 to 9 are the digits.
constexpr int kKeyRoute = 10;    // "系統"
constexpr int kKeySection = 11;  // "区間"

// The keypad panel's displays Label2(0) (route, room for kRouteDigits) and Label2(2)
// (section, room for kSectionDigits).
class Keypad {
public:
    // CommandButton1(index): 0 to 9 append a digit to the target display when it has room;
    // 10 targets the route display and empties it; 11 targets the section display and empties it.
    void Press(int index);

    int16_t KeypadTarget = 0;  // -1 the route display, anything else the section display
    std::string RouteDisplay;
    std::string SectionDisplay;
};

enum class RouteLoadOutcome { Loaded, Missing, NoRecords, SectionTooLarge, Failed };

struct RouteLoad {
    RouteLoadOutcome Outcome = RouteLoadOutcome::Failed;
    Failure Error;  // for Failed
};

// The reset's load of the route file at `path` at the section state.SectionNo. Any count read
// becomes state.DataCount; a count that has room for the section sets state.DataIndex to the
// section's row minus 1. Only a file read whole touches the table: rows 1 to its count are
// replaced and the rest emptied, and a count above 301 fills rows 1 to 301 and fails at row 302.
RouteLoad LoadRoute(const std::string& path, RouteState& state, RouteTable& table);

// "Loaded", "Missing", "NoRecords", "SectionTooLarge" or "Failed".
const char* OutcomeName(RouteLoadOutcome outcome);

}  // namespace tenlio
