// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "../temp_folder.h"

namespace tenlio {
namespace {
namespace fs = std::filesystem;

TEST(ReadWholeFile, ReadsEveryByte) {
    TempFolder folder;
    std::string large(200000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7);
    EXPECT_EQ(ReadWholeFile(folder.Write("large.bin", large), SIZE_MAX), large);
    EXPECT_EQ(ReadWholeFile(folder.Write("empty", ""), SIZE_MAX), std::string());
    // A file that reports no size still reads to its end.
    const auto status = ReadWholeFile("/proc/self/status", SIZE_MAX);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST(ReadWholeFile, TellsAFileThatDidNotOpenFromOneThatDidNotRead) {
    TempFolder folder;
    FileReadError why;
    EXPECT_FALSE(ReadWholeFile(folder / "missing", SIZE_MAX, &why).has_value());
    EXPECT_FALSE(why.Opened);
    EXPECT_EQ(why.Errno, ENOENT);

    fs::create_directory(folder / "folder");
    EXPECT_FALSE(ReadWholeFile(folder / "folder", SIZE_MAX, &why).has_value());
    EXPECT_FALSE(why.Opened);
    EXPECT_EQ(why.Errno, EISDIR);
    EXPECT_FALSE(ReadWholeFile(folder / "missing", SIZE_MAX).has_value());  // the reason is optional
}

// A named pipe, a device, or a link to either, is refused before it is opened: the pipe would
// hold the open until a writer came, the device give bytes without end.
TEST(ReadWholeFile, ReadsOnlyOrdinaryFilesAndNoFurtherThanTheLimit) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "pipe", folder / "to-pipe");
    fs::create_symlink("/dev/zero", folder / "to-zero");
    for (const std::string& path :
         {folder / "pipe", folder / "to-pipe", folder / "to-zero", std::string("/dev/zero")}) {
        FileReadError why;
        EXPECT_FALSE(ReadWholeFile(path, 1 << 20, &why).has_value()) << path;
        EXPECT_FALSE(why.Opened) << path;
        EXPECT_EQ(why.Errno, kNotOrdinaryFile) << path;
        int error = 0;
        EXPECT_EQ(OpenOrdinaryFile(path, error), -1) << path;
    }
    EXPECT_EQ(FileErrorText(kNotOrdinaryFile), "not an ordinary file");

    const std::string file = folder.Write("five", "12345");
    EXPECT_EQ(ReadWholeFile(file, 5), "12345");
    FileReadError why;
    EXPECT_FALSE(ReadWholeFile(file, 4, &why).has_value());
    EXPECT_TRUE(why.Opened);
    EXPECT_EQ(why.Errno, EFBIG);
    // A file that reports no size is cut off at the limit too.
    EXPECT_FALSE(ReadWholeFile("/proc/self/maps", 16, &why).has_value());
    EXPECT_EQ(why.Errno, EFBIG);
}

// Nothing is made or replaced where a link leads to a pipe, a device or a loop.
TEST(ReplaceFileAtomically, RefusesWhatIsNotAnOrdinaryFile) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_symlink(folder / "pipe", folder / "to-pipe");
    fs::create_symlink("loop-b", folder / "loop-a");
    fs::create_symlink("loop-a", folder / "loop-b");
    fs::create_directory(folder / "folder");
    EXPECT_EQ(ReplaceFileAtomically(folder / "to-pipe", "x"), kNotOrdinaryFile);
    EXPECT_EQ(ReplaceFileAtomically(folder / "pipe", "x"), kNotOrdinaryFile);
    EXPECT_EQ(ReplaceFileAtomically(folder / "loop-a", "x"), ELOOP);
    EXPECT_EQ(ReplaceFileAtomically(folder / "folder", "x"), EISDIR);
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"folder", "loop-a", "loop-b", "pipe", "to-pipe"}));
}

TEST(ReplaceFileAtomically, ReplacesTheWholeFileKeepingItsPermissions) {
    TempFolder folder;
    const std::string file = folder.Write("settings", std::string(5000, 'x'));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const mode_t previous = umask(027);
    EXPECT_EQ(ReplaceFileAtomically(file, std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(ReplaceFileAtomically(folder / "new", "n"), std::nullopt);
    umask(previous);
    EXPECT_EQ(ReadWholeFile(file, SIZE_MAX), std::string("a\0b", 3));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
    EXPECT_EQ(fs::status(folder / "new").permissions(), fs::perms(0640));  // an ordinary new file's
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"new", "settings"}));
}

// Read-only for everyone, root included: the file is refused and stays as it was.
TEST(ReplaceFileAtomically, ARead_OnlyFileIsRefused) {
    TempFolder folder;
    const std::string file = folder.Write("settings", "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(ReplaceFileAtomically(file, "new"), EACCES);
    EXPECT_EQ(ReadWholeFile(file, SIZE_MAX), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings"});
}

TEST(ReplaceFileAtomically, ALinkIsSavedThroughToItsTarget) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    const std::string target = folder.Write("real/settings", "old");
    fs::create_symlink("real/settings", folder / "link1");
    fs::create_symlink(folder / "link1", folder / "link2");  // a chain, absolute and relative
    fs::create_symlink("real/later", folder / "dangling");
    EXPECT_EQ(FollowLinks(folder / "link2"), folder / "real/settings");
    EXPECT_EQ(ReplaceFileAtomically(folder / "link2", "new"), std::nullopt);
    EXPECT_EQ(ReplaceFileAtomically(folder / "dangling", "made"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(folder / "link1"));
    EXPECT_TRUE(fs::is_symlink(folder / "link2"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(ReadWholeFile(target, SIZE_MAX), "new");
    EXPECT_EQ(ReadWholeFile(folder / "real/later", SIZE_MAX), "made");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"dangling", "link1", "link2", "real"}));
}

// A save killed after writing its temporary leaves it behind; the next save removes it, and only
// those of its own naming whose process has ended.
TEST(ReplaceFileAtomically, RemovesTemporariesThatEndedProcessesLeft) {
    TempFolder folder;
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    ASSERT_GT(ended, 0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string stale = "settings.tmp" + std::to_string(ended) + "-0";
    const std::string running = "settings.tmp1-0";  // init runs as long as the machine
    for (const std::string& name : {stale, running, std::string("settings.tmpX-0"), std::string("other.tmp1-0")})
        folder.Write(name, "complete");
    EXPECT_EQ(ReplaceFileAtomically(folder / "settings", "new"), std::nullopt);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"other.tmp1-0", "settings", "settings.tmp1-0", "settings.tmpX-0"}));
}

TEST(ReplaceFileAtomically, AFailureLeavesNoTemporaryAndTheOldEntryWhole) {
    TempFolder folder;
    EXPECT_EQ(ReplaceFileAtomically(folder / "no-such-folder/file", "x"), ENOENT);
    // A folder cannot be replaced by a file: the rename, the last step, fails.
    fs::create_directory(folder / "taken");
    EXPECT_EQ(ReplaceFileAtomically(folder / "taken", "x"), EISDIR);
    EXPECT_TRUE(fs::is_directory(folder / "taken"));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"taken"});
}

}  // namespace
}  // namespace tenlio
