// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The loaded route: RouteTable with its rows, and the route state shared by the reset and the steps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "support/failure.h"

namespace tenlio {

constexpr int kRouteRows = 301;      // rows 1 to 301
constexpr int kRouteSections = 300;  // a route is entered at section 1 to 300
constexpr int kRouteColumns = 150;

struct RouteRow {
    std::string StopName;  // UTF-8
    int16_t TicketNo = 0;
    std::array<int16_t, kRouteColumns> ColsData{};

    // Cols(1) to Cols(150).
    int16_t Cols(int i) const { return ColsData.at(static_cast<size_t>(i - 1)); }
    int16_t& Cols(int i) { return ColsData.at(static_cast<size_t>(i - 1)); }
    bool operator==(const RouteRow&) const = default;
};

// Rows 1 to 301.
class RouteTable {
public:
    const RouteRow& Row(int row) const { return rows_.at(static_cast<size_t>(row - 1)); }
    RouteRow& Row(int row) { return rows_.at(static_cast<size_t>(row - 1)); }

private:
    std::array<RouteRow, kRouteRows> rows_{};
};

struct RouteState {
    std::string RouteNo;    // the route digits as entered, leading zeros kept
    int16_t SectionNo = 0;  // 1 to 300 once set
    int16_t DataCount = 0;  // record count of the route file last opened
    int16_t DataIndex = 0;  // displayed row minus 1
};

// A value for SetRouteCell: text or a number.
using RouteCellValue = std::variant<std::string, int32_t>;

// Field numbers of SetRouteCell.
constexpr int kFieldStopName = 1;
constexpr int kFieldTicketNo = 2;
constexpr int kFieldFirstColumn = 3;
constexpr int kFieldLastColumn = kFieldFirstColumn + kRouteColumns - 1;

// Every row gets an empty stop name, ticket number 0 and all columns 0.
void ClearRouteTable(RouteTable& table);
void ClearRouteRow(RouteTable& table, int row);

// Stores one field of one row. A row outside 1 to 301 or a field outside 1 to 152 is an
// out-of-range failure; a number that does not fit 16 bits overflows; text that is no number
// for a numeric field is a type mismatch. Nothing is stored on a failure.
std::optional<Failure> SetRouteCell(RouteTable& table, int row, int field, const RouteCellValue& value);

// Stores a whole row at once, as SetRouteCell would field by field: the stop name, the ticket
// number and the 150 columns. A row outside 1 to 301 is an out-of-range failure.
std::optional<Failure> SetRouteRow(RouteTable& table, int row, std::string stopName, int16_t ticketNo,
                                   const std::array<int16_t, kRouteColumns>& cols);

}  // namespace tenlio
