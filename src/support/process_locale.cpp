#include "support/process_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace tenlio {

void SetProcessLocale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    // LC_ALL outranks LC_CTYPE; where it names a locale of another codeset, it gives way.
    if (const char* all = std::getenv("LC_ALL"); all && *all) setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LC_CTYPE", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

}  // namespace tenlio
