// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/fare_rule.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tenlio {
namespace {

// Slack for decimal fractions that binary cannot hold exactly: 1.1 - 1 comes out slightly above
// 0.1.
constexpr double kEpsilon = 1e-9;

// The carriage return is in the set because the parser splits at line feeds alone, which leaves
// one at the end of each line of a Windows file.
std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The first word of `s` and what follows it.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view s) {
    // Calling this again on the remainder takes a value apart: "2 0.5 10" gives "2" and "0.5 10",
    // then "0.5" and "10".
    s = Trimmed(s);
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), Trimmed(s.substr(space))};
}

std::optional<double> Number(std::string_view s) {
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be used up, so "3km" is refused. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> Yen(std::string_view s) {
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The upper limit is the largest value an int16_t fare cell holds; "240.5" fails because the
    // reading stops at the point.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < 0 || value > 32767) return std::nullopt;
    return value;
}

// The shortest text that reads back as the number: 2, 0.5, 12.25.
std::string Decimal(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// Reading and writing both go through this table, so a written word is one the parser knows.
constexpr std::pair<FareRounding, std::string_view> kRoundings[] = {
    {FareRounding::Up, "up"}, {FareRounding::Nearest, "nearest"}, {FareRounding::Down, "down"}};

}  // namespace

std::string_view BasisName(FareBasis basis) { return basis == FareBasis::Zones ? "zones" : "km"; }

// The order is base or band, steps on top, minimum, rounding, cap. With base 200, "band = 3 240"
// and "step = 2 0.5 10", a distance of 3.2 takes 240 from the band, then 1.2 / 0.5 = 2.4 counts as
// 3 steps, giving 270.
int FareAt(const FareRule& rule, double distance) {
    // Positions may fall as well as rise along the route; the sign of the difference is dropped.
    distance = std::abs(distance);
    double fare = rule.BaseFare;
    // The last band that matches wins, so the bands must be in rising order, as the parser
    // demands.
    for (const FareBand& band : rule.Bands)
        if (distance + kEpsilon >= band.From) fare = band.Fare;
    // A started step counts in full. At 1.1 with steps of 0.1 after 1, the quotient is a hair
    // above 1; without the epsilon it would round up to 2 steps.
    if (rule.StepSize > 0 && rule.StepFare > 0 && distance > rule.StepAfter + kEpsilon) {
        // Past 32767 yen the count of steps no longer matters.
        const double steps = std::ceil((distance - rule.StepAfter) / rule.StepSize - kEpsilon);
        fare += std::min(steps, 32767.0) * rule.StepFare;
    }
    // The minimum is applied before rounding and so is rounded too: 175 becomes 180 when rounding
    // up to 10.
    fare = std::max<double>(fare, rule.MinimumFare);
    if (rule.RoundTo > 1) {
        // For 235 and RoundTo 10 this is 23.5: up and nearest give 240, down gives 230. The
        // epsilon keeps a fare that is already a multiple where it is.
        const double units = fare / rule.RoundTo;
        const double rounded = rule.Rounding == FareRounding::Up     ? std::ceil(units - kEpsilon)
                               : rule.Rounding == FareRounding::Down ? std::floor(units + kEpsilon)
                                                                     : std::floor(units + 0.5);
        fare = rounded * rule.RoundTo;
    }
    // The cap lets FaresFromRule narrow the result to int16_t.
    return int(std::min<double>(fare, 32767));
}

// Gives one row of cells per stop, or a message naming the first stop that lacks a position the
// rule needs.
std::variant<std::vector<std::array<int16_t, kFareCells>>, std::string> FaresFromRule(const RouteModel& route,
                                                                                      const FareRule& rule) {
    if (rule.NeedsPositions()) {
        for (int k = 0; k < route.Count(); ++k)
            if (!route.Stop(k).Position)
                return "stop " + std::to_string(k + 1) + " (" + route.Stop(k).Name + ") has no " +
                       (rule.Basis == FareBasis::Zones ? "fare zone" : "distance");
    }
    // The 0 stands in only when the rule needs no positions, since the check above has returned
    // otherwise.
    const auto position = [&](int k) { return route.Stop(k).Position.value_or(0); };
    std::vector<std::array<int16_t, kFareCells>> chart(size_t(route.Count()));
    // Indexed by ticket number from 1, hence the extra element; the chart's cells count from 0.
    std::array<int, kFareCells + 1> boarding{};
    for (int j = 1; j <= kFareCells; ++j)
        boarding[size_t(j)] = route.BoardingStop(j);
    int issued = 0;
    for (int k = 0; k < route.Count(); ++k) {
        // The running maximum keeps a row from getting shorter when a later stop has a lower
        // number. Ticket numbers 1, 1, 2 fill one, one and two cells; the cells beyond stay 0.
        issued = std::max<int>(issued, route.Stop(k).TicketNo);
        for (int j = 1; j <= std::min(issued, kFareCells); ++j)
            chart[size_t(k)][size_t(j - 1)] = int16_t(FareAt(rule, position(k) - position(boarding[size_t(j)])));
    }
    return chart;
}

// Stops at the first bad line and returns its number. A repeated key replaces the earlier value,
// except band and stop, which add to their lists.
std::variant<FareRuleFile, FareRuleError> ParseFareRuleFile(std::string_view text) {
    FareRuleFile file;
    FareRule& rule = file.Rule;
    rule.RoundTo = 1;  // a file without a round line rounds nothing
    // A UTF-8 byte order mark would otherwise stick to the first line and hide its key or its '#'.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the number matches what a text editor shows.
        ++number;
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view{} : text.substr(lf + 1);
        line = Trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        const auto fail = [number](std::string message) { return FareRuleError{number, std::move(message)}; };
        // Splitting at the first '=' lets a stop's name contain one.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) return fail("expected \"key = value\"");
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        const auto [first, rest] = FirstWord(value);
        if (key == "basis") {
            if (value == "zones")
                rule.Basis = FareBasis::Zones;
            else if (value == "km")
                rule.Basis = FareBasis::Kilometres;
            else
                return fail("basis is \"zones\" or \"km\", not \"" + std::string(value) + "\"");
        } else if (key == "fare" || key == "minimum") {
            const auto yen = Yen(value);
            if (!yen)
                return fail(std::string(key) + " takes a fare from 0 to 32767, not \"" + std::string(value) + "\"");
            (key == "fare" ? rule.BaseFare : rule.MinimumFare) = *yen;
        } else if (key == "band") {
            const auto from = Number(first);
            const auto yen = Yen(rest);
            if (!from || *from < 0 || !yen) return fail("band takes a distance and a fare: \"band = 3 240\"");
            // An equal distance is refused as well, since FareAt would never use the earlier of
            // the two bands.
            if (!rule.Bands.empty() && *from <= rule.Bands.back().From)
                return fail("bands go in rising order of distance");
            rule.Bands.push_back({*from, *yen});
        } else if (key == "step") {
            const auto [size, fareText] = FirstWord(rest);
            const auto after = Number(first), by = Number(size);
            const auto yen = Yen(fareText);
            // The size must be above 0 because FareAt divides by it.
            if (!after || *after < 0 || !by || *by <= 0 || !yen)
                return fail("step takes where it starts, its size and its fare: \"step = 2 0.5 10\"");
            rule.StepAfter = *after;
            rule.StepSize = *by;
            rule.StepFare = *yen;
        } else if (key == "round") {
            const auto to = Yen(first);
            // The direction may be left out: "round = 10" rounds up.
            const std::string_view way = rest.empty() ? std::string_view("up") : rest;
            const auto how = std::find_if(std::begin(kRoundings), std::end(kRoundings),
                                          [way](const auto& r) { return r.second == way; });
            if (!to || *to < 1 || how == std::end(kRoundings))
                return fail("round takes a number of yen and up, nearest or down: \"round = 10 up\"");
            rule.RoundTo = *to;
            rule.Rounding = how->first;
        } else if (key == "stop") {
            const auto at = Number(first);
            // The name comes last and is the whole remainder, so it may contain spaces.
            if (!at || rest.empty()) return fail("stop takes a position and a name: \"stop = 2 駅前\"");
            file.Positions.emplace_back(std::string(rest), *at);
        } else {
            return fail("unknown key \"" + std::string(key) + "\"");
        }
    }
    return file;
}

