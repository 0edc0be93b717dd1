// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// PluginInfo, the fourteen numbers that describe a ticket plug-in, and the property list the
// options dialog shows of them. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ticket/ticket_plugin.h"

namespace tenlio {

// Laid out as fourteen 32-bit values, 56 bytes, in this order.
struct PluginInfo {
    int32_t Reserved = 0;
    int32_t Width = 0;       // pixels
    int32_t Height = 0;      // pixels
    int32_t PrintsDate = 0;  // 1 = supported
    int32_t PrintsTime = 0;
    int32_t PrintsRoute = 0;
    int32_t PrintsStop = 0;
    int32_t PrintsBarcode = 0;
    int32_t BarcodeCount = 0;
    int32_t HighestRoute = 0;
    int32_t BarcodeScheme = 0;  // 1 = serial numbering, other = route number and return-trip flag
    int32_t FirstStop = 0;
    int32_t LastStop = 0;
    int32_t CompanyCount = 0;
};
static_assert(sizeof(PluginInfo) == 56);

PluginInfo InfoOf(const TicketPlugin& plugin);

// The lines of List1: five always, four more with barcodes, and the company switch last.
std::vector<std::string> PluginPropertyLines(const PluginInfo& info);

}  // namespace tenlio
