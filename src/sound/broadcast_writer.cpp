// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/broadcast_writer.h"

#include "sound/csv_fields.h"
#include "support/cp932.h"

namespace tenlio {

// Turns entries into the file's bytes and refuses the whole list at the first entry that would not
// read back the same. SerializeBroadcastData puts each entry through BroadcastEntryProblem first
// and relies on those checks when it encodes the text and chooses the quoting.
std::string BroadcastEntryProblem(const TapeEntry& entry) {
    const std::string_view text = entry.Text;
    if (text.find_first_of("\r\n") != std::string_view::npos) return "the text holds a line break";
    if (!EncodeCp932(text)) return "the text has a character without a code page 932 form";
    if (text.find('"') != std::string_view::npos &&
        (text.find(',') != std::string_view::npos || TrimBlanks(text) != text || text.front() == '"'))
        return "a text with a comma or blanks at its ends cannot hold a double quote";
    return {};
}

std::optional<std::string> SerializeBroadcastData(const std::vector<TapeEntry>& entries) {
    std::string file;
    for (const TapeEntry& entry : entries) {
        if (!BroadcastEntryProblem(entry).empty()) return std::nullopt;
        const std::string_view text = entry.Text;
        const std::string bytes = *EncodeCp932(text);
        // A quoted field ends at its first quote, so a text with a quote inside goes bare: 5"x
        // with flags 1 and 0 becomes 5"x,1,0.
        file += text.find('"') == std::string_view::npos ? '"' + bytes + '"' : bytes;
        file += ',' + std::to_string(entry.StepFlag) + ',' + std::to_string(entry.SoundFlag) + "\r\n";
    }
    return file;
}

}  // namespace tenlio
