// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/version_text.h"

namespace tenlio {

// Numbers are written without padding, so 1, 2, 3 gives "1.2.3"; the doubled CR LF leaves an empty
// line before the credits.
std::string VersionText(int major, int minor, int revision, int year) {
    const std::string crlf = "\r\n";
    return std::string("機種：") + kModelName + crlf + "バージョン：" + std::to_string(major) + "." +
           std::to_string(minor) + "." + std::to_string(revision) + "  ServiceRelease 1" + crlf + crlf +
           "販売元：Tenlio プロジェクト" + crlf + "開発：Tenlio 開発チーム (C) " + std::to_string(year) + crlf;
}

}  // namespace tenlio
