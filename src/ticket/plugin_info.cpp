// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/plugin_info.h"

namespace tenlio {
namespace {

// Shared by Can and by the company line at the end of the property list, so both read alike.
const char* const kYes = "---> 可能";
const char* const kNo = "---> 不可";

// Only exactly 1 counts as yes. A count such as 3 would read as no, which is why the company line
// makes its own test.
std::string Can(const char* what, int32_t value) { return std::string(what) + (value == 1 ? kYes : kNo); }

}  // namespace

PluginInfo InfoOf(const TicketPlugin& plugin) {
    PluginInfo info;
    info.Width = plugin.Width;
    info.Height = plugin.Height;
    info.PrintsDate = plugin.PrintsDate ? 1 : 0;
    info.PrintsTime = plugin.PrintsTime ? 1 : 0;
    info.PrintsRoute = plugin.PrintsRoute ? 1 : 0;
    info.PrintsStop = plugin.PrintsStop ? 1 : 0;
    info.BarcodeCount = plugin.BarcodeCount();
    // Derived from the count just set, so the flag and the number of barcodes cannot disagree.
    info.PrintsBarcode = info.BarcodeCount > 0 ? 1 : 0;
    info.HighestRoute = plugin.HighestRoute;
    // The scheme goes out as a number, 1 for serial and 2 for route and return;
    // PluginPropertyLines tests for 1 alone and takes every other value as the second scheme.
    info.BarcodeScheme = plugin.Scheme == BarcodeScheme::Serial ? 1 : 2;
    info.FirstStop = plugin.FirstStop;
    info.LastStop = plugin.LastStop;
    info.CompanyCount = static_cast<int32_t>(plugin.Companies.size());
    return info;
}

std::vector<std::string> PluginPropertyLines(const PluginInfo& info) {
    std::vector<std::string> lines = {
        Can("日付の印字 ", info.PrintsDate),        Can("時刻の印字 ", info.PrintsTime),
        Can("系統番号の印字 ", info.PrintsRoute),   Can("停名の印字 ", info.PrintsStop),
        Can("バーコード印字 ", info.PrintsBarcode),
    };
    // The four lines here describe barcodes only, so a plug-in without them gets a list of six
    // lines instead of ten.
    if (info.PrintsBarcode == 1) {
        lines.push_back("バーコード本数 ---> " + std::to_string(info.BarcodeCount));
        lines.push_back(std::string("バーコード系統方式 ") +
                        (info.BarcodeScheme == 1 ? "---> 連番式" : "---> 系統番号＋往復フラグ"));
        lines.push_back("設定可能な系統範囲 ---> 1 ～ " + std::to_string(info.HighestRoute));
        lines.push_back("停留所認識範囲 ---> " + std::to_string(info.FirstStop) + " ～ " +
                        std::to_string(info.LastStop));
    }
    lines.push_back(std::string("社名切り替え:") + (info.CompanyCount >= 1 ? kYes : kNo));
    return lines;
}

}  // namespace tenlio
