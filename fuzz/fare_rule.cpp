// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fare rule file beside a route. A file that reads writes back as a file that reads to the
// same rule and positions; a refused one names a line of the file.
#include "editor/fare_rule.h"
#include "fuzz_support.h"

using namespace tenlio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    const auto read = ParseFareRuleFile(text);
    if (const auto* error = std::get_if<FareRuleError>(&read)) {
        int lines = 1;
        for (const char c : text)
            lines += c == '\n';
        fuzz::Check(error->Line >= 1 && error->Line <= lines, "an error names a line of the file");
        return 0;
    }
    const FareRuleFile& file = std::get<FareRuleFile>(read);
    const auto reread = ParseFareRuleFile(WriteFareRuleFile(file));
    fuzz::Check(std::holds_alternative<FareRuleFile>(reread) && std::get<FareRuleFile>(reread) == file,
                "the written file reads to the same rule");
    // Any distance gives a fare the route file can hold.
    for (const double d : {0.0, 0.5, 1.0, 3.0, 1e9})
        fuzz::Check(FareAt(file.Rule, d) >= 0 && FareAt(file.Rule, d) <= 32767, "a fare fits a column");
    return 0;
}
