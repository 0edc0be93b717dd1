// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the units of a stop name of c full-width characters stand, c = 1 to 8, as the layout
// tables of the stop-name line give them: without the "次は" prefix and after it.
#pragma once

#include <vector>

namespace tenlio::testing {

inline const std::vector<std::vector<int>> kUnitXsWithoutPrefix = {
    {188},
    {135, 243},
    {81, 189, 297},
    {67, 148, 229, 310},
    {27, 108, 189, 270, 351},
    {21, 87, 153, 219, 285, 351},
    {18, 75, 132, 189, 246, 303, 360},
    {0, 54, 108, 162, 216, 270, 324, 378},
};

inline const std::vector<std::vector<int>> kUnitXsAfterPrefix = {
    {242},
    {188, 296},
    {162, 243, 324},
    {135, 207, 279, 351},
    {135, 189, 243, 297, 351},
    {108, 162, 216, 270, 324, 378},
    {108, 162, 216, 270, 324, 378, 432},
    {108, 162, 216, 270, 324, 378, 432, 486},
};

// The places of a name of c characters.
inline const std::vector<int>& UnitXs(int c, bool prefix) {
    return (prefix ? kUnitXsAfterPrefix : kUnitXsWithoutPrefix)[size_t(c - 1)];
}

}  // namespace tenlio::testing
