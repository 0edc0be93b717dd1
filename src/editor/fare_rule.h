// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A fare rule: each stop lies in a fare zone or at a distance in kilometres, and a fare scale
// gives the fare for the zones (or kilometres) travelled. Filling the chart from it gives the
// fare for ticket j at stop k as the scale at the distance between the stop where ticket j is
// issued and stop k. The rule is kept in a small UTF-8 text file beside the route
// (docs/route-editor.md describes it), so it can be applied again after the stops change. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "editor/route_model.h"

namespace tenlio {

enum class FareBasis { Zones, Kilometres };
enum class FareRounding { Up, Nearest, Down };

// From this distance on (zones or km travelled), this fare.
struct FareBand {
    double From = 0;
    int Fare = 0;
    bool operator==(const FareBand&) const = default;
};

struct FareRule {
    FareBasis Basis = FareBasis::Zones;
    int BaseFare = 0;             // the fare for distance 0; alone, a uniform fare
    std::vector<FareBand> Bands;  // in rising order of From
    double StepAfter = 0;         // beyond this distance ...
    double StepSize = 0;          // ... every StepSize started (0: no steps) ...
    int StepFare = 0;             // ... adds this much
    int MinimumFare = 0;
    int RoundTo = 10;  // the fare is rounded to a multiple of this (1: not rounded)
    FareRounding Rounding = FareRounding::Up;

    // True when the fare depends on the distance, so every stop needs a position.
    bool NeedsPositions() const { return !Bands.empty() || StepSize > 0; }
    bool operator==(const FareRule&) const = default;
};

// The scale at a distance, then the minimum, then the rounding; at most 32767.
int FareAt(const FareRule& rule, double distance);

// The fare chart the rule gives: for each stop, columns 1 to 60, 0 for the tickets not issued
// there. A string says why it cannot: a stop without a position while the rule needs them.
std::variant<std::vector<std::array<int16_t, kFareCells>>, std::string> FaresFromRule(const RouteModel& route,
                                                                                      const FareRule& rule);

// The rule file: the rule and the stops' positions by name, in running order.
struct FareRuleFile {
    FareRule Rule;
    std::vector<std::pair<std::string, double>> Positions;
    bool operator==(const FareRuleFile&) const = default;
};

// A line the file cannot be read at.
struct FareRuleError {
    int Line = 0;
    std::string Message;
};

std::variant<FareRuleFile, FareRuleError> ParseFareRuleFile(std::string_view utf8);
std::string WriteFareRuleFile(const FareRuleFile& file);

// The positions of the file given to the route's stops: the k-th position goes to stop k when
// the names agree, otherwise to the next stop of that name that has none yet.
void ApplyPositions(RouteModel& route, const std::vector<std::pair<std::string, double>>& positions);
// The route's positions by name, for the file; stops without one are left out.
std::vector<std::pair<std::string, double>> PositionsOf(const RouteModel& route);

// "zones" or "km".
std::string_view BasisName(FareBasis basis);

}  // namespace tenlio
