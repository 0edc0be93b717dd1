// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The value a seven-segment cell holds: empty, a 16-bit or 32-bit number, a real number or text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tenlio {

using DegitValue = std::variant<std::monostate, int16_t, int32_t, double, std::string>;

}  // namespace tenlio
