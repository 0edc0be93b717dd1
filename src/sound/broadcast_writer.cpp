// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/broadcast_writer.h"

#include "sound/csv_fields.h"
#include "support/cp932.h"

namespace tenlio {

std::optional<std::string> SerializeBroadcastData(const std::vector<TapeEntry>& entries) {
    std::string file;
    for (const TapeEntry& entry : entries) {
        const std::string_view text = entry.Text;
        if (text.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
        auto bytes = EncodeCp932(text);
        if (!bytes) return std::nullopt;
        if (text.find('"') == std::string_view::npos) {
            file += '"' + *bytes + '"';
        } else {
            if (text.find(',') != std::string_view::npos || TrimBlanks(text) != text || text.front() == '"')
                return std::nullopt;
            file += *bytes;
        }
        file += ',' + std::to_string(entry.StepFlag) + ',' + std::to_string(entry.SoundFlag) + "\r\n";
    }
    return file;
}

}  // namespace tenlio
