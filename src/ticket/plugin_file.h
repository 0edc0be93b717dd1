// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a ticket plug-in from its file: the bytes, bounded, read as a plug-in with its folder,
// and the pictures it names found beside it. Plain C++, no Qt.
#pragma once

#include <string>

#include "ticket/ticket_plugin.h"

namespace tenlio {

// A file that cannot be read, is too large, is not a plug-in, or names a picture that is not an
// ordinary file in the plug-in's folder (a link leading out of it counts as missing) gives no
// plug-in and the reason.
ReadPlugin LoadTicketPlugin(const std::string& path);

}  // namespace tenlio
