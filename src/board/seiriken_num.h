// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the ticket-number labels are numbered: the twelve modes of the options' Combo2.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/fare_cells.h"

namespace tenlio {

struct SeirikenNumbering {
    // Label 1 switches from the number face to "ＭＳ Ｐゴシック" for the modes that put a word there.
    bool Label1Word = false;
    // Texts of labels 1 to 60 (index 0 unused); a label without a text keeps its own.
    std::array<std::optional<std::string>, kFareCells + 1> Text;
};

// The labels' texts for a numbering mode; pad nonzero gives one-digit numbers a leading zero.
SeirikenNumbering SeirikenNumbers(int mode, int pad);

// A number as the labels show it: decimal, optionally "00"-padded, in full-width digits.
std::string SeiriNumberText(int number, bool pad);

// Half-width ASCII to the full-width forms (a space to the ideographic space).
std::string ToFullWidth(const std::string& ascii);

}  // namespace tenlio
