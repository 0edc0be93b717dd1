// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "os_info.h"

#include "file_io.h"

namespace tenlio {
namespace {

// Finds the distribution's display name by scanning os-release text line by line for a key and
// taking one matching pair of quotes off its value. The first of the two files to yield a
// non-empty name wins; a file that cannot be read or names nothing passes the turn on, and "Linux"
// is the last answer.
std::string Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string Field(std::string_view text, std::string_view key) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The '=' must follow the key directly, so looking up NAME passes over a line such as
        // NAME_X=1.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=')
            return Unquote(line.substr(key.size() + 1));
    }
    return {};
}

}  // namespace

std::string OsNameFromOsRelease(std::string_view osRelease) {
    std::string name = Field(osRelease, "PRETTY_NAME");
    return name.empty() ? Field(osRelease, "NAME") : name;
}

std::string GetOsInfo() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        const auto text = ReadWholeFile(path, 64 * 1024);
        if (!text) continue;
        if (std::string name = OsNameFromOsRelease(*text); !name.empty()) return name;
    }
    return "Linux";
}

}  // namespace tenlio
