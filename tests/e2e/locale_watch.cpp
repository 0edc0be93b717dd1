// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Preloaded into the program under test: notes every change of the process locale made while
// more than one thread runs, when another thread may be reading it, into $TENLIO_LOCALE_LOG. A
// call that leaves the locale as it was changes nothing.
#include <dirent.h>
#include <dlfcn.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Threads() {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

}  // namespace

extern "C" char* setlocale(int category, const char* locale) {
    using Setlocale = char* (*)(int, const char*);
    static const auto real = reinterpret_cast<Setlocale>(dlsym(RTLD_NEXT, "setlocale"));
    if (!locale) return real(category, nullptr);
    const std::string before = real(category, nullptr);
    char* const after = real(category, locale);
    if (after && before != after)
        if (const int threads = Threads(); threads > 1)
            if (const char* log = std::getenv("TENLIO_LOCALE_LOG"))
                if (FILE* out = std::fopen(log, "a")) {
                    std::fprintf(out, "setlocale(%d, \"%s\") from \"%s\" with %d threads\n", category, locale,
                                 before.c_str(), threads);
                    std::fclose(out);
                }
    return after;
}
