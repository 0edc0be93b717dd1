// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a settings file whose preview is open and switched on with the given ticket plug-in,
// the panel at the given place; with "fixed", the date fixed and none given, as a file written by
// hand leaves it. Usage: ticket_settings FILE PLUGIN PANEL-LEFT PANEL-TOP [fixed] (pixels)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "settings/ini_format.h"

int main(int argc, char** argv) {
    if (argc != 5 && !(argc == 6 && std::string(argv[5]) == "fixed")) {
        std::fprintf(stderr, "usage: ticket_settings FILE PLUGIN PANEL-LEFT PANEL-TOP [fixed]\n");
        return 2;
    }
    tenlio::IniInfo info;
    info.Options.Seiriken.chkUseSeiriPrev = 1;
    info.Options.Seiriken.txtSeiriPlgDir = argv[2];
    if (argc == 6) info.Options.Select(tenlio::OptionGroup::Option4, 2);
    // The keypad sent behind, so that the list panel is in front.
    info.CtrlData = {1, 1, 0, 0, 1, 15 * std::atoi(argv[3]), 15 * std::atoi(argv[4])};
    const auto bytes = tenlio::SerializeIniInfo(info);
    if (const auto* failure = std::get_if<tenlio::Failure>(&bytes)) {
        std::fprintf(stderr, "ticket_settings: %s\n", failure->Description.c_str());
        return 1;
    }
    std::ofstream(argv[1], std::ios::binary) << std::get<std::string>(bytes);
    return 0;
}
