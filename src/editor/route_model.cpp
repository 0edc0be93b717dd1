// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/route_model.h"

#include <algorithm>

#include "support/cp932.h"

namespace tenlio {

// Turns route file records into stops and back, and edits the stop list so that ticket numbers and
// fare columns stay in step. Inserting and removing a stop first settle whether it has a ticket
// number of its own; if so, ShiftTickets renumbers later stops and shifts the fare columns of
// every row. A move is a removal followed by an insertion. Columns past the fare chart are never
// shifted.
RouteModel RouteModel::FromRecords(const std::vector<RouteRecord>& records) {
    std::vector<RouteStop> stops;
    stops.reserve(records.size());
    for (const RouteRecord& r : records) {
        RouteStop& s = stops.emplace_back();
        s.Name = DecodeCp932Lenient(r.NameBytes);
        s.TicketNo = r.TicketNo;
        s.Cols = r.Cols;
        s.StoredName = r.NameBytes;
    }
    return RouteModel(std::move(stops));
}

std::optional<std::vector<RouteRecord>> RouteModel::Records(int* badStop) const {
    std::vector<RouteRecord> records;
    records.reserve(stops_.size());
    for (size_t k = 0; k < stops_.size(); ++k) {
        const RouteStop& s = stops_[k];
        RouteRecord& r = records.emplace_back();
        if (s.StoredName) {
            r.NameBytes = *s.StoredName;
        } else if (auto bytes = EncodeCp932(s.Name)) {
            r.NameBytes = std::move(*bytes);
        } else {
            if (badStop) *badStop = int(k);
            return std::nullopt;
        }
        r.TicketNo = s.TicketNo;
        r.Cols = s.Cols;
    }
    return records;
}

void RouteModel::SetName(int index, std::string utf8) {
    RouteStop& s = stops_.at(size_t(index));
    // Returning early keeps StoredName, so setting the same name again does not change the bytes
    // written.
    if (s.Name == utf8) return;
    s.Name = std::move(utf8);
    s.StoredName.reset();
}

int RouteModel::IssuedUpTo(int index) const {
    int highest = 0;
    // Looks at every stop up to `index`, since ticket numbers need not rise along the route. An
    // index of -1 gives 0.
    for (int k = 0; k <= index && k < Count(); ++k)
        highest = std::max<int>(highest, stops_[size_t(k)].TicketNo);
    return highest;
}

int RouteModel::BoardingStop(int ticket) const {
    for (int k = 0; k < Count(); ++k)
        if (stops_[size_t(k)].TicketNo >= ticket) return k;
    return -1;
}

bool RouteModel::IssuesNewTicket(int index) const {
    const int16_t ticket = Stop(index).TicketNo;
    // With tickets 1, 2, 2, 3 the stops at 1 and 2 share a number and give false; the stop at 3
    // gives true.
    if (ticket < 1 || (index > 0 && IssuedUpTo(index - 1) >= ticket)) return false;
    for (int k = index + 1; k < Count(); ++k)
        if (stops_[size_t(k)].TicketNo == ticket) return false;
    return true;
}

void RouteModel::ShiftTickets(int fromStop, int ticket, int by) {
    for (int k = fromStop; k < Count(); ++k) {
        RouteStop& s = stops_[size_t(k)];
        // An insertion frees `ticket`, so its present holder moves up too; after a removal only
        // higher numbers close the gap.
        if (by > 0 ? s.TicketNo >= ticket : s.TicketNo > ticket) s.TicketNo = int16_t(s.TicketNo + by);
    }
    // Numbers above the last fare cell have no column to shift, but the stops are renumbered by
    // now.
    if (ticket < 1 || ticket > kHighestTicket) return;
    const auto first = size_t(ticket - 1);
    for (RouteStop& s : stops_) {
        auto begin = s.Cols.begin() + first, end = s.Cols.begin() + kHighestTicket;
        if (by > 0) {
            // Runs from the back because the ranges overlap. For ticket 2, fares 100, 200, 300
            // become 100, 0, 200, 300.
            std::move_backward(begin, end - 1, end);
            *begin = 0;
        } else {
            std::move(begin + 1, end, begin);
            *(end - 1) = 0;
        }
    }
}

void RouteModel::InsertStop(int at, std::string name, bool newTicket) {
    at = std::clamp(at, 0, Count());
    RouteStop stop;
    stop.Name = std::move(name);
    if (!stops_.empty()) stop.Cols = stops_[size_t(at > 0 ? at - 1 : 0)].Cols;
    const int before = at > 0 ? IssuedUpTo(at - 1) : 0;
    if (newTicket) {
        const int ticket = before + 1;
        ShiftTickets(at, ticket, +1);
        // Copied again because the shift has moved the columns of every row; the copy above has
        // the old layout.
        if (!stops_.empty()) stop.Cols = stops_[size_t(at > 0 ? at - 1 : 0)].Cols;
        stop.TicketNo = int16_t(ticket);
        stops_.insert(stops_.begin() + at, std::move(stop));
        if (ticket <= kHighestTicket) {
            // The new column: the fare of the ticket after it where that is held, else nothing yet.
            for (int k = at; k < Count(); ++k) {
                RouteStop& s = stops_[size_t(k)];
                // After the shift this is the old column `ticket`: a row 300, 200 with new ticket
                // 2 became 300, 0, 200 and now becomes 300, 200, 200.
                const int16_t next = ticket < kHighestTicket ? s.Column(ticket + 1) : 0;
                s.Column(ticket) = next != 0 ? next : (ticket > 1 ? s.Column(ticket - 1) : 0);
            }
        }
        ClearUnissued(at);
        return;
    }
    stop.TicketNo = int16_t(at > 0 ? before : (stops_.empty() ? 1 : stops_.front().TicketNo));
    stops_.insert(stops_.begin() + at, std::move(stop));
    ClearUnissued(at);
}

void RouteModel::ClearUnissued(int index) {
    RouteStop& s = stops_[size_t(index)];
    // The stop must already be in the list, as its own ticket counts.
    for (int j = std::max(IssuedUpTo(index), 0) + 1; j <= kHighestTicket; ++j)
        s.Column(j) = 0;
}

void RouteModel::DuplicateStop(int index) {
    RouteStop copy = Stop(index);
    stops_.insert(stops_.begin() + index + 1, std::move(copy));
}

void RouteModel::RemoveStop(int index) {
    // Both are read before the erase, while the stop is still there to compare with the others.
    const bool own = IssuesNewTicket(index);
    const int ticket = Stop(index).TicketNo;
    stops_.erase(stops_.begin() + index);
    if (own) ShiftTickets(index, ticket, -1);
}

void RouteModel::MoveStop(int from, int to) {
    if (from == to) return;
    const RouteStop moved = Stop(from);
    const bool own = IssuesNewTicket(from);
    RemoveStop(from);
    // Clamped after the removal, when the list is one shorter, so that `placed` below is the stop
    // InsertStop put in.
    to = std::clamp(to, 0, Count());
    InsertStop(to, moved.Name, own);
    RouteStop& placed = stops_[size_t(to)];
    // InsertStop sets only name, ticket and columns copied from a neighbour; the rest of the moved
    // stop is restored here, including its columns past the fare chart.
    placed.Position = moved.Position;
    placed.StoredName = moved.StoredName;
    std::copy(moved.Cols.begin() + kHighestTicket, moved.Cols.end(), placed.Cols.begin() + kHighestTicket);
}

}  // namespace tenlio
