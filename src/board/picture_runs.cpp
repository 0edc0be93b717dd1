// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/picture_runs.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace tenlio {
namespace {

// Turns a picture into a compact byte string of header, colour table and runs, and expands it
// again. The encoder gathers colours and run bytes in one pass, then writes the table ahead of the
// runs, as its length is known only at the end. The decoder relies on SizeOfRuns to find the
// header and table complete before it reads them.
constexpr std::size_t kHeaderBytes = 6;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// Each byte but the last takes the low seven bits; the cast drops the rest. 300 becomes 0xAC 0x02,
// and 0 a single zero byte.
void PutNumber(std::vector<uint8_t>& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(uint8_t(value | 0x80));
        value >>= 7;
    }
    out.push_back(uint8_t(value));
}

// There is no bounds check here: callers first make sure that both bytes exist.
uint32_t Get16(std::span<const uint8_t> in, std::size_t at) { return in[at] | uint32_t(in[at + 1]) << 8; }

// The LEB128 number at `at`, which moves past it; none where it is cut off or exceeds 32 bits.
std::optional<uint32_t> GetNumber(std::span<const uint8_t> in, std::size_t& at) {
    uint32_t value = 0;
    for (int shift = 0; shift < 35 && at < in.size(); shift += 7) {
        const uint8_t byte = in[at++];
        value |= uint32_t(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return value;
    }
    return std::nullopt;
}

}  // namespace

std::vector<uint8_t> EncodeRuns(int width, int height, std::span<const uint32_t> pixels) {
    std::vector<uint32_t> colours;
    std::unordered_map<uint32_t, uint32_t> indexOf;
    std::vector<uint8_t> body;
    for (std::size_t at = 0; at < pixels.size();) {
        const uint32_t colour = pixels[at];
        std::size_t end = at + 1;
        while (end < pixels.size() && pixels[end] == colour)
            ++end;
        // A new colour's index is the table's length before it is appended, so pixels A A B A give
        // the table A, B and the runs (2, 0), (1, 1), (1, 0).
        const auto [it, added] = indexOf.try_emplace(colour, uint32_t(colours.size()));
        if (added) colours.push_back(colour);
        PutNumber(body, uint32_t(end - at));
        PutNumber(body, it->second);
        at = end;
    }
    std::vector<uint8_t> out;
    Put16(out, uint32_t(width));
    Put16(out, uint32_t(height));
    Put16(out, uint32_t(colours.size()));
    for (uint32_t colour : colours) {
        Put16(out, colour & 0xFFFF);
        Put16(out, colour >> 16);
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

RunsSize SizeOfRuns(std::span<const uint8_t> runs) {
    if (runs.size() < kHeaderBytes) return {};
    const std::size_t colours = Get16(runs, 4);
    if (runs.size() < kHeaderBytes + 4 * colours) return {};
    return {int(Get16(runs, 0)), int(Get16(runs, 2))};
}

bool DecodeRuns(std::span<const uint8_t> runs, uint32_t* pixels, std::size_t stride) {
    const RunsSize size = SizeOfRuns(runs);
    // This catches a failed header check as well as a zero side; past it the table reads below
    // stay in range.
    if (size.Width == 0 || size.Height == 0) return false;
    const std::size_t width = std::size_t(size.Width);
    const std::size_t colourCount = Get16(runs, 4);
    std::vector<uint32_t> colours(colourCount);
    for (std::size_t i = 0; i < colourCount; ++i)
        colours[i] = Get16(runs, kHeaderBytes + 4 * i) | Get16(runs, kHeaderBytes + 4 * i + 2) << 16;
    std::size_t rowsLeft = std::size_t(size.Height);
    std::size_t x = 0;
    uint32_t* row = pixels;
    std::size_t at = kHeaderBytes + 4 * colourCount;
    while (at < runs.size()) {
        const auto length = GetNumber(runs, at);
        const auto index = length ? GetNumber(runs, at) : std::nullopt;
        if (!length || !index || *length == 0 || *index >= colourCount) return false;
        const uint32_t colour = colours[*index];
        // A run may reach over the ends of rows.
        for (std::size_t left = *length; left > 0;) {
            // Checked before each fill, so no pixel is written below the last row.
            if (rowsLeft == 0) return false;  // more pixels than the picture holds
            // In a picture 4 wide, a run of 6 starting at x = 3 is filled as 1, 4 and 1, leaving x
            // at 1.
            const std::size_t part = std::min(left, width - x);
            std::fill_n(row + x, part, colour);
            left -= part;
            x += part;
            if (x == width) {
                x = 0;
                row += stride;
                --rowsLeft;
            }
        }
    }
    // A row counts only once full, so a last row cut short also fails.
    return rowsLeft == 0;
}

}  // namespace tenlio
