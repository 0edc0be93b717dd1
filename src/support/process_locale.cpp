// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/process_locale.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace tenlio {

void SetProcessLocale() {
    constexpr const char* kCharacterType = "C.UTF-8";
    // LC_ALL outranks LC_CTYPE: the locale it names stays the user's as LANG.
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        setenv("LANG", std::string(all).c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", kCharacterType, 1);
    std::setlocale(LC_ALL, "");
    // A system without that locale keeps the user's, or the C locale, as it is.
}

}  // namespace tenlio
