// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/route_problems.h"

#include "support/cp932.h"

namespace tenlio {
namespace {

using Severity = RouteProblem::Severity;
using Place = RouteProblem::Place;

// Checks a route document and lists what the board or the voice would stumble over. FindProblems
// runs four passes, over the stops, the fares, the announcements and the reading dictionary, and
// they share one ProblemList. That list keeps entries up to its limit and merely counts the rest,
// so the passes need no check of their own. Take closes the list and has to come last.
class ProblemList {
public:
    explicit ProblemList(size_t limit) : limit_(limit) {}
    void Add(Severity level, Place where, int row, int column, std::string text) {
        if (problems_.size() < limit_)
            problems_.push_back({level, where, row, column, std::move(text)});
        else
            ++more_;
    }
    // With a limit of 1000 and 1003 problems, the result has 1001 entries: the first 1000 and a
    // closing "3 more problems". The list is moved out, so call this once.
    std::vector<RouteProblem> Take() {
        if (more_ > 0)
            problems_.push_back({Severity::Warning, Place::Route, -1, 0, std::to_string(more_) + " more problems"});
        return std::move(problems_);
    }

private:
    size_t limit_;
    size_t more_ = 0;
    std::vector<RouteProblem> problems_;
};

std::string StopLabel(const RouteModel& route, int k) {
    return "stop " + std::to_string(k + 1) + (route.Stop(k).Name.empty() ? "" : " (" + route.Stop(k).Name + ")");
}

void CheckStops(const RouteModel& route, const UnreadPart& unread, ProblemList& list) {
    if (route.Count() < 2)
        list.Add(Severity::Error, Place::Route, -1, 0,
                 "a route needs at least 2 stops; the board accepts no section of " + std::to_string(route.Count()));
    if (route.Count() > kRouteRows)
        list.Add(Severity::Error, Place::Route, -1, 0,
                 std::to_string(route.Count()) + " stops; the board holds " + std::to_string(kRouteRows));
    for (int k = 0; k < route.Count(); ++k) {
        const RouteStop& s = route.Stop(k);
        const std::string label = StopLabel(route, k);
        if (s.Name.empty()) list.Add(Severity::Error, Place::Stop, k, 0, label + ": the name is empty");
        // A name with stored bytes is judged by whether those bytes decode; one without is judged
        // by whether its text encodes. The voice is asked about a name only after this test
        // passes.
        if (s.StoredName ? !DecodeCp932(*s.StoredName) : !EncodeCp932(s.Name))
            list.Add(Severity::Error, Place::Stop, k, 0,
                     label + ": the name has a character without a code page 932 form");
        else if (unread && !s.Name.empty())
            if (const std::string part = unread(s.Name); !part.empty())
                list.Add(Severity::Warning, Place::Stop, k, 0,
                         label + ": the voice cannot read " + part + "; give it a reading");
        // Zero passes this test without a report.
        if (s.TicketNo > kHighestTicket || s.TicketNo < 0)
            list.Add(Severity::Error, Place::Stop, k, 0,
                     label + ": ticket number " + std::to_string(s.TicketNo) + " has no fare cell (1 to 60)");
        // Compared with the stop just before, and equal numbers pass. Tickets 3, 1, 2 give one
        // report, at the second stop, since 2 does not fall from 1.
        if (k > 0 && s.TicketNo < route.Stop(k - 1).TicketNo)
            list.Add(Severity::Error, Place::Stop, k, 0,
                     label + ": the ticket number falls from " + std::to_string(route.Stop(k - 1).TicketNo) + " to " +
                         std::to_string(s.TicketNo));
    }
}

void CheckFares(const RouteModel& route, ProblemList& list) {
    for (int k = 0; k < route.Count(); ++k) {
        const RouteStop& s = route.Stop(k);
        const int issued = route.IssuedUpTo(k);
        // Zero at the first stop keeps the fall check below from reading a stop before it, as j
        // starts at 1.
        const int issuedBefore = k > 0 ? route.IssuedUpTo(k - 1) : 0;
        for (int j = 1; j <= kFareCells; ++j) {
            const int fare = s.Column(j);
            const auto add = [&](Severity level, const std::string& what) {
                list.Add(level, Place::Fare, k, j, StopLabel(route, k) + ", ticket " + std::to_string(j) + ": " + what);
            };
            if (fare > 9999)
                add(Severity::Error, std::to_string(fare) + " is over 9999; the cell shows only its last four digits");
            else if (fare < -1)
                add(Severity::Error, std::to_string(fare) + " is negative; only -1 has a meaning");
            // Independent of the range check above, so 10000 for an unissued ticket gives both an
            // error and a warning.
            if (j > issued && fare != 0 && fare != -1) add(Severity::Warning, "a fare for a ticket not issued yet");
            // Only tickets already issued at the previous stop are compared. A drop from 300 to
            // 250 is reported; a change to 0 or -1 is not, as those are no amounts.
            if (j <= issuedBefore && fare > 0 && route.Stop(k - 1).Column(j) > fare)
                add(Severity::Warning, "the fare falls from " + std::to_string(route.Stop(k - 1).Column(j)) + " to " +
                                           std::to_string(fare));
        }
    }
}

void CheckTape(const std::vector<TapeEntry>& tape, const UnreadPart& unread, ProblemList& list) {
    for (size_t i = 0; i < tape.size(); ++i) {
        const std::string label = "announcement " + std::to_string(i + 1);
        if (const std::string why = BroadcastEntryProblem(tape[i]); !why.empty())
            list.Add(Severity::Error, Place::Announcement, int(i), 0,
                     label + ": " + why + "; the file would be refused");
        else if (unread)
            if (const std::string part = unread(tape[i].Text); !part.empty())
                list.Add(Severity::Warning, Place::Announcement, int(i), 0,
                         label + ": the voice cannot read " + part + "; add it to " + kReadingDictionaryName);
    }
}

void CheckReadings(const ReadingFile& readings, ProblemList& list) {
    // Row is the index among all the dictionary's lines, not among the rows of a table that leaves
    // some out.
    for (size_t i = 0; i < readings.Lines().size(); ++i)
        if (const std::string& why = readings.Lines()[i].Problem; !why.empty())
            list.Add(Severity::Warning, Place::Reading, int(i), 0,
                     std::string(kReadingDictionaryName) + " line " + std::to_string(i + 1) + ": " + why +
                         "; the voice skips it");
}

}  // namespace

std::vector<RouteProblem> FindProblems(const RouteDocument& document, const UnreadPart& unread, size_t limit) {
    ProblemList list(limit);
    // The passes use up the limit in this order, so many stop and fare problems can leave the
    // later parts just a share of the final count.
    CheckStops(document.Route, unread, list);
    CheckFares(document.Route, list);
    CheckTape(document.Tape, unread, list);
    CheckReadings(document.Readings, list);
    return list.Take();
}

}  // namespace tenlio
