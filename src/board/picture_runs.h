// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture as runs of like pixels: the form in which the program carries its built-in panel
// picture, made when the program is built. Layout, integers little-endian: width (16 bits), height
// (16 bits), the number of colours (16 bits) and the colours (32 bits each, 0xAARRGGBB); then,
// to the end, the runs in row order, running on across the ends of rows: each the number of
// pixels (1 or more) and the index of its colour, both as LEB128 (seven bits a byte, low first,
// the high bit set on every byte but the last). No Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tenlio {

// `pixels` holds width x height pixels, row after row; at most 65,535 colours and each side at
// most 65,535 pixels.
std::vector<uint8_t> EncodeRuns(int width, int height, std::span<const uint32_t> pixels);

struct RunsSize {
    int Width = 0;
    int Height = 0;
};

// The picture's size, or 0 x 0 where `runs` does not begin as the layout says.
RunsSize SizeOfRuns(std::span<const uint8_t> runs);

// Writes the pictures' pixels into rows of `stride` pixels at `pixels`, which holds the size that
// SizeOfRuns gives. False, with the pixels undefined, where the runs break the layout: a colour
// out of range, more or fewer pixels than the picture holds, a number cut off.
bool DecodeRuns(std::span<const uint8_t> runs, uint32_t* pixels, std::size_t stride);

}  // namespace tenlio
