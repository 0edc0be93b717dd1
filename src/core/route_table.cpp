// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "route_table.h"

#include <charconv>
#include <limits>

namespace tenlio {
namespace {

// A number for a 16-bit field, from a number or from text holding a decimal number.
std::variant<int16_t, Failure> ToInt16(const RouteCellValue& value) {
    // Wider than the target, so a text such as "40000" is parsed whole and then refused by the
    // range check as an overflow.
    int64_t n = 0;
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::string_view s = *text;
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
        // std::from_chars accepts a minus sign but no plus sign.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // Every character must be used, so "12a" is a mismatch. For a number too large even for 64
        // bits, from_chars still moves past all its digits, so this test lets it through to the
        // overflow test.
        if (s.empty() || end != s.data() + s.size()) return MakeFailure(kErrTypeMismatch);
        if (ec == std::errc::result_out_of_range) return MakeFailure(kErrOverflow);
    } else {
        n = std::get<int32_t>(value);
    }
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return MakeFailure(kErrOverflow);
    return static_cast<int16_t>(n);
}

}  // namespace

void ClearRouteRow(RouteTable& table, int row) {
    // The row is not checked here: one outside 1 to 301 throws, so callers must stay in range.
    RouteRow& r = table.Row(row);
    r.StopName.clear();
    r.TicketNo = 0;
    r.ColsData.fill(0);
}

void ClearRouteTable(RouteTable& table) {
    for (int row = 1; row <= kRouteRows; ++row)
        ClearRouteRow(table, row);
}

std::optional<Failure> SetRouteCell(RouteTable& table, int row, int field, const RouteCellValue& value) {
    // Checked before Row is called, so a bad row comes back as a failure instead of an exception.
    if (row < 1 || row > kRouteRows || field < kFieldStopName || field > kFieldLastColumn)
        return MakeFailure(kErrOutOfRange);
    RouteRow& r = table.Row(row);
    if (field == kFieldStopName) {
        if (const auto* text = std::get_if<std::string>(&value))
            r.StopName = *text;
        else
            r.StopName = std::to_string(std::get<int32_t>(value));
        return std::nullopt;
    }
    // Converted before anything is assigned, which is how a failure leaves the row as it was.
    auto number = ToInt16(value);
    if (auto* failure = std::get_if<Failure>(&number)) return *failure;
    int16_t n = std::get<int16_t>(number);
    // Fields 3 to 152 map to columns 1 to 150 by subtracting 2.
    if (field == kFieldTicketNo)
        r.TicketNo = n;
    else
        r.Cols(field - 2) = n;
    return std::nullopt;
}

std::optional<Failure> SetRouteRow(RouteTable& table, int row, std::string stopName, int16_t ticketNo,
                                   const std::array<int16_t, kRouteColumns>& cols) {
    // The values arrive with their final types, so the row number is the one thing left that can
    // fail.
    if (row < 1 || row > kRouteRows) return MakeFailure(kErrOutOfRange);
    RouteRow& r = table.Row(row);
    r.StopName = std::move(stopName);
    r.TicketNo = ticketNo;
    r.ColsData = cols;
    return std::nullopt;
}

}  // namespace tenlio
