// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file piece by piece at any offset, for files read only in part (file_io.h reads them
// whole).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tenlio {

class FileReader {
public:
    // Opens the file at `path` for reading, when it is an ordinary file (see OpenOrdinaryFile).
    explicit FileReader(const std::string& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why it is not open: the system's error number, EISDIR or kNotOrdinaryFile.
    int Error() const { return error_; }
    // The size of an ordinary file; nullopt for anything else, or when it is not open.
    std::optional<uint64_t> RegularFileSize() const;

    // The `n` bytes at offset `at`, valid until the next call, or nullopt when the file ends before
    // them or a read fails (Failed tells which). What the buffer holds from `at` on is not read
    // again; with `ahead` the bytes after them are wanted next and are read with them, in pieces of
    // at least kReadAhead bytes.
    std::optional<std::string_view> Read(uint64_t at, size_t n, bool ahead);
    // Whether a read failed, as opposed to reaching the end of the file.
    bool Failed() const { return failed_; }

    static constexpr size_t kReadAhead = 64 * 1024;

private:
    int error_ = 0;
    int fd_ = -1;
    std::string buffer_;
    uint64_t bufferAt_ = 0;
    bool failed_ = false;
};

}  // namespace tenlio
