#include "support/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    EXPECT_EQ(ReadWholeFile(folder.Write("large.bin", large)), large);
    EXPECT_EQ(ReadWholeFile(folder.Write("empty", "")), std::string());
    // A file that reports no size still reads to its end.
    const auto status = ReadWholeFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Name:"), std::string::npos);
}

TEST(ReadWholeFile, TellsAFileThatDidNotOpenFromOneThatDidNotRead) {
    TempFolder folder;
    FileReadError why;
    EXPECT_FALSE(ReadWholeFile(folder / "missing", &why).has_value());
    EXPECT_FALSE(why.Opened);
    EXPECT_EQ(why.Errno, ENOENT);

    fs::create_directory(folder / "folder");
    EXPECT_FALSE(ReadWholeFile(folder / "folder", &why).has_value());
    EXPECT_TRUE(why.Opened);
    EXPECT_EQ(why.Errno, EISDIR);
    EXPECT_FALSE(ReadWholeFile(folder / "missing").has_value());  // the reason is optional
}

TEST(ReplaceFileAtomically, ReplacesTheWholeFileWithAnOrdinaryNewFilesPermissions) {
    TempFolder folder;
    const std::string file = folder.Write("settings", std::string(5000, 'x'));
    fs::permissions(file, fs::perms::owner_read);
    const mode_t previous = umask(027);
    const auto error = ReplaceFileAtomically(file, std::string("a\0b", 3));
    umask(previous);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), std::string("a\0b", 3));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings"});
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
