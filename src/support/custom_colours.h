// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour picker's custom colours, as the picker and the settings file share them.
#pragma once

#include <array>
#include <cstdint>

namespace tenlio {

// Sixteen colours 0x00BBGGRR in use; the seventeenth is kept as it is.
using CustomColourTable = std::array<int32_t, 17>;

}  // namespace tenlio
