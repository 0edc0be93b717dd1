// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundled sample routes: what the demo relies on, so a regenerated CSV cannot lose it.
#include <gtest/gtest.h>
#include <set>

#include "route_fixtures.h"

namespace tenlio {
namespace {

// Each CSV named in the suite is read through SampleRoute into records, which the parameterised
// tests check stop by stop. The fare test compares each stop with the one before it, so the order
// of lines in the CSV matters. The name tests work on the raw CP932 bytes, because it is byte
// positions that decide how a name is split. Column numbers here count from 1, while Cols is
// indexed from 0.
constexpr int kFareColumns = 60;
constexpr int kStepSoundColumn = 70;

// A CSV that cannot be read is recorded as a failure and gives an empty list, so the caller goes
// on and must cope with no stops.
std::vector<RouteRecord> SampleRoute(const std::string& route) {
    auto read = ReadRouteCsv(testing::ReadAll(std::string(TENLIO_SAMPLE_SOURCES) + "/" + route + ".csv"));
    if (auto* error = std::get_if<RouteCsvError>(&read)) ADD_FAILURE() << route << ".csv: " << Describe(*error);
    return read.index() == 0 ? std::get<0>(read) : std::vector<RouteRecord>{};
}

int16_t Fare(const RouteRecord& r, int ticket) { return r.Cols[static_cast<size_t>(ticket - 1)]; }

class SampleRouteChart : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleRouteChart, FollowsAFareChart) {
    const auto stops = SampleRoute(GetParam());
    ASSERT_GE(stops.size(), 2u);
    EXPECT_EQ(stops.front().TicketNo, 1);
    for (size_t k = 0; k < stops.size(); ++k) {
        const RouteRecord& stop = stops[k];
        SCOPED_TRACE("stop " + std::to_string(k + 1));
        // The ticket number stays or rises by one from stop to stop: 1, 1, 2, 3 passes, 1, 3 does
        // not.
        if (k > 0) {
            EXPECT_GE(stop.TicketNo, stops[k - 1].TicketNo);
            EXPECT_LE(stop.TicketNo, stops[k - 1].TicketNo + 1);
        }
        // With TicketNo 3, columns 1 to 3 might hold 210, 180, 160 and columns 4 to 60 must be 0.
        for (int i = 1; i <= kFareColumns; ++i) {
            const int16_t fare = Fare(stop, i);
            if (i > stop.TicketNo) {
                EXPECT_EQ(fare, 0) << "ticket " << i << " is not issued yet";
                continue;
            }
            EXPECT_GT(fare, 0) << "ticket " << i;
            EXPECT_EQ(fare % 10, 0) << "ticket " << i;
            if (i > 1) {
                EXPECT_LE(fare, Fare(stop, i - 1)) << "a later ticket rides no further";
            }
            // A ticket first issued at this stop has no fare at the previous one to compare with.
            if (k > 0 && i <= stops[k - 1].TicketNo) {
                EXPECT_GE(fare, Fare(stops[k - 1], i)) << "the fare falls along the route";
            }
        }
        EXPECT_TRUE(stop.Cols[kStepSoundColumn - 1] >= 0 && stop.Cols[kStepSoundColumn - 1] <= 3);
    }
}

// The board draws a name two bytes at a time: a half-width character must not pair with half of
// a full-width one, so half-width characters come in pairs (or one at the very end).
TEST_P(SampleRouteChart, EveryTwoByteUnitOfEveryNameIsWhole) {
    for (const RouteRecord& stop : SampleRoute(GetParam())) {
        const std::string& name = stop.NameBytes;
        std::set<size_t> starts;  // where each character of the name begins
        // For "A駅" the characters begin at bytes 0 and 1, so the unit at byte 2 is split; for
        // "AB駅" they begin at 0, 1 and 2, and units 0 and 2 are whole.
        for (size_t i = 0; i < name.size();) {
            starts.insert(i);
            const auto lead = static_cast<unsigned char>(name[i]);
            i += (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
        }
        for (size_t unit = 0; unit < name.size(); unit += 2)
            EXPECT_TRUE(starts.count(unit)) << *DecodeCp932(name) << ": unit " << unit / 2 + 1 << " is split";
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, SampleRouteChart, ::testing::Values("0", "12"));

TEST(SampleRoute, RouteZeroShowsEveryNameLayout) {
    const auto stops = SampleRoute("0");
    EXPECT_GE(stops.size(), 20u);
    std::set<size_t> fullWidthLengths;
    bool halfWidth = false;
    std::set<int16_t> stepSounds;
    for (const RouteRecord& stop : stops) {
        const std::string utf8 = *DecodeCp932(stop.NameBytes);
        size_t characters = 0;
        // Counts the bytes that are not UTF-8 continuation bytes, which gives one per character.
        for (unsigned char c : utf8)
            characters += (c & 0xC0) != 0x80;
        if (stop.NameBytes.size() == 2 * characters) fullWidthLengths.insert(characters);
        // One single-byte character is enough: "JR駅" has 4 bytes for 3 characters, and 4 is less
        // than 6.
        halfWidth = halfWidth || stop.NameBytes.size() < 2 * characters;
        stepSounds.insert(stop.Cols[kStepSoundColumn - 1]);
    }
    for (size_t length : {1u, 2u, 3u, 6u, 8u})
        EXPECT_TRUE(fullWidthLengths.count(length)) << length;
    EXPECT_GT(*fullWidthLengths.rbegin(), 9u);
    EXPECT_TRUE(halfWidth);
    EXPECT_EQ(stepSounds, (std::set<int16_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace tenlio
