// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace tenlio {
namespace {

constexpr size_t kFirstRead = 64 * 1024;

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string FileErrorText(int error) {
    return error == kNotOrdinaryFile ? "not an ordinary file" : std::strerror(error);
}

int OpenOrdinaryFile(const std::string& path, int& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = errno;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : kNotOrdinaryFile;
        return -1;
    }
    // Without blocking: a path swapped for a named pipe since the check still opens at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = kNotOrdinaryFile;
        return -1;
    }
    return fd;
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit, FileReadError* why) {
    const auto fail = [why](bool opened, int error) {
        if (why) *why = FileReadError{opened, error};
        return std::nullopt;
    };
    int error = 0;
    const Descriptor file(OpenOrdinaryFile(path, error));
    if (file.Get() < 0) return fail(false, error);
    // Reads until the end rather than trusting the size, which files under /proc do not report,
    // and one byte past the limit to tell a longer file.
    struct stat info {};
    const size_t stated = ::fstat(file.Get(), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
    const size_t most = limit == SIZE_MAX ? limit : limit + 1;
    std::string bytes(std::min(stated > 0 ? stated + 1 : kFirstRead, most), '\0');
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used == most) return fail(true, EFBIG);
            bytes.resize(std::min(bytes.size() * 2, most));
        }
        const ssize_t n = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(true, errno);
        }
        used += static_cast<size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

std::string FollowLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current = path;
    std::error_code error;
    // As many links as the system itself follows before it gives up (ELOOP).
    for (int depth = 0; depth < 40 && fs::is_symlink(current, error); ++depth) {
        const fs::path target = fs::read_symlink(current, error);
        if (error) break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

// "<name>.tmp<pid>-<serial>" beside the file: the temporary of one save.
std::string TemporaryName(const std::string& path, pid_t pid, int serial) {
    return path + std::string(kTemporaryMark) + std::to_string(pid) + "-" + std::to_string(serial);
}

// The process that made a temporary of this naming for `name`, or 0 when `entry` is none.
pid_t TemporaryOwner(std::string_view entry, std::string_view name) {
    const std::string prefix = std::string(name) + std::string(kTemporaryMark);
    if (entry.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view rest = entry.substr(prefix.size());
    const size_t dash = rest.find('-');
    const auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    const long pid = std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// Removes the temporaries that saves of `path` by processes no longer running left behind.
void RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const pid_t owner = TemporaryOwner(it->path().filename().string(), file.filename().string());
        if (owner != 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
    }
}

// The folder's entry is on the disk once the folder itself is flushed.
int SyncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return errno;
    // Some file systems cannot flush a folder; the rename is done all the same.
    return ::fsync(fd.Get()) != 0 && errno != EINVAL ? errno : 0;
}

}  // namespace

std::optional<int> ReplaceFileAtomically(const std::string& link, std::string_view bytes) {
    const std::string path = FollowLinks(link);
    struct stat old {};
    const bool present = ::lstat(path.c_str(), &old) == 0;
    // A device, a pipe or a folder is never replaced by a file, nor is a loop of links.
    if (present && !S_ISREG(old.st_mode))
        return S_ISDIR(old.st_mode) ? EISDIR : S_ISLNK(old.st_mode) ? ELOOP : kNotOrdinaryFile;
    const bool replacing = present;
    // Root may write anywhere: a file without any write permission is read-only all the same.
    if (replacing && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                      ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0))
        return EACCES;
    RemoveStaleTemporaries(path);

    // O_EXCL with mode 0666 gives the permissions an ordinary new file gets under the umask.
    std::string temp;
    int fd = -1;
    for (int serial = 0; fd < 0; ++serial) {
        temp = TemporaryName(path, ::getpid(), serial);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    int error = 0;
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
    size_t written = 0;
    while (error == 0 && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    if (const int synced = SyncFolderOf(path)) return synced;
    return std::nullopt;
}

}  // namespace tenlio
