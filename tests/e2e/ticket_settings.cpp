// Writes a settings file whose preview is open and switched on with the given ticket plug-in,
// the panel at the given place. Usage: ticket_settings FILE PLUGIN PANEL-LEFT PANEL-TOP (pixels)
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "settings/ini_format.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: ticket_settings FILE PLUGIN PANEL-LEFT PANEL-TOP\n");
        return 2;
    }
    tenlio::IniInfo info;
    info.Options.Seiriken.chkUseSeiriPrev = 1;
    info.Options.Seiriken.txtSeiriPlgDir = argv[2];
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
