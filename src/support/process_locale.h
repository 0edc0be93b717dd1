// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The process locale, set once at the start of main() before any thread runs.
#pragma once

namespace tenlio {

// The user's locale, with the character type C.UTF-8: the one Qt needs (UTF-8) and the one the
// speech library sets for itself as it starts, so that nothing changes it later. It is put into
// the environment as well, so that Qt, which sets the locale from there again, finds the same.
void SetProcessLocale();

}  // namespace tenlio
