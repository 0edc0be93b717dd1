// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "../temp_folder.h"

namespace tenlio {
namespace {
namespace fs = std::filesystem;

class FileNames : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "sub.hy3");
        folder_.Write("123Tp.csv", "x");
        folder_.Write("7.hy3", "x");
    }
    TempFolder folder_;
    const fs::path dir_{folder_.Path()};
};

TEST_F(FileNames, ResolvesWithoutRegardToCase) {
    const std::string folder = dir_.string();
    EXPECT_EQ(ResolveFileName(folder, "123tp.csv"), folder + "/123Tp.csv");
    EXPECT_EQ(ResolveFileName(folder + "/", "7.hy3"), folder + "/7.hy3");
    EXPECT_EQ(ResolveFileName(folder, "7.HY3"), folder + "/7.hy3");
    EXPECT_EQ(ResolveFileName(folder, "8.hy3"), folder + "/8.hy3");  // none: the exact name
    EXPECT_EQ(ResolveFileName(folder + "/missing", "8.hy3"), folder + "/missing/8.hy3");
}

// Windows never holds two such names; here the same one is taken whatever order the folder lists
// them in: the first in byte order. The exact spelling, when present, comes first of all.
TEST(FileNamesTwoSpellings, TheSameOneIsTakenWhicheverWasMadeFirst) {
    for (const std::vector<std::string>& made : {std::vector<std::string>{"12TP.csv", "12Tp.csv", "12tP.csv"},
                                                 std::vector<std::string>{"12tP.csv", "12Tp.csv", "12TP.csv"}}) {
        TempFolder folder;
        for (const std::string& name : made)
            folder.Write(name, name);
        EXPECT_EQ(ResolveFileName(folder.Path(), "12tp.csv"), folder / "12TP.csv") << made.front() << " made first";
        EXPECT_EQ(ResolveFileName(folder.Path(), "12tP.csv"), folder / "12tP.csv");
    }
}

TEST_F(FileNames, FileExistsOnlyForOrdinaryFiles) {
    EXPECT_TRUE(FileExists((dir_ / "7.hy3").string()));
    EXPECT_FALSE(FileExists((dir_ / "sub.hy3").string()));
    EXPECT_FALSE(FileExists((dir_ / "none").string()));
    EXPECT_FALSE(FileExists(""));
}

// Hidden is a name that starts with "."; the folders on the way do not matter.
TEST_F(FileNames, AHiddenFileDoesNotCountWhereTheUsersFilesAreLookedFor) {
    fs::create_directories(dir_ / ".sounds");
    folder_.Write(".hidden.wav", "x");
    folder_.Write(".sounds/key.wav", "x");
    EXPECT_TRUE(FileExists((dir_ / ".hidden.wav").string()));
    EXPECT_FALSE(VisibleFileExists((dir_ / ".hidden.wav").string()));
    EXPECT_TRUE(VisibleFileExists((dir_ / ".sounds/key.wav").string()));
    EXPECT_TRUE(VisibleFileExists((dir_ / "7.hy3").string()));
    EXPECT_FALSE(VisibleFileExists((dir_ / "sub.hy3").string()));
    EXPECT_FALSE(VisibleFileExists(""));
}

TEST(FolderSlash, AppendsOnlyWhereNeeded) {
    EXPECT_EQ(WithTrailingSlash(""), "");
    EXPECT_EQ(WithTrailingSlash("data"), "data/");
    EXPECT_EQ(WithTrailingSlash("data/"), "data/");
}

}  // namespace
}  // namespace tenlio
