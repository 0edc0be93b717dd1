// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The broadcast data file (<route>tp.csv). Every entry parsed is one line of the file, its text
// has a code page 932 form, and the entries written back as a file parse to the same entries.
#include "fuzz_support.h"
#include "sound/broadcast_file.h"
#include "support/cp932.h"

using namespace tenlio;

namespace {

// A text with a double quote was read unquoted (a quoted text ends at its first quote), so it
// has no comma and no space at either end, and goes back unquoted; any other goes back quoted.
std::string WriteBack(const std::vector<TapeEntry>& entries) {
    std::string file;
    for (const TapeEntry& entry : entries) {
        const std::string text = *EncodeCp932(entry.Text);
        file += entry.Text.find('"') == std::string::npos ? '"' + text + '"' : text;
        file += ',' + std::to_string(entry.StepFlag) + ',' + std::to_string(entry.SoundFlag) + "\r\n";
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const auto parsed = ParseBroadcastData(bytes);
    const auto* entries = std::get_if<std::vector<TapeEntry>>(&parsed);
    if (!entries) {
        fuzz::Check(!std::get<BroadcastFault>(parsed).Reason.empty(), "a refused file says why");
        return 0;
    }

    size_t lines = 0, lastLine = 0;
    for (size_t at = 0; at < bytes.size();
         at = bytes.find('\n', at) == std::string_view::npos ? bytes.size() : bytes.find('\n', at) + 1) {
        ++lines;
        lastLine = at;
    }
    // One empty line may follow the last entry.
    if (const std::string_view last = bytes.substr(lastLine);
        last == "" || last == "\r" || last == "\n" || last == "\r\n")
        if (lines > 1) --lines;
    fuzz::Check(entries->size() == lines, "one entry per line");
    for (const TapeEntry& entry : *entries) {
        fuzz::Check(entry.Text.find('\n') == std::string::npos, "a text stays on its line");
        fuzz::Check(EncodeCp932(entry.Text).has_value(), "a text has a code page 932 form");
    }
    const auto reread = ParseBroadcastData(WriteBack(*entries));
    const auto* rereadEntries = std::get_if<std::vector<TapeEntry>>(&reread);
    fuzz::Check(rereadEntries && *rereadEntries == *entries, "the entries written back parse to the same entries");
    return 0;
}
