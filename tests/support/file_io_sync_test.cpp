// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What ReplaceFileAtomically flushes to the disk, and when: this program's own fsync() stands in
// front of the C library's and notes what each call flushed.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "../temp_folder.h"
#include "support/file_io.h"

namespace {

struct Flush {
    std::string Path;     // what the descriptor names
    std::string Content;  // of the file being replaced, at the moment of the flush
};
std::vector<Flush> g_flushes;
std::string g_watched;

}  // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    char path[PATH_MAX] = {};
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    g_flushes.push_back(
        {n > 0 ? std::string(path, size_t(n)) : "", tenlio::ReadWholeFile(g_watched, SIZE_MAX).value_or("")});
    return real(fd);
}

namespace tenlio {
namespace {
namespace fs = std::filesystem;

TEST(ReplaceFileAtomically, FlushesTheNewFileThenItsFolderAfterTheRename) {
    TempFolder folder;
    const std::string file = folder.Write("settings", "old");
    g_watched = file;
    g_flushes.clear();
    ASSERT_EQ(ReplaceFileAtomically(file, "new"), std::nullopt);
    ASSERT_EQ(g_flushes.size(), 2u);
    EXPECT_EQ(fs::path(g_flushes[0].Path).parent_path(), fs::canonical(folder.Path()));
    EXPECT_NE(g_flushes[0].Path, fs::canonical(file).string());  // the temporary, before the rename
    EXPECT_EQ(g_flushes[0].Content, "old");
    EXPECT_EQ(g_flushes[1].Path, fs::canonical(folder.Path()).string());
    EXPECT_EQ(g_flushes[1].Content, "new");  // the folder, once the new file is in place
}

}  // namespace
}  // namespace tenlio
