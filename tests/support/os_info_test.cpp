// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/os_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace tenlio {
namespace {

TEST(OsInfo, NameFromOsRelease) {
    const struct {
        const char* Text;
        const char* Name;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"ID=arch\nNAME=Arch\n", "Arch"},
        {"NAME='Alpine Linux'", "Alpine Linux"},        // single quotes, no final line break
        {"PRETTY_NAME=\"\"\nNAME=Fedora\n", "Fedora"},  // an empty pretty name gives way
        {"PRETTY_NAMES=x\n#NAME=y\nNAME=z\n", "z"},     // a longer key and a comment are no field
        {"ID=x\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OsNameFromOsRelease(c.Text), c.Name) << c.Text;
}

// The name comes from the machine's own os-release file, the one under /etc first.
TEST(OsInfo, TheMachineIsNamedByItsOsReleaseFile) {
    std::string text;
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!OsNameFromOsRelease(text).empty()) break;
    }
    const std::string named = OsNameFromOsRelease(text);
    EXPECT_EQ(GetOsInfo(), named.empty() ? "Linux" : named);
}

}  // namespace
}  // namespace tenlio
