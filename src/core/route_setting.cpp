// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "route_setting.h"

#include <algorithm>

#include "core/route_file.h"
#include "support/cp932.h"

namespace tenlio {

// Turns entered digits into a route number and a section, and loads the matching route file into
// the shared state and table. Digits come from the keypad's displays or from list selections
// joined by JoinListDigits, and both end in DigitsValue. LoadRoute expects state.SectionNo to be
// set already, checks the file step by step and touches the table last, so an early refusal leaves
// the old rows in place.
int32_t DigitsValue(std::string_view digits) {
    int32_t n = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

std::string RouteStem(std::string_view routeDigits) { return std::to_string(DigitsValue(routeDigits)); }

int16_t ClampSection(int32_t section) {
    // The limits also keep the narrowing below exact, since 300 fits 16 bits easily.
    if (section < 1) return 1;
    if (section > kRouteSections) return kRouteSections;
    return static_cast<int16_t>(section);
}

int16_t SectionFromText(std::string_view sectionDigits) { return ClampSection(DigitsValue(sectionDigits)); }

std::string JoinListDigits(std::span<const int> selections) {
    std::string digits;
    for (int item : selections)
        if (item >= 0 && item <= 9) digits += static_cast<char>('0' + item);
    return digits;
}

void Keypad::Press(int index) {
    if (index >= 0 && index <= 9) {
        // KeypadTarget starts at 0, so digits typed before any target key go to the section.
        const bool route = KeypadTarget == -1;
        std::string& display = route ? RouteDisplay : SectionDisplay;
        const size_t room = route ? kRouteDigits : kSectionDigits;
        // A full display ignores further digits and keeps the first ones typed.
        if (display.size() < room) display += static_cast<char>('0' + index);
    } else if (index == kKeyRoute) {
        KeypadTarget = -1;
        RouteDisplay.clear();
    } else if (index == kKeySection) {
        KeypadTarget = 0;
        SectionDisplay.clear();
    }
}

RouteLoad LoadRoute(const std::string& path, RouteState& state, RouteTable& table) {
    const RouteFileRead file = ReadRouteFile(path);
    if (!file.Exists) return {RouteLoadOutcome::Missing, {}};
    // Without a count, Records must hold the failure; std::get throws if it does not.
    if (!file.Count) return {RouteLoadOutcome::Failed, std::get<Failure>(file.Records)};
    const int16_t count = *file.Count;
    state.DataCount = count;
    if (count == 0) return {RouteLoadOutcome::NoRecords, {}};
    // The section must lie below the last record: 5 records accept sections 1 to 4 and refuse 5,
    // and a single record accepts none.
    if (count - 1 < state.SectionNo) return {RouteLoadOutcome::SectionTooLarge, {}};
    // Section 3 gives index 2, which shows row 3.
    state.DataIndex = static_cast<int16_t>(state.SectionNo - 1);
    // The count and the index have changed by now even though the records failed, but the table
    // has not.
    if (const auto* failure = std::get_if<Failure>(&file.Records)) return {RouteLoadOutcome::Failed, *failure};

    // Rows 1 to N are replaced, the rest emptied: the table ends as if cleared and then filled.
    std::optional<Failure> failure;
    int row = 0;
    for (const RouteRecord& r : std::get<std::vector<RouteRecord>>(file.Records)) {
        failure = SetRouteRow(table, ++row, DecodeCp932Lenient(r.NameBytes), r.TicketNo, r.Cols);
        if (failure) break;
    }
    // The records past the table were not read: the first of them fails as a row out of range.
    if (!failure && count > kRouteRows) failure = SetRouteRow(table, kRouteRows + 1, {}, 0, {});
    // 40 records empty rows 41 to 301, so no stop of a longer earlier route remains. This runs
    // before a failure is returned, so the table is complete either way.
    for (row = std::max<int>(count, 0) + 1; row <= kRouteRows; ++row)
        ClearRouteRow(table, row);
    if (failure) return {RouteLoadOutcome::Failed, *failure};
    return {RouteLoadOutcome::Loaded, {}};
}

const char* OutcomeName(RouteLoadOutcome outcome) {
    switch (outcome) {
        case RouteLoadOutcome::Loaded: return "Loaded";
        case RouteLoadOutcome::Missing: return "Missing";
        case RouteLoadOutcome::NoRecords: return "NoRecords";
        case RouteLoadOutcome::SectionTooLarge: return "SectionTooLarge";
        case RouteLoadOutcome::Failed: return "Failed";
    }
    return "Failed";
}

}  // namespace tenlio
