// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/observed_ports.h"

namespace tenlio {

void ObservedBoard::SetDegitValue(int cell, const DegitValue& value) {
    board_.SetDegitValue(cell, value);
    Report();
}

void ObservedBoard::ResetDegit(int cell, bool lit) {
    board_.ResetDegit(cell, lit);
    Report();
}

void ObservedBoard::SetChimei(const std::string& text) {
    board_.SetChimei(text);
    // The prefix is drawn by the name's SetChimei in the mode the line has then.
    prefixShown_ = !text.empty() && board_.TsugiwaMode() != 0;
    Report();
}

void ObservedEnvironment::ShowMessage(const std::string& text) {
    if (MessageShown) MessageShown(text);
    environment_.ShowMessage(text);
}

}  // namespace tenlio
