// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's address as a QR code for a terminal, so that a phone's camera opens /panel with the
// token: two rows of modules a line in half-block characters, dark on the terminal's light.
#pragma once

#include <optional>
#include <string>

namespace tenlio {

// The code's lines, with the quiet zone around it; none when the address does not fit a code.
std::optional<std::string> QrCodeText(const std::string& address);

}  // namespace tenlio
