// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The ticket plug-in format (*.4SP). A file is a plug-in or a fault that names a line of it, and a
// plug-in keeps within every bound the format sets, whatever the file says.
#include <algorithm>

#include "fuzz_support.h"
#include "ticket/ticket_plugin.h"

using namespace tenlio;

namespace {

bool Side(int side) { return side >= kMinTicketSide && side <= kMaxTicketSide; }

// The item's own bounds; where it stands on the ticket is the drawing's concern.
bool Bounded(const TicketItem& item) {
    if (const auto* text = std::get_if<TextItem>(&item))
        return text->SizePx > 0 && text->SizePx <= kMaxTextPixels && text->Weight >= 100 && text->Weight <= 900;
    if (const auto* line = std::get_if<LineItem>(&item)) return line->Width >= 0 && line->Width <= kMaxLineWidth;
    if (const auto* box = std::get_if<BoxItem>(&item)) return box->Width >= 0 && box->Width <= kMaxLineWidth;
    if (const auto* barcode = std::get_if<BarcodeItem>(&item))
        return barcode->Module >= 0 && barcode->Module <= kMaxModulePixels;
    return !std::get<PictureItem>(item).File.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    // A folder that holds no pictures: a plug-in that names one is refused for it.
    const ReadPlugin read = ParseTicketPlugin(bytes, "/nonexistent/tenlio-fuzz");
    if (!read.Plugin) {
        const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
        fuzz::Check(!read.Error.Message.empty(), "a refusal says why");
        fuzz::Check(read.Error.Line >= 0 && read.Error.Line <= lines, "a refusal names a line of the file");
        return 0;
    }
    const TicketPlugin& plugin = *read.Plugin;
    fuzz::Check(size <= kMaxPluginBytes, "a plug-in is at most its largest size");
    fuzz::Check(Side(plugin.Width) && Side(plugin.Height), "the ticket's sides are within bounds");
    fuzz::Check(plugin.Items.size() <= static_cast<size_t>(kMaxItems) &&
                    plugin.Companies.size() <= static_cast<size_t>(kMaxCompanies),
                "the items and companies are within their counts");
    fuzz::Check(std::count(plugin.Remarks.begin(), plugin.Remarks.end(), '\n') < kMaxRemarkLines,
                "the remarks are within their lines");
    fuzz::Check(std::all_of(plugin.Items.begin(), plugin.Items.end(), Bounded), "each item is within its bounds");
    return 0;
}
