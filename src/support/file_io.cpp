#include "file_io.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

std::optional<std::string> ReadWholeFile(const std::string& path, FileReadError* why) {
    const auto fail = [why](bool opened) {
        if (why) *why = FileReadError{opened, errno};
        return std::nullopt;
    };
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) return fail(false);
    // Reads until the end rather than trusting the size, which special files do not report.
    struct stat info {};
    const bool sized = ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode);
    std::string bytes(sized ? static_cast<size_t>(info.st_size) + 1 : kFirstRead, '\0');
    size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(true);
        }
        used += static_cast<size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

std::optional<int> ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    // O_EXCL with mode 0666 gives the permissions an ordinary new file gets under the umask.
    std::string temp;
    int fd = -1;
    for (int serial = 0; fd < 0; ++serial) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return errno;
    }
    size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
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
    return std::nullopt;
}

}  // namespace tenlio
