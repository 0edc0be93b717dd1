// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The locale main() sets before any thread, and that the speech engine's start leaves alone.
// Each case runs in a child process of its own: the locale and espeak-ng are the process's.
#include "support/process_locale.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>

#include "sound/engine_libraries.h"
#include "sound/speech_engine.h"

namespace tenlio {
namespace {

struct Case {
    const char* Lang;     // nullptr: unset
    const char* LcAll;    // nullptr: unset
    const char* LcCtype;  // nullptr: unset
    bool AsMain;          // false: the speech engine starts in a process main() did not set up
    const char* Ctype;    // the character type the process then has
};

bool EspeakLoaded() {
    void* library = dlopen(EngineLibraryNames().Espeak.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

// 0 when the character type is `Ctype` before and after espeak-ng started and is found again from
// the environment, else what went wrong. The preparation starts espeak-ng at once only when its
// start would change the character type; otherwise the voice starts on a thread of its own.
int Start(const Case& c) {
    for (const auto& [name, value] : {std::pair{"LANG", c.Lang}, {"LC_ALL", c.LcAll}, {"LC_CTYPE", c.LcCtype}})
        value ? setenv(name, value, 1) : unsetenv(name);
    if (c.AsMain)
        SetProcessLocale();
    else
        std::setlocale(LC_ALL, "");
    if (std::string(std::setlocale(LC_CTYPE, nullptr)) != c.Ctype) return 1;
    PrepareSpeechSynthesis();
    if (EspeakLoaded() != (std::string(c.Ctype) != "C.UTF-8")) return 4;
    bool spoken = false;
    std::thread([&] { spoken = SpeakToSamples("テスト", {}).has_value(); }).join();
    if (!spoken) return 5;
    if (std::string(std::setlocale(LC_CTYPE, nullptr)) != c.Ctype) return 2;
    // Qt sets the locale from the environment again, and finds the same.
    std::setlocale(LC_ALL, "");
    return std::string(std::setlocale(LC_CTYPE, nullptr)) == c.Ctype ? 0 : 3;
}

TEST(ProcessLocale, IsSetOnceAndTheSpeechEngineStartLeavesItAlone) {
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true, "C.UTF-8"},  // a fresh minimal system
        {"C", "POSIX", nullptr, true, "C.UTF-8"},      // LC_ALL gives way to the character type
        {"C.utf8", nullptr, "C.utf8", true, "C.UTF-8"},
        {nullptr, nullptr, "C.utf8", false, "C.utf8"},  // without main(): the process's own
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(Start(c));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << (c.Lang ? c.Lang : "-") << " " << (c.LcAll ? c.LcAll : "-") << " "
                                          << (c.LcCtype ? c.LcCtype : "-") << (c.AsMain ? " as main()" : "")
                                          << ": 1 not the character type, 2 changed by the speech start, 3 not "
                                             "found again, 4 started at the wrong time, 5 no voice";
    }
}

}  // namespace
}  // namespace tenlio
