// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gtfs/feed_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>

#include "gtfs/feed_error.h"

namespace tenlio::gtfs {
namespace {

// Gives the files of a feed as streams, whether they come from a folder, a zip archive or a map in
// memory. Each source pairs a FeedFiles class, which looks names up, with a stream class that
// reads the bytes. OpenFeedFiles chooses between folder and archive by what the path is; the other
// two factories are told. A name that is not found gives nullptr, while a file that is found but
// cannot be opened throws through Fail. Streams from an archive or from memory read what their
// FeedFiles object holds, so they must be read while it lives.
[[noreturn]] void Fail(std::string file, std::string message) {
    throw FeedError({std::move(file), 0, std::move(message)});
}

// Owns the descriptor from construction on and closes it when destroyed.
class DescriptorStream : public FeedFileStream {
public:
    DescriptorStream(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~DescriptorStream() override { close(fd_); }
    size_t Read(char* buffer, size_t size) override {
        for (;;) {
            const ssize_t n = read(fd_, buffer, size);
            if (n >= 0) return static_cast<size_t>(n);
            // A read interrupted by a signal has taken no bytes, so it is simply tried again.
            if (errno != EINTR) Fail(name_, std::string("cannot be read: ") + std::strerror(errno));
        }
    }

private:
    int fd_;
    std::string name_;
};

class FolderFiles : public FeedFiles {
public:
    explicit FolderFiles(std::string folder) : folder_(std::move(folder)) {}
    std::unique_ptr<FeedFileStream> Open(std::string_view name) override {
        std::string found;
        if (DIR* dir = opendir(folder_.c_str())) {
            std::string wanted(name);
            // The search goes on after a match: with both Stops.txt and stops.txt in the folder,
            // asking for stops.txt finds the latter in whichever order they are listed.
            while (const dirent* entry = readdir(dir)) {
                if (strcasecmp(entry->d_name, wanted.c_str()) != 0) continue;
                // The exact name wins over one that differs in letter case.
                if (found.empty() || wanted == entry->d_name) found = entry->d_name;
            }
            closedir(dir);
        }
        if (found.empty()) return nullptr;
        const std::string path = folder_ + "/" + found;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) Fail(std::string(name), std::string("cannot be opened: ") + std::strerror(errno));
        struct stat info {};
        // Asks about the open descriptor rather than the path, so the answer is for the very file
        // that will be read. The check is needed because a folder can be opened read-only too.
        if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            // No stream owns the descriptor yet, so it has to be closed before Fail throws.
            close(fd);
            Fail(std::string(name), "is not a file");
        }
        return std::make_unique<DescriptorStream>(fd, std::string(name));
    }
    std::string Where() const override { return folder_; }

private:
    std::string folder_;
};

class ZipEntryStream : public FeedFileStream {
public:
    ZipEntryStream(zip_file_t* file, std::string name) : file_(file), name_(std::move(name)) {}
    ~ZipEntryStream() override { zip_fclose(file_); }
    size_t Read(char* buffer, size_t size) override {
        const zip_int64_t n = zip_fread(file_, buffer, size);
        if (n < 0) Fail(name_, std::string("cannot be read from the archive: ") + zip_file_strerror(file_));
        return static_cast<size_t>(n);
    }

private:
    zip_file_t* file_;
    std::string name_;
};

class ZipFiles : public FeedFiles {
public:
    ZipFiles(zip_t* archive, std::string where) : archive_(archive), where_(std::move(where)) {}
    // Frees the archive without writing anything back.
    ~ZipFiles() override { zip_discard(archive_); }
    std::unique_ptr<FeedFileStream> Open(std::string_view name) override {
        const std::string wanted(name);
        // The whole path is compared first, so a file at the top of the archive wins over one of
        // the same name in a folder. The second try compares only the part after the last slash,
        // so feed/stops.txt answers to stops.txt.
        zip_int64_t index = zip_name_locate(archive_, wanted.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
        // Feeds zipped with their folder keep their files one folder down.
        if (index < 0) index = zip_name_locate(archive_, wanted.c_str(), ZIP_FL_NOCASE | ZIP_FL_NODIR | ZIP_FL_ENC_RAW);
        if (index < 0) return nullptr;
        zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
        if (file == nullptr) Fail(wanted, std::string("cannot be opened in the archive: ") + zip_strerror(archive_));
        return std::make_unique<ZipEntryStream>(file, wanted);
    }
    std::string Where() const override { return where_; }

private:
    zip_t* archive_;
    std::string where_;
};

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

class MemoryStream : public FeedFileStream {
public:
    explicit MemoryStream(std::string_view bytes) : rest_(bytes) {}
    size_t Read(char* buffer, size_t size) override {
        // At the end rest_ is empty, so n is 0, which is how the stream tells its reader that it
        // is done.
        const size_t n = std::min(size, rest_.size());
        std::memcpy(buffer, rest_.data(), n);
        rest_.remove_prefix(n);
        return n;
    }

private:
    std::string_view rest_;
};

class MemoryFiles : public FeedFiles {
public:
    explicit MemoryFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}
    std::unique_ptr<FeedFileStream> Open(std::string_view name) override {
        // The stream views the bytes in files_ and does not copy them. Of names that differ only
        // in letter case, the first in the map's order is taken.
        for (const auto& [file, bytes] : files_)
            if (strcasecmp(file.c_str(), std::string(name).c_str()) == 0) return std::make_unique<MemoryStream>(bytes);
        return nullptr;
    }
    std::string Where() const override { return "memory"; }

private:
    std::map<std::string, std::string> files_;
};

}  // namespace

std::unique_ptr<FeedFiles> OpenFeedFiles(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder or an archive works like its target.
    if (stat(path.c_str(), &info) != 0) Fail("", path + ": " + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return std::make_unique<FolderFiles>(path);
    // A named pipe would hold the open, a device give bytes without end.
    if (!S_ISREG(info.st_mode)) Fail("", path + ": not an ordinary file");
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) Fail("", path + ": not a feed folder or zip archive (" + ZipErrorText(code) + ")");
    return std::make_unique<ZipFiles>(archive, path);
}

std::unique_ptr<FeedFiles> ZipFeedFiles(std::string_view bytes, std::string where) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the bytes, which stay the caller's.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        // The archive takes over the source only when opening succeeds; after a failure it must be
        // freed here. The message was copied above, as Fail throws and nothing after it runs.
        if (source != nullptr) zip_source_free(source);
        Fail("", where + ": not a zip archive (" + text + ")");
    }
    zip_error_fini(&error);
    return std::make_unique<ZipFiles>(archive, std::move(where));
}

std::unique_ptr<FeedFiles> MemoryFeedFiles(std::map<std::string, std::string> files) {
    return std::make_unique<MemoryFiles>(std::move(files));
}

}  // namespace tenlio::gtfs
