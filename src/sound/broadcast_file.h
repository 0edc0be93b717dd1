// The broadcast data file (route number + "tp.csv"): one announcement per line, code page 932,
// lines ended by CR LF, three fields: the text (in double quotes when it holds commas), the step
// flag and the sound flag, each a decimal integer from -32768 to 32767.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tenlio {

struct TapeEntry {
    std::string Text;       // UTF-8
    int16_t StepFlag = 0;   // 1: the fare display steps with this entry
    int16_t SoundFlag = 0;  // 1 to 3: the pre-broadcast sound to play
    bool operator==(const TapeEntry&) const = default;
};

// The entries of a whole file, in file order; nullopt when the file has no lines or any line is
// not a valid record (not three fields, a flag that is not a number or is out of range, an
// unclosed quote, bytes that are not code page 932).
std::optional<std::vector<TapeEntry>> ParseBroadcastData(std::string_view cp932);

}  // namespace tenlio
