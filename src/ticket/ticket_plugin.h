// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A ticket plug-in ("*.4SP"): the ticket's size, what it can print, its companies and remarks, and
// the drawing, read from the plug-in's UTF-8 text (docs/ticket-plugin.md). Reading is a function
// of the file's bytes and its folder only: nothing in the file is run, and every size and count
// is bounded. Plain C++, no Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ticket/barcode.h"
#include "ticket/ticket_fields.h"

namespace tenlio {

inline constexpr std::string_view kTicketFormatName = "tenlio-ticket";
constexpr int kTicketFormatVersion = 1;

// What a plug-in may hold.
constexpr size_t kMaxPluginBytes = 256 * 1024;
constexpr size_t kMaxLineBytes = 2048;
constexpr int kMinTicketSide = 16;
constexpr int kMaxTicketSide = 1024;
constexpr int kMaxItems = 256;
constexpr int kMaxCompanies = 32;
constexpr int kMaxRemarkLines = 64;
constexpr size_t kMaxTextBytes = 512;
constexpr int kMaxTextPixels = 512;
constexpr int kMaxLineWidth = 64;
constexpr int kMaxModulePixels = 16;
constexpr size_t kMaxPictureBytes = 1024 * 1024;

using Rgb = uint32_t;  // 0xRRGGBB

struct Place {
    int X = 0, Y = 0, W = 0, H = 0;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };
enum class TicketFace { Gothic, Mincho, PGothic };

struct TextItem {
    Place At;
    FieldTemplate Content;
    int SizePx = 16;
    int Weight = 400;  // 100 to 900; 400 normal, 700 bold
    TextAlign Align = TextAlign::Left;
    TextVAlign VAlign = TextVAlign::Middle;
    TicketFace Face = TicketFace::Gothic;
    Rgb Color = 0x000000;
    int Stretch = 100;  // per cent of the face's width
    int Spacing = 0;    // extra pixels after each character
};

struct LineItem {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Width = 1;
    Rgb Color = 0x000000;
};

struct BoxItem {
    Place At;
    int Width = 1;  // of the outline; 0 for none
    Rgb Color = 0x000000;
    std::optional<Rgb> Fill;
};

struct BarcodeItem {
    Place At;
    Symbology Kind = Symbology::Nw7;
    FieldTemplate Data;
    int Module = 0;  // pixels a module; 0 the largest that fits the box with its quiet zones
    Rgb Color = 0x000000;
};

struct PictureItem {
    Place At;
    std::string File;  // the plug-in's folder and the picture's plain name
    int Line = 0;      // where the plug-in names it
};

using TicketItem = std::variant<TextItem, LineItem, BoxItem, BarcodeItem, PictureItem>;

// How a barcode gives the route: serial numbers, or the route number and a return-trip flag.
enum class BarcodeScheme { Serial, RouteAndReturn };

struct TicketPlugin {
    int Width = 0, Height = 0;
    Rgb Paper = 0xFFFFFF;
    bool PrintsDate = false, PrintsTime = false, PrintsRoute = false, PrintsStop = false;
    BarcodeScheme Scheme = BarcodeScheme::Serial;
    int HighestRoute = 0;
    int FirstStop = 0, LastStop = 0;
    std::vector<std::string> Companies;
    std::string Remarks;  // lines joined with "\n"
    std::vector<TicketItem> Items;

    int BarcodeCount() const;
};

// Why a file is not a plug-in: the line (from 1; 0 for the file as a whole) and what is wrong.
struct PluginError {
    int Line = 0;
    std::string Message;
    // "line 12: ..." or the message alone.
    std::string Describe() const;
};

struct ReadPlugin {
    std::optional<TicketPlugin> Plugin;
    PluginError Error;
};

// Reads a whole plug-in; a file that is not one in every part gives no plug-in and the first fault.
// `folder` is where the plug-in lies: the pictures it names are there.
ReadPlugin ParseTicketPlugin(std::string_view bytes, std::string_view folder);

}  // namespace tenlio
