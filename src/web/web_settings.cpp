// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "web/web_access.h"

namespace tenlio {
namespace {

// Keeps the web server's listen address and token in a small "key=value" file. Reading trims each
// line, picks out the two known keys and makes a new token when the one found is too short, which
// at once writes the file back. Writing goes to a ".new" file beside the target, is synced and
// then renamed over it, so a failure on the way leaves the old file as it was. Problems come back
// as text, empty on success. A file over 64 KiB is refused unread.
constexpr std::uintmax_t kMaxFileSize = 64 * 1024;

// Also takes off "\r", so files with CRLF line ends read the same: " ab \r" gives "ab". A blank
// line returns early because there is no first character to cut from.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// write may take only part of the text, so the loop goes on from `done`. An interrupted call is
// retried; a result of 0 counts as failure, or the loop might never end.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// "Q58.in4" gives "Q58.web" in the same folder; a name without an extension gets ".web" added.
std::filesystem::path WebSettingsFile(const std::filesystem::path& settingsFile) {
    std::filesystem::path file = settingsFile;
    file.replace_extension(".web");
    return file;
}

WebSettingsRead ReadWebSettings(const std::filesystem::path& file) {
    WebSettingsRead read;
    std::error_code error;
    const bool exists = std::filesystem::exists(file, error);
    if (exists) {
        // file_size reports an error for a directory, for instance. Returning here, as for an
        // unreadable file below, leaves the token empty and keeps the existing file from being
        // overwritten.
        if (std::filesystem::file_size(file, error) > kMaxFileSize || error) {
            read.Problem = file.string() + " is not a web settings file (too large, or not a file)";
            return read;
        }
        std::ifstream in(file);
        if (!in) {
            read.Problem = file.string() + " cannot be read: " + std::strerror(errno);
            return read;
        }
        std::string line;
        while (std::getline(in, line)) {
            line = Trimmed(line);
            if (line.empty() || line[0] == '#') continue;
            // Splits at the first "=", so a value may contain more of them. When a key is
            // repeated, the last line wins.
            const size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = Trimmed(line.substr(0, equals));
            const std::string value = Trimmed(line.substr(equals + 1));
            if (key == "listen") read.Settings.Listen = value;
            if (key == "token") read.Settings.Token = value;
        }
    }
    // A token too short to stand against guessing is replaced.
    if (read.Settings.Token.size() < 32) {
        read.Settings.Token = MakeToken();
        // The new token is returned even when the write fails, with the reason in Problem.
        // Rewriting keeps the two settings but drops other keys and the user's own comments.
        read.Problem = WriteWebSettings(file, read.Settings);
    }
    return read;
}

std::string WriteWebSettings(const std::filesystem::path& file, const WebSettings& settings) {
    std::ostringstream text;
    text << "# Q58's web server (see docs/web.md).\n"
            "# listen: [ADDRESS:]PORT to start it with Q58, as Q58 --web does; empty leaves it off.\n"
         << "listen=" << settings.Listen << "\n"
         << "# token: what a page or a program needs to drive the board, and off loopback to read it.\n"
         << "token=" << settings.Token << "\n";
    // The configuration folder of an installed program may not be there yet.
    std::error_code error;
    // The error is not looked at here: without the folder, the open below fails and reports why.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return temporary.string() + " cannot be written: " + std::strerror(errno);
    // The mode given to open applies only to a file it creates, so fchmod also covers a leftover
    // ".new" file. fsync comes before the rename, so that the new name does not reach the disk
    // ahead of its contents.
    const bool written = WriteAll(fd, text.str()) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    // Saved now because close and unlink may change errno before the message is built.
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return temporary.string() + " cannot be written: " + std::strerror(writeError);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // Built before the unlink for the same reason: strerror needs the errno of the rename.
        const std::string problem = file.string() + " cannot be written: " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return problem;
    }
    return {};
}

}  // namespace tenlio
