// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes broadcast data (route number + "tp.csv") in the layout ParseBroadcastData reads: code
// page 932, one entry a line ended by CR LF, the text in double quotes, then the two flags.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sound/broadcast_file.h"

namespace tenlio {

// Why the entry cannot be written so that it reads back the same (a line end, a character without
// a code page 932 form, a double quote in a text that must be quoted); empty when it can.
std::string BroadcastEntryProblem(const TapeEntry& entry);

// The file's bytes, or nullopt when a text cannot be written so that it reads back the same: a
// character without a code page 932 form, a line end, or a double quote in a text that also holds
// a comma or starts or ends with a space (a quoted text ends at its first quote).
std::optional<std::string> SerializeBroadcastData(const std::vector<TapeEntry>& entries);

}  // namespace tenlio
