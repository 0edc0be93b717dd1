// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a seven-segment row shows for a value: the zero mode, the zero filling, the shift and the
// last Keta characters, without any drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/degit_value.h"

namespace tenlio {

struct DegitSettings {
    int16_t Keta = 4;
    int16_t ZeroMode = 0;
    int16_t Shift = 0;
    int16_t FillZero = 0;
};

// The number a value holds: a number, or a text that reads as a decimal number. Empty and
// other texts (such as " ") hold none.
std::optional<double> DegitNumber(const DegitValue& value);

// Never set, or the empty text.
bool IsEmptyDegit(const DegitValue& value);

// The value after the zero mode rule.
DegitValue ApplyZeroMode(const DegitValue& value, int16_t zeroMode);

// The text of a value: a number gives its shortest decimal text (7.0 gives "7").
std::string DegitText(const DegitValue& value);

// The decimal text of a number with at least `digits` digits, zero-filled after the minus sign.
std::string FillZeroText(double number, int digits);

// The characters the row shows, right-aligned in Keta cells: at most Keta characters.
std::string FormatDegit(const DegitValue& value, const DegitSettings& settings);

// The setter rules.
int16_t KetaRule(int16_t keta);
int16_t DegitSizeRule(int16_t size);
int16_t ZeroModeRule(int16_t zeroMode);
int16_t ShiftRule(int16_t shift, int16_t keta);
int16_t FillZeroRule(int16_t fillZero, int16_t keta);

// Cell width, height in pixels and the nominal typeface size in points by DegitSize.
struct DegitCellSize {
    int Width;
    int Height;
    int Points;
};
DegitCellSize CellSizeFor(int16_t degitSize);

}  // namespace tenlio
