// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>

#include "q58_settings.h"

int main(int argc, char** argv) {
    return tenlio::RunQ58Settings(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
