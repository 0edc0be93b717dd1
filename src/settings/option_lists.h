// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The entries of the options dialog's lists, as the dialog's start and AddComboItem fill them.
#pragma once

#include <string>
#include <vector>

#include "settings/option_info.h"

namespace tenlio {

// The entry texts of a list, index 0 first.
std::vector<std::string> ListEntries(OptionList list);

// Combo2's entries: the prefix, the count with the space a number turned into text starts with,
// then the suffix ("1,2,3... 60 （既定の表示）").
std::vector<std::string> Combo2Entries();

}  // namespace tenlio
