// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// File names and folders as the program builds them.
#pragma once

#include <string>
#include <string_view>

namespace tenlio {

// True when the path names an existing ordinary file.
bool FileExists(const std::string& path);
// The same, but a hidden file (its name starts with ".") counts as missing, as where the program
// looks for the user's sounds and panel pictures.
bool VisibleFileExists(const std::string& path);

// A folder taken from the options, ready to have a file name appended: a non-empty folder gets a
// trailing "/" unless it already ends in one.
std::string WithTrailingSlash(std::string folder);

// The path of `name` in `folder` ("" is the current folder). When no file of exactly that name is
// there, the one whose name matches without regard to letter case, as on Windows (of several such,
// the first in byte order). When none matches, the exact path.
std::string ResolveFileName(std::string_view folder, std::string_view name);

// The absolute path of the running program's executable; empty when the system does not say.
std::string RunningProgramPath();

}  // namespace tenlio
