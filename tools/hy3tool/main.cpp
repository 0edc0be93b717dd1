// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <iostream>

#include "hy3tool.h"

int main(int argc, char** argv) {
    return tenlio::RunHy3Tool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
