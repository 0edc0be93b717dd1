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

// Every byte of the file at `path`, or nullopt with the reason in `why` when it is given.
std::optional<std::string> ReadWholeFile(const std::string& path, FileReadError* why = nullptr);

// Writes `bytes` to a new file beside `path`, flushes it to the disk and renames it over `path`,
// so a failure leaves neither a partial file nor a damaged old one, and no temporary file. The
// file gets the permissions of an ordinary new file. Returns the error number of the failed step.
std::optional<int> ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tenlio
