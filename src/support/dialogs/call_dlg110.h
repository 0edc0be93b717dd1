// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Call_dlg110: the version box, a modal box over its owner showing a multi-line text.
#pragma once

#include <string>

class QWidget;

namespace tenlio {

// `kind` 1 is the only kind the program shows. Lines of `text` end with CR LF.
void Call_dlg110(QWidget* owner, int kind, const std::string& text);

}  // namespace tenlio
