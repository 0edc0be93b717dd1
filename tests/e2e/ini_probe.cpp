// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints the panel and board records of a settings file, one "Name=value" a line; fails on a file
// that cannot be read as one. Usage: ini_probe FILE
#include <cstdio>
#include <fstream>
#include <sstream>

#include "settings/ini_format.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ini_probe FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "ini_probe: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto parsed = tenlio::ParseIniInfo(bytes.str());
    if (const auto* failure = std::get_if<tenlio::Failure>(&parsed)) {
        std::fprintf(stderr, "ini_probe: %d %s\n", failure->Code, failure->Description.c_str());
        return 1;
    }
    const tenlio::IniInfo& info = std::get<tenlio::IniInfo>(parsed);
    const tenlio::CtrlDataInfo& c = info.CtrlData;
    std::printf(
        "Size=%zu\nEntryMode=%d\nScrollSpeed=%d\nScrollWait=%d\nLateNight=%d\nPreviewOpen=%d\n"
        "PanelLeft=%d\nPanelTop=%d\nBoardLeft=%d\nBoardTop=%d\nDegitCount=%d\nLabel10=%s\n",
        bytes.str().size(), c.EntryMode, c.ScrollSpeed, c.ScrollWait, c.LateNight, c.PreviewOpen, c.PanelLeft,
        c.PanelTop, info.Form.BoardLeft, info.Form.BoardTop, info.DegitCount, info.Options.Seiriken.Label10.c_str());
    return 0;
}
