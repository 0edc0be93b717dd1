// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a file whole, and replacing a file in one step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tenlio {

// Why a file could not be read whole: whether it opened at all, and the system's error number.
struct FileReadError {
    bool Opened = false;
    int Errno = 0;
};

// The refusal of a path that is, or reaches, something other than an ordinary file or a folder (a
// device, a named pipe, a socket), given where the system's error number goes. A folder is EISDIR,
// a file longer than its reader takes EFBIG.
constexpr int kNotOrdinaryFile = 0x10000;

// The system's description of an error number, or of the refusal above.
std::string FileErrorText(int error);

// A descriptor open for reading on the ordinary file at `path`, or -1 with the reason in `error`.
// Anything else is refused before it is opened, so a named pipe cannot hold the caller in the open
// and a device cannot be read without end.
int OpenOrdinaryFile(const std::string& path, int& error);

// Every byte of the ordinary file at `path`, at most `limit` of them (a longer file is refused with
// EFBIG), or nullopt with the reason in `why` when it is given.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit, FileReadError* why = nullptr);

// Writes `bytes` to a new file beside `path`, flushes it to the disk, renames it over `path` and
// flushes the folder, so a failure leaves neither a partial file nor a damaged old one, and no
// temporary file. A symbolic link is followed: its final target is replaced, in the target's
// folder. An existing file that no one may write to is refused (EACCES) and left as it is; a
// replaced file keeps its permissions, a new one gets those of an ordinary new file. A path that
// reaches anything but an ordinary file or nothing is refused (EISDIR, kNotOrdinaryFile, ELOOP)
// and nothing is made beside it.
// Temporary files of this naming that a killed process left beside the file are removed first.
// Returns the error number of the failed step.
std::optional<int> ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// The file a path finally names, through any chain of symbolic links (the last link's target
// when it does not exist yet). Other paths are returned as they are.
std::string FollowLinks(const std::string& path);

}  // namespace tenlio