// Writes the keys ParseFareRuleFile reads. The step and minimum lines are left out when they are
// not in use.
std::string WriteFareRuleFile(const FareRuleFile& file) {
    const FareRule& rule = file.Rule;
    std::string out = "# Fare rule (UTF-8). See docs/route-editor.md.\n";
    out += "basis = " + std::string(BasisName(rule.Basis)) + "\n";
    out += "fare = " + std::to_string(rule.BaseFare) + "\n";
    for (const FareBand& band : rule.Bands)
        out += "band = " + Decimal(band.From) + " " + std::to_string(band.Fare) + "\n";
    if (rule.StepSize > 0)
        out += "step = " + Decimal(rule.StepAfter) + " " + Decimal(rule.StepSize) + " " +
               std::to_string(rule.StepFare) + "\n";
    if (rule.MinimumFare > 0) out += "minimum = " + std::to_string(rule.MinimumFare) + "\n";
    for (const auto& [rounding, name] : kRoundings)
        if (rounding == rule.Rounding)
            out += "round = " + std::to_string(rule.RoundTo) + " " + std::string(name) + "\n";
    for (const auto& [name, at] : file.Positions)
        out += "stop = " + Decimal(at) + " " + name + "\n";
    return out;
}

// Matches by name, going forward from the last match. With stops A, B, A and positions for A, B,
// A, the second A reaches the third stop. Stops that are not named keep the position they have.
void ApplyPositions(RouteModel& route, const std::vector<std::pair<std::string, double>>& positions) {
    std::vector<bool> given(size_t(route.Count()), false);
    int cursor = 0;
    for (const auto& [name, at] : positions) {
        int found = -1;
        // The second pass starts from the top and finds stops that lie before the cursor, as when
        // the list is in another order than the route.
        for (int pass = 0; pass < 2 && found < 0; ++pass)
            for (int k = pass == 0 ? cursor : 0; k < route.Count(); ++k)
                if (!given[size_t(k)] && route.Stop(k).Name == name) {
                    found = k;
                    break;
                }
        // An unknown name is passed over without moving the cursor, so the names after it still
        // match in order.
        if (found < 0) continue;
        given[size_t(found)] = true;
        route.SetPosition(found, at);
        cursor = found + 1;
    }
}

// The list follows the route's order, which ApplyPositions relies on to tell stops of the same
// name apart.
std::vector<std::pair<std::string, double>> PositionsOf(const RouteModel& route) {
    std::vector<std::pair<std::string, double>> positions;
    for (const RouteStop& s : route.Stops())
        if (s.Position) positions.emplace_back(s.Name, *s.Position);
    return positions;
}

}  // namespace tenlio
