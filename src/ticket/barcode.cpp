// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/barcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace tenlio {
namespace {

// Turns ticket data into a grid of dark and light modules through libzint, with one table tying
// each symbology to its name, its zint code and its quiet margin. Names are matched against that
// table by text, the other lookups go by kind. Encoding turns away empty and oversized data first,
// then has zint build the symbol and copies its modules out before the symbol is freed.
struct SymbologyEntry {
    Symbology Kind;
    std::string_view Name;
    int Zint;
    int Quiet;
};
constexpr SymbologyEntry kSymbologies[] = {
    {Symbology::Nw7, "nw-7", BARCODE_CODABAR, 10},
    {Symbology::Code128, "code128", BARCODE_CODE128, 10},
    {Symbology::Itf, "itf", BARCODE_C25INTER, 10},
    {Symbology::Qr, "qr", BARCODE_QRCODE, 4},
};

// Each Symbology value must have a row in the table, as the search result is used without a test
// for the end.
const SymbologyEntry& Entry(Symbology kind) {
    return *std::find_if(std::begin(kSymbologies), std::end(kSymbologies),
                         [kind](const SymbologyEntry& e) { return e.Kind == kind; });
}

// Only `a` is folded to lower case, so `b` has to be lower case already.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == y;
           });
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

std::optional<Symbology> SymbologyByName(std::string_view name) {
    if (SameLetters(name, "codabar")) return Symbology::Nw7;
    for (const SymbologyEntry& e : kSymbologies)
        if (SameLetters(name, e.Name)) return e.Kind;
    return std::nullopt;
}

std::string_view SymbologyName(Symbology symbology) { return Entry(symbology).Name; }
bool IsMatrix(Symbology symbology) { return symbology == Symbology::Qr; }
int QuietModules(Symbology symbology) { return Entry(symbology).Quiet; }

EncodedBarcode EncodeBarcode(Symbology symbology, std::string_view data) {
    if (data.empty()) return {std::nullopt, "no data"};
    if (data.size() > kMaxBarcodeData) return {std::nullopt, "more than " + std::to_string(kMaxBarcodeData) + " bytes"};
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return {std::nullopt, "out of memory"};
    symbol->symbology = Entry(symbology).Zint;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const int status = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                       static_cast<int>(data.size()));
    // Lower non-zero codes are zint's warnings, which still come with a symbol. The error text is
    // copied into the result before the symbol holding it is deleted.
    if (status >= ZINT_ERROR) return {std::nullopt, symbol->errtxt};

    BarcodeModules modules;
    modules.Width = symbol->width;
    modules.Rows = symbol->rows;
    modules.Dark.resize(static_cast<size_t>(modules.Width) * modules.Rows);
    // zint packs eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    for (int row = 0; row < modules.Rows; ++row)
        for (int column = 0; column < modules.Width; ++column)
            modules.Dark[static_cast<size_t>(row) * modules.Width + column] =
                (symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1;
    return {std::move(modules), {}};
}

}  // namespace tenlio
