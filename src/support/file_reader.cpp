// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/file_reader.h"

#include "support/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tenlio {

// Serves reads at any offset from one buffered window of an ordinary file, opened here and closed
// by the destructor. A request inside the window needs no system call; any other moves the window
// to its offset. The returned view points into the buffer, so use it before the next Read.
FileReader::FileReader(const std::string& path) : fd_(OpenOrdinaryFile(path, error_)) {}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<uint64_t> FileReader::RegularFileSize() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return uint64_t(info.st_size);
}

std::optional<std::string_view> FileReader::Read(uint64_t at, size_t n, bool ahead) {
    if (at < bufferAt_ || at + n > bufferAt_ + buffer_.size()) {
        size_t got = 0;
        // Keeps the overlap: with bytes 100 to 149 buffered, reading 60 at 120 keeps 30 and
        // continues from 150.
        if (at >= bufferAt_ && at < bufferAt_ + buffer_.size()) {
            buffer_.erase(0, size_t(at - bufferAt_));
            got = buffer_.size();
        }
        buffer_.resize(ahead ? std::max(n, kReadAhead) : n);
        while (got < buffer_.size()) {
            const ssize_t r = fd_ < 0 ? -1 : ::pread(fd_, buffer_.data() + got, buffer_.size() - got, off_t(at + got));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                // Only an error sets the flag; reaching the end of the file does not.
                failed_ = failed_ || r < 0;
                break;
            }
            got += size_t(r);
        }
        buffer_.resize(got);
        bufferAt_ = at;
        if (got < n) return std::nullopt;
    }
    return std::string_view(buffer_).substr(size_t(at - bufferAt_), n);
}

}  // namespace tenlio
