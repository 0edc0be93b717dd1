// The locale main() sets before any thread, and that the speech engine's start leaves alone.
// Each case runs in a child process of its own: the locale and espeak-ng are the process's.
#include "support/process_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sound/speech_engine.h"

namespace tenlio {
namespace {

struct Case {
    const char* Lang;     // nullptr: unset
    const char* LcAll;    // nullptr: unset
    const char* LcCtype;  // nullptr: unset
    const char* Ctype;    // the character type main() then has
};

// As main() starts: 0 when the locale is a UTF-8 one named `want` before and after espeak-ng
// started, else what went wrong.
int StartAsMainDoes(const Case& c) {
    for (const auto& [name, value] : {std::pair{"LANG", c.Lang}, {"LC_ALL", c.LcAll}, {"LC_CTYPE", c.LcCtype}})
        value ? setenv(name, value, 1) : unsetenv(name);
    SetProcessLocale();
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) return 1;
    if (std::string(std::setlocale(LC_CTYPE, nullptr)) != c.Ctype) return 2;
    PrepareSpeechSynthesis();
    if (std::string(std::setlocale(LC_CTYPE, nullptr)) != c.Ctype) return 3;
    // Qt sets the locale from the environment again, and finds the same.
    std::setlocale(LC_ALL, "");
    return std::string(std::setlocale(LC_CTYPE, nullptr)) == c.Ctype ? 0 : 4;
}

TEST(ProcessLocale, IsUtf8AndStaysAsMainSetItWhenSpeechStarts) {
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "C.UTF-8"},  // a fresh minimal system
        {"C", "POSIX", nullptr, "C.UTF-8"},      // LC_ALL of another codeset gives way
        {nullptr, nullptr, "C.utf8", "C.utf8"},  // the user's UTF-8 locale, by its own name
        {"C.utf8", nullptr, nullptr, "C.utf8"},
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(StartAsMainDoes(c));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << (c.Lang ? c.Lang : "-") << " " << (c.LcAll ? c.LcAll : "-") << " " << (c.LcCtype ? c.LcCtype : "-")
            << ": 1 not UTF-8, 2 not the expected name, 3 changed by the speech "
               "start, 4 not found again";
    }
}

}  // namespace
}  // namespace tenlio
