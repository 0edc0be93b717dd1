// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings save under faults: killed at random points, on a full disk. Whatever happens, the
// file is the previous one or the new one, complete, and the next save leaves no temporary.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

#include "../temp_folder.h"
#include "fake_ini_host.h"
#include "settings/ini_io.h"
#include "support/file_io.h"

namespace tenlio {
namespace {
namespace fs = std::filesystem;

// Settings whose file is `size` bytes or so, so that writing it takes a while.
IniInfo SettingsOfSize(size_t size, char fill) {
    IniInfo info;
    info.Options.Folder.Text2[0] = std::string(size - kEmptyIniSize, fill);
    return info;
}

TEST(SettingsSaveFaults, AKilledSaveLeavesACompleteFileAndTheNextSaveNoTemporary) {
    TempFolder folder;
    const fs::path file = fs::path(folder.Path()) / "Q58.in4";
    const IniInfo versions[2] = {SettingsOfSize(60000, 'a'), SettingsOfSize(20000, 'b')};
    std::string bytes[2];
    for (int i = 0; i < 2; ++i)
        bytes[i] = std::get<std::string>(SerializeIniInfo(versions[i]));
    FakeHost host;
    const auto ignore = [](const std::string&) {};
    host.info = versions[0];
    mdlIniIoEx(host, file, ignore).WriteIniInfo();

    const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int leftBehind = 0;
    for (int run = 0; run < 100; ++run) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {  // saves one version after the other until it is killed
            FakeHost child;
            for (int i = 0;; ++i) {
                child.info = versions[i % 2];
                mdlIniIoEx(child, file, ignore).WriteIniInfo();
            }
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        ASSERT_EQ(kill(saver, SIGKILL), 0);
        ASSERT_EQ(waitpid(saver, nullptr, 0), saver);
        const std::string now = ReadWholeFile(file.string(), SIZE_MAX).value_or("");
        ASSERT_TRUE(now == bytes[0] || now == bytes[1])
            << "run " << run << " (seed " << seed << "): " << now.size() << " bytes";
        leftBehind += static_cast<int>(folder.Names().size()) - 1;
    }
    std::printf("100 kills during saves left %d temporary files behind\n", leftBehind);

    host.info = versions[1];
    std::vector<std::string> messages;
    mdlIniIoEx(host, file, [&](const std::string& t) { messages.push_back(t); }).WriteIniInfo();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Q58.in4"});
    EXPECT_EQ(ReadWholeFile(file.string(), SIZE_MAX).value_or(""), bytes[1]);
}

// In a mount namespace of its own, `folder` becomes a tmpfs of 64 KiB. False when this machine
// lets no one mount.
bool MountSmallDisk(const fs::path& folder) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return mount("tenlio-test", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
}

// What the child found, as its exit status: 0 as it should be, 77 when it could not mount.
int SaveOnAFullDisk(const fs::path& dir) {
    if (!MountSmallDisk(dir)) return 77;
    const fs::path file = dir / "Q58.in4";
    FakeHost host;
    std::vector<std::string> messages;
    mdlIniIoEx module(host, file, [&](const std::string& t) { messages.push_back(t); });
    module.WriteIniInfo();
    const std::string previous = ReadWholeFile(file.string(), SIZE_MAX).value_or("");
    {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    host.info = SettingsOfSize(20000, 'n');
    module.WriteIniInfo();
    if (messages != std::vector<std::string>{"エラー Code:61\r\n内容:ディスクの空き容量が不足しています。"}) return 1;
    if (ReadWholeFile(file.string(), SIZE_MAX).value_or("") != previous || previous.size() != kEmptyIniSize) return 2;
    const std::vector<std::string> names{"Q58.in4", "filler"};
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found == names ? 0 : 3;
}

TEST(SettingsSaveFaults, AFullDiskGivesTheSaveMessageAndKeepsTheOldFile) {
    TempFolder folder;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(SaveOnAFullDisk(folder.Path()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 the message, 2 the old file, 3 a file left behind";
}

}  // namespace
}  // namespace tenlio
