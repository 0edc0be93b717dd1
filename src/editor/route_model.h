// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route the editor works on: its stops in running order, each with a name, the ticket number
// it issues and its 150 columns, of which columns 1 to 60 are the fare chart (the fare the board
// shows in fare cell j while the bus is at the stop). The operations keep the chart whole: an
// inserted stop gets its row and, when it issues a new ticket number, its column; a deleted stop
// that alone issued a ticket number takes its column with it. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/fare_cells.h"
#include "core/route_file.h"
#include "core/route_table.h"

namespace tenlio {

constexpr int kHighestTicket = kFareCells;  // ticket numbers 1 to 60 have a fare cell

struct RouteStop {
    std::string Name;  // UTF-8
    int16_t TicketNo = 0;
    std::array<int16_t, kRouteColumns> Cols{};  // columns 1 to 150; Cols[0] is column 1
    // Where the stop lies for the fare rule: its fare zone or its distance in kilometres.
    std::optional<double> Position;
    // The name's bytes as the route file held them, written back while Name is unchanged, so a
    // name in duplicate code page 932 codes keeps its bytes.
    std::optional<std::string> StoredName;

    int16_t Column(int column) const { return Cols.at(size_t(column - 1)); }
    int16_t& Column(int column) { return Cols.at(size_t(column - 1)); }
    bool operator==(const RouteStop&) const = default;
};

class RouteModel {
public:
    RouteModel() = default;
    explicit RouteModel(std::vector<RouteStop> stops) : stops_(std::move(stops)) {}

    // The stops of a route file's records, names decoded from code page 932 (bytes that are not
    // code page 932 are shown as the board shows them, and kept as they were).
    static RouteModel FromRecords(const std::vector<RouteRecord>& records);
    // The records to write: a name that is no longer the one read is encoded anew. Nullopt when
    // a name has no code page 932 form; `badStop` then says which.
    std::optional<std::vector<RouteRecord>> Records(int* badStop = nullptr) const;

    int Count() const { return int(stops_.size()); }
    const std::vector<RouteStop>& Stops() const { return stops_; }
    const RouteStop& Stop(int index) const { return stops_.at(size_t(index)); }

    void SetName(int index, std::string utf8);
    void SetTicket(int index, int16_t ticket) { stops_.at(size_t(index)).TicketNo = ticket; }
    void SetColumn(int index, int column, int16_t value) { stops_.at(size_t(index)).Column(column) = value; }
    void SetPosition(int index, std::optional<double> position) { stops_.at(size_t(index)).Position = position; }
    void SetStop(int index, RouteStop stop) { stops_.at(size_t(index)) = std::move(stop); }

    // A stop at `at` (0 to Count()). With `newTicket` it issues the ticket number after the ones
    // issued before it; the stops after it that issued that number or a higher one issue one
    // more, and every row's fare columns from that number on move one to the right (column 60
    // drops off). Without, it issues the same number as the stop before it (the first stop: the
    // number of the one after it, or 1). Its row starts as a copy of the fares of the stop before
    // it (the first stop: of the one after it); in the new column each row that has the ticket
    // takes the fare of the ticket after it, the ticket of the next boarding stop.
    void InsertStop(int at, std::string name, bool newTicket);
    // A copy of the stop right after it, issuing the same ticket number.
    void DuplicateStop(int index);
    // Removes the stop. When no other stop issues its ticket number, that number's column goes
    // from every row (the columns after it move one to the left, column 60 becomes 0) and the
    // stops after it issue one less.
    void RemoveStop(int index);
    // Moves the stop from `from` to `to` (the index it has afterwards) as a removal and an
    // insertion: it keeps its name, position and whether it issues a ticket number of its own,
    // and its fares start from those of the stop before its new place.
    void MoveStop(int from, int to);

    // The highest ticket number issued at this stop or before (0 when none).
    int IssuedUpTo(int index) const;
    // True when ticket `ticket` has been issued by the time the bus is at the stop.
    bool Issued(int index, int ticket) const { return ticket >= 1 && ticket <= IssuedUpTo(index); }
    // The first stop whose ticket number is `ticket` or higher: where a holder of that ticket
    // boarded. -1 when no stop issues it.
    int BoardingStop(int ticket) const;
    // True when the stop alone issues its ticket number and the stops before it issued only
    // lower ones: removing it removes that number.
    bool IssuesNewTicket(int index) const;

    bool operator==(const RouteModel&) const = default;

private:
    // +1: the stops from `fromStop` on that issue `ticket` or higher issue one more, and every
    // row gets an empty column `ticket`, the later ones moving right. -1: those issuing higher
    // than `ticket` issue one less, and column `ticket` goes, the later ones moving left.
    void ShiftTickets(int fromStop, int ticket, int by);
    // Empties the stop's fare cells of the tickets not issued there.
    void ClearUnissued(int index);

    std::vector<RouteStop> stops_;
};

// A new route from outside data (a timetable feed, a list): the stops in running order with the
// readings the voice should use and a fare chart. This is all an importer needs to fill in.
struct RouteDraftStop {
    std::string Name;                // UTF-8; every character needs a code page 932 form
    std::string Reading;             // katakana; empty: the voice's own reading
    int TicketNo = 0;                // 0: the stop issues the next ticket number
    std::optional<double> Position;  // fare zone or kilometres, for a fare rule
};
struct RouteDraft {
    std::vector<RouteDraftStop> Stops;
    // Fares[k][j - 1]: the fare for ticket j at stop k. Missing rows and cells are 0; cells past
    // column 60 are ignored.
    std::vector<std::vector<int>> Fares;
};

}  // namespace tenlio
