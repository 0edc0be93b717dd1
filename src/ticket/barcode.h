// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Barcodes of the numbered ticket, encoded with libzint into a grid of modules. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tenlio {

enum class Symbology { Nw7, Code128, Itf, Qr };

// By the name a plug-in writes: "nw-7" (or "codabar"), "code128", "itf", "qr"; any letter case.
std::optional<Symbology> SymbologyByName(std::string_view name);
std::string_view SymbologyName(Symbology symbology);
// QR is a matrix of rows; the others are one row of bars drawn to the box's height.
bool IsMatrix(Symbology symbology);
// The light margin each side needs to be read, in modules.
int QuietModules(Symbology symbology);

constexpr size_t kMaxBarcodeData = 256;

// The modules of one symbol, row by row; a linear symbol has one row.
struct BarcodeModules {
    int Width = 0;
    int Rows = 0;
    std::vector<uint8_t> Dark;  // Rows x Width, 1 for a dark module
    bool At(int row, int column) const { return Dark[static_cast<size_t>(row) * Width + column] != 0; }
};

struct EncodedBarcode {
    std::optional<BarcodeModules> Modules;
    std::string Error;  // why the data cannot be encoded
};

// NW-7 data begins and ends with its start and stop characters A to D; ITF takes digits, an odd
// count gaining a leading zero; QR takes UTF-8 text.
EncodedBarcode EncodeBarcode(Symbology symbology, std::string_view data);

}  // namespace tenlio
