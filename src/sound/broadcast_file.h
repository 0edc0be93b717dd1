// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The broadcast data file (route number + "tp.csv"): one announcement per line, code page 932,
// lines ended by CR LF, three fields: the text (in double quotes when it holds commas), the step
// flag and the sound flag, each a decimal integer from -32768 to 32767.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tenlio {

struct TapeEntry {
    std::string Text;       // UTF-8
    int16_t StepFlag = 0;   // 1: the fare display steps with this entry
    int16_t SoundFlag = 0;  // 1 to 3: the pre-broadcast sound to play
    bool operator==(const TapeEntry&) const = default;
};

// No broadcast data file is read past this: room for lines of ten million characters.
constexpr size_t kMaxBroadcastFileBytes = size_t{64} << 20;

// Why a file is refused: the line it is on (from 1; 0 for the file as a whole) and the reason.
struct BroadcastFault {
    int Line = 0;
    std::string Reason;
    bool operator==(const BroadcastFault&) const = default;
};

// "line 3: the reason", or the reason alone when it concerns the whole file.
std::string Describe(const BroadcastFault& fault);

// The entries of a whole file, in file order, or why it is refused: no entries, any line that is
// not a valid record (not three fields, a flag that is not a number or is out of range, an unclosed
// quote, bytes that are not code page 932), an empty line other than the last.
std::variant<std::vector<TapeEntry>, BroadcastFault> ParseBroadcastData(std::string_view cp932);

}  // namespace tenlio
