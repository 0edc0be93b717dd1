// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file (.in4). Whatever parses (a file cut short keeps the defaults for the fields it
// lacks) writes back to bytes that parse to the same records, and a file the program wrote reads
// back and writes again to the very same bytes.
#include "fuzz_support.h"
#include "settings/ini_format.h"

using namespace tenlio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const auto parsed = ParseIniInfo(bytes);
    const auto* info = std::get_if<IniInfo>(&parsed);
    if (!info) return 0;

    const auto written = SerializeIniInfo(*info);
    // A text with bytes that are not code page 932 reads with "・" for each, two bytes written for
    // one read, and so may no longer fit its 16-bit count.
    if (!std::holds_alternative<std::string>(written)) return 0;
    const std::string& again = std::get<std::string>(written);
    const auto reread = ParseIniInfo(again);
    fuzz::Check(std::holds_alternative<IniInfo>(reread), "a written file parses");
    IniInfo expected = *info;
    expected.DegitCount = kFareCells;
    fuzz::Check(std::get<IniInfo>(reread) == expected, "a written file reads back to the same records");
    const auto rewritten = SerializeIniInfo(std::get<IniInfo>(reread));
    fuzz::Check(std::holds_alternative<std::string>(rewritten) && std::get<std::string>(rewritten) == again,
                "a written file writes back to the same bytes");
    return 0;
}
