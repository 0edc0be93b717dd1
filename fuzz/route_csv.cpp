// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The route CSV that hy3tool build reads. Records read from a CSV write back as a CSV that reads
// to the same records, with no name changed on the way.
#include "route_csv.h"
#include "fuzz_support.h"

using namespace tenlio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    const auto read = ReadRouteCsv(text);
    if (const auto* error = std::get_if<RouteCsvError>(&read)) {
        // Lines end at LF, CRLF or a lone CR.
        int lines = 1;
        for (size_t i = 0; i < size; ++i)
            if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n'))) ++lines;
        fuzz::Check(error->Line >= 1 && error->Line <= lines && error->Column >= 0, "an error names a line of the CSV");
        return 0;
    }
    const auto& records = std::get<std::vector<RouteRecord>>(read);
    const auto written = WriteRouteCsv(records);
    fuzz::Check(std::holds_alternative<RouteCsvText>(written), "records read from a CSV have a CSV form");
    const RouteCsvText& csv = std::get<RouteCsvText>(written);
    fuzz::Check(csv.ChangedNames.empty(), "a name read from a CSV is written back as it was read");
    const auto reread = ReadRouteCsv(csv.Csv);
    fuzz::Check(std::holds_alternative<std::vector<RouteRecord>>(reread) &&
                    std::get<std::vector<RouteRecord>>(reread) == records,
                "the written CSV reads to the same records");
    return 0;
}
