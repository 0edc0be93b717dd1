// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/panel_qr.h"

#include "ticket/barcode.h"

namespace tenlio {

std::optional<std::string> QrCodeText(const std::string& address) {
    const EncodedBarcode code = EncodeBarcode(Symbology::Qr, address);
    if (!code.Modules) return std::nullopt;
    const BarcodeModules& m = *code.Modules;
    const int quiet = QuietModules(Symbology::Qr);
    const auto dark = [&](int row, int column) {
        row -= quiet;
        column -= quiet;
        return row >= 0 && column >= 0 && row < m.Rows && column < m.Width && m.At(row, column);
    };
    // A light module is a printed block, so the code reads on a dark terminal as well.
    static const char* const kHalves[] = {"█", "▀", "▄", " "};  // by upper dark, lower dark
    std::string text;
    for (int row = 0; row < m.Rows + 2 * quiet; row += 2) {
        for (int column = 0; column < m.Width + 2 * quiet; ++column)
            text += kHalves[(dark(row, column) ? 2 : 0) + (dark(row + 1, column) ? 1 : 0)];
        text += '\n';
    }
    return text;
}

}  // namespace tenlio
