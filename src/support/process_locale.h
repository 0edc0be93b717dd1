// The process locale, set once at the start of main() before any thread runs.
#pragma once

namespace tenlio {

// The user's locale with a UTF-8 character type: where the user's has another codeset (no LANG
// at all, for example), C.UTF-8, put into the environment as well so that Qt, which sets the
// locale from it again, finds the same. Libraries must not change it afterwards.
void SetProcessLocale();

}  // namespace tenlio
