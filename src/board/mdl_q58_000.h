// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The board's user panel pictures.
#pragma once

#include <QPixmap>
#include <optional>
#include <string>

#include "support/failure.h"

namespace tenlio {

// A user panel picture, BMP, GIF or JPEG told by its content. A file that is none of these, or
// cannot be decoded, fails with 481; one that cannot be opened with 53 or 75; a read error with 57;
// a picture too large to hold with 7, whose description is the message's detail text.
std::optional<Failure> LoadPanelPicture(const std::string& path, QPixmap& picture);

}  // namespace tenlio
