// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ini_io.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "../temp_folder.h"
#include "fake_ini_host.h"

namespace tenlio {
namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drops the effective user to nobody while alive, so that permissions hold for a root test run.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() : wasRoot_(geteuid() == 0) {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~AsOrdinaryUser() {
        if (wasRoot_) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }

private:
    bool wasRoot_;
};

// Gives an environment variable back its value, or its absence, when the test ends.
class KeptVariable {
public:
    explicit KeptVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~KeptVariable() { value_ ? setenv(name_, value_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> value_;
};

class IniIo : public ::testing::Test {
protected:
    void SetUp() override { fs::permissions(dir_, fs::perms::all); }  // nobody may work here too
    void TearDown() override { fs::permissions(dir_, fs::perms::owner_all); }
    static void MakeReadOnly(const fs::path& folder) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    mdlIniIoEx Module() {
        return mdlIniIoEx(host_, file_, [this](const std::string& text) { messages_.push_back(text); });
    }

    TempFolder folder_;
    const fs::path dir_{folder_.Path()}, file_{dir_ / "Q58.in4"};
    FakeHost host_;
    std::vector<std::string> messages_;
};

TEST_F(IniIo, AMissingFileChangesNothingAndSaysNothing) {
    Module().ReadIniInfo();
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(messages_.empty());

    mdlIniIoEx inMissingFolder(host_, dir_ / "no" / "Q58.in4",
                               [this](const std::string& t) { messages_.push_back(t); });
    inMissingFolder.ReadIniInfo();
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(messages_.empty());
}

TEST_F(IniIo, ASavedFileIsReadBackAndAppliedInOrder) {
    host_.info.Options.Folder.Text2[0] = "運賃";
    host_.info.Options.Chimei.Combo6 = -1;
    host_.info.CtrlData = {0, 1500, 250, 1, 1, 15000, 9000};
    host_.info.Form = {150, 300};
    host_.info.DegitSet[41] = {2, 3, 1};
    mdlIniIoEx writer = Module();
    writer.CustColors[3] = 0x123456;
    writer.CustColors[16] = 77;
    writer.WriteIniInfo();
    ASSERT_TRUE(messages_.empty());
    EXPECT_EQ(fs::file_size(file_), kEmptyIniSize + 4);

    mdlIniIoEx reader = Module();
    reader.ReadIniInfo();
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"ApplyDegitSettings", "ApplyChimeiSettings", "SetOptionInfo",
                                                     "SetCtrlDataInfo", "SetFormInfo", "SetProp"}));
    EXPECT_EQ(host_.applied.Options, host_.info.Options);
    EXPECT_EQ(host_.applied.CtrlData, host_.info.CtrlData);
    EXPECT_EQ(host_.applied.Form, host_.info.Form);
    EXPECT_EQ(host_.applied.DegitSet, host_.info.DegitSet);
    EXPECT_EQ(reader.CustColors, writer.CustColors);
}

TEST_F(IniIo, ABadListIndexStopsTheLoadWithItsMessage) {
    Module().WriteIniInfo();
    host_.optionFailure = MakeFailure(kErrInvalidProperty);
    Module().ReadIniInfo();
    // The cells and the stop-name line already took their settings; nothing after the options did.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"ApplyDegitSettings", "ApplyChimeiSettings", "SetOptionInfo"}));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind("エラー Code:380\r\n内容:プロパティの値が不正です。\r\n", 0), 0u);
}

TEST_F(IniIo, FileNotFoundInALaterStepEndsTheLoadSilently) {
    Module().WriteIniInfo();
    host_.optionFailure = MakeFailure(kErrFileNotFound);
    Module().ReadIniInfo();
    EXPECT_EQ(host_.calls.size(), 3u);
    EXPECT_TRUE(messages_.empty());
}

// A file cut inside its last record (627 of 812 bytes) gives every field it holds whole; the
// fields past its end keep the values they had.
TEST_F(IniIo, ATruncatedFileGivesWhatItHoldsAndTheRestKeepTheirValues) {
    host_.info.Options.Folder.Text2[0] = "/運賃/データ";
    host_.info.Options.Sound.txtSelectSound[7] = "step.wav";
    host_.info.Form = {150, 300};
    for (auto& cell : host_.info.DegitSet)
        cell = {1, 2, 3};
    Module().WriteIniInfo();
    const IniInfo stored = host_.info;
    const size_t cells = fs::file_size(file_) - 360;
    fs::resize_file(file_, cells + 6 * 20);
    for (auto& cell : host_.info.DegitSet)  // what the cells hold now
        cell = {0, 1, 0};
    host_.info.Options.Folder.Text2[0] = "今の";

    Module().ReadIniInfo();
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(host_.calls.size(), 6u);
    EXPECT_EQ(host_.applied.Options, stored.Options);
    EXPECT_EQ(host_.applied.Form, stored.Form);
    EXPECT_EQ(host_.applied.DegitSet[19], (DegitSetInfo{1, 2, 3}));
    EXPECT_EQ(host_.applied.DegitSet[20], (DegitSetInfo{0, 1, 0}));
    EXPECT_EQ(host_.applied.DegitSet[59], (DegitSetInfo{0, 1, 0}));
}

// A file that cannot be read is kept as Q58.in4.bad, one copy, before the save replaces it.
TEST_F(IniIo, AFileThatCannotBeReadIsKeptBesideBeforeTheSaveReplacesIt) {
    const fs::path bad = dir_ / "Q58.in4.bad";
    for (const std::string content : {"x", ""}) {
        folder_.Write("Q58.in4", content);
        mdlIniIoEx module = Module();
        EXPECT_EQ(module.BadCopy(), bad);
        module.ReadIniInfo();
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0],
                  "エラー Code:62\r\n内容:ファイルにこれ以上データがありません。\r\n"
                  "読めなかった設定ファイルは、終了時に上書きする前に「" +
                      bad.string() + "」として残します。");
        EXPECT_EQ(ReadAll(file_), content);  // nothing is written before the save
        module.WriteIniInfo();
        EXPECT_EQ(messages_.size(), 1u);
        EXPECT_EQ(ReadAll(bad), content);
        EXPECT_EQ(fs::file_size(file_), kEmptyIniSize);
        messages_.clear();
    }
    // A file read whole leaves the copy alone.
    mdlIniIoEx module = Module();
    module.ReadIniInfo();
    module.WriteIniInfo();
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(ReadAll(bad), "");
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Q58.in4", "Q58.in4.bad"}));
}

// Made read-only by its user, the file is refused with the save's message and left as it is; a
// symbolic link is saved through to its target.
TEST_F(IniIo, AReadOnlyFileIsRefusedAndALinkIsSavedThrough) {
    Module().WriteIniInfo();
    const std::string previous = ReadAll(file_);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    host_.info.Form = {15, 30};
    Module().WriteIniInfo();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "エラー Code:75\r\n内容:パス名が無効です。");
    EXPECT_EQ(ReadAll(file_), previous);

    fs::create_directory(dir_ / "kept");
    fs::create_symlink("kept/settings.in4", dir_ / "link.in4");
    mdlIniIoEx linked(host_, dir_ / "link.in4", [this](const std::string& t) { messages_.push_back(t); });
    linked.WriteIniInfo();
    linked.WriteIniInfo();  // over the target made by the first
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.in4"));
    EXPECT_EQ(fs::file_size(dir_ / "kept" / "settings.in4"), kEmptyIniSize);
    linked.ReadIniInfo();
    EXPECT_EQ(host_.applied.Form, (FormInfo{15, 30}));
}

// A settings path that is, or leads to, anything but an ordinary file is refused at once with the
// load's and the save's message, and nothing is made or replaced there.
TEST_F(IniIo, APathToAPipeOrADeviceIsRefusedAndLeftAlone) {
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir_ / "to-pipe.in4");
    fs::create_symlink("/dev/zero", dir_ / "to-zero.in4");
    for (const char* name : {"to-pipe.in4", "to-zero.in4", "pipe"}) {
        messages_.clear();
        mdlIniIoEx module(host_, dir_ / name, [this](const std::string& t) { messages_.push_back(t); });
        module.ReadIniInfo();
        module.WriteIniInfo();
        EXPECT_EQ(messages_, std::vector<std::string>(2, "エラー Code:75\r\n内容:パス名が無効です。")) << name;
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"pipe", "to-pipe.in4", "to-zero.in4"}));
}

// No settings file is larger than every text at its longest: a larger one is refused unread, and
// kept whole as .bad before the save replaces it.
TEST_F(IniIo, AFileLargerThanAnySettingsFileIsRefusedAndKept) {
    EXPECT_EQ(MaxIniSize(), 1114703u);  // seventeen texts: the figure the settings document gives
    const std::string large(MaxIniSize() + 1, '\0');
    folder_.Write("Q58.in4", large);
    mdlIniIoEx module = Module();
    module.ReadIniInfo();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].substr(0, messages_[0].find("\r\n")), "エラー Code:75");
    EXPECT_EQ(host_.applied, FakeHost().applied);
    module.WriteIniInfo();
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(ReadAll(dir_ / "Q58.in4.bad"), large);
    EXPECT_EQ(fs::file_size(file_), kEmptyIniSize);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Q58.in4", "Q58.in4.bad"}));
}

TEST_F(IniIo, AFailedSaveLeavesThePreviousFileIntact) {
    host_.info.Form = {15, 15};
    Module().WriteIniInfo();
    const std::string previous = ReadAll(file_);

    // A text that has no room in its count fails before anything is written.
    host_.info.Options.Folder.Text2[0] = std::string(70000, 'x');
    Module().WriteIniInfo();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].rfind("エラー Code:5\r\n内容:", 0), 0u);
    EXPECT_EQ(ReadAll(file_), previous);

    // A folder that cannot be written to.
    host_.info.Options.Folder.Text2[0] = "新しい";
    MakeReadOnly(dir_);
    {
        AsOrdinaryUser nobody;
        Module().WriteIniInfo();
    }
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[1], "エラー Code:75\r\n内容:パス名が無効です。");
    EXPECT_EQ(ReadAll(file_), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // no temporary left
}

TEST_F(IniIo, ASaveReplacesALongerFileCompletely) {
    host_.info.Options.Folder.Text2[0] = std::string(1000, 'a');
    Module().WriteIniInfo();
    host_.info.Options.Folder.Text2[0].clear();
    Module().WriteIniInfo();
    EXPECT_EQ(fs::file_size(file_), kEmptyIniSize);
}

TEST_F(IniIo, TheFileLiesBesideTheExecutableUnlessThatFolderIsReadOnly) {
    const fs::path exe = dir_ / "bin" / "Q58";
    fs::create_directories(exe.parent_path());
    fs::permissions(exe.parent_path(), fs::perms::all);
    EXPECT_EQ(SettingsFilePath(exe), dir_ / "bin" / "Q58.in4");
    EXPECT_EQ(SettingsFilePath(dir_ / "bin" / "Renamed"), dir_ / "bin" / "Renamed.in4");

    MakeReadOnly(exe.parent_path());
    const KeptVariable xdg("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    {
        AsOrdinaryUser nobody;
        EXPECT_EQ(SettingsFilePath(exe), dir_ / "config" / "tenlio" / "Q58.in4");
        setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
        EXPECT_EQ(SettingsFilePath(exe), fs::path(std::getenv("HOME")) / ".config" / "tenlio" / "Q58.in4");
    }

    // The save creates the configuration folder when it is missing.
    mdlIniIoEx module(host_, dir_ / "config" / "tenlio" / "Q58.in4", [](const std::string&) {});
    module.WriteIniInfo();
    EXPECT_EQ(fs::file_size(dir_ / "config" / "tenlio" / "Q58.in4"), kEmptyIniSize);
}

// Installed in a read-only folder with settings beside it: they are read until the first save
// puts a copy in the configuration folder, which is read from then on.
TEST_F(IniIo, SettingsBesideAReadOnlyProgramAreReadUntilTheirCopyIsSaved) {
    const fs::path exe = dir_ / "bin" / "Q58", beside = dir_ / "bin" / "Q58.in4";
    const fs::path saved = dir_ / "config" / "tenlio" / "Q58.in4";
    fs::create_directories(exe.parent_path());
    host_.info.Form = {150, 300};
    mdlIniIoEx(host_, beside, [](const std::string&) {}).WriteIniInfo();
    MakeReadOnly(exe.parent_path());
    const KeptVariable xdg("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    AsOrdinaryUser nobody;

    const SettingsFiles first = SettingsFilesOf(exe);
    EXPECT_EQ(first.Read, beside);
    EXPECT_EQ(first.Save, saved);
    host_.info.Form = {0, 0};
    mdlIniIoEx module(host_, first, [this](const std::string& t) { messages_.push_back(t); });
    module.ReadIniInfo();
    EXPECT_EQ(host_.applied.Form, (FormInfo{150, 300}));
    host_.info.Form = {45, 60};
    module.WriteIniInfo();
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(SettingsFilesOf(exe).Read, saved);
    mdlIniIoEx(host_, SettingsFilesOf(exe), [](const std::string&) {}).ReadIniInfo();
    EXPECT_EQ(host_.applied.Form, (FormInfo{45, 60}));
    EXPECT_EQ(fs::file_size(beside), kEmptyIniSize);
}

TEST_F(IniIo, AnInstalledProgramKeepsItsFileInTheConfigurationFolder) {
    const fs::path exe = dir_ / "bin" / "Q58";
    fs::create_directories(exe.parent_path());
    fs::create_directories(dir_ / "share" / "tenlio");
    const KeptVariable xdg("XDG_CONFIG_HOME");
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    EXPECT_EQ(SettingsFilePath(exe), dir_ / "config" / "tenlio" / "Q58.in4");
    // Until a file of its own is saved, it starts from the installed first-run settings.
    EXPECT_EQ(SettingsFilesOf(exe).Read, dir_ / "config" / "tenlio" / "Q58.in4") << "none installed";
    std::ofstream(dir_ / "share" / "tenlio" / "first-run.in4") << "first run";
    EXPECT_EQ(SettingsFilesOf(exe).Read, (dir_ / "share" / "tenlio" / "first-run.in4").lexically_normal());
    EXPECT_EQ(SettingsFilesOf(exe).Save, dir_ / "config" / "tenlio" / "Q58.in4");
    fs::create_directories(dir_ / "config" / "tenlio");
    std::ofstream(dir_ / "config" / "tenlio" / "Q58.in4") << "own";
    EXPECT_EQ(SettingsFilesOf(exe).Read, dir_ / "config" / "tenlio" / "Q58.in4");
    // A build folder with its own share/tenlio is no install.
    std::ofstream(dir_ / "CMakeCache.txt") << "CMAKE_PROJECT_NAME:STATIC=Tenlio\n";
    EXPECT_EQ(SettingsFilePath(exe), dir_ / "bin" / "Q58.in4");
    fs::remove(dir_ / "CMakeCache.txt");
    // Nor is a folder of another name beside share/tenlio.
    fs::rename(dir_ / "bin", dir_ / "other");
    EXPECT_EQ(SettingsFilePath(dir_ / "other" / "Q58"), dir_ / "other" / "Q58.in4");
}

// Without HOME, the configuration folder is still the user's own, never one below the working folder.
TEST_F(IniIo, WithoutHomeTheFileLiesInTheUsersConfigurationFolder) {
    const fs::path exe = dir_ / "bin" / "Q58";
    fs::create_directories(exe.parent_path());
    MakeReadOnly(exe.parent_path());
    const KeptVariable home("HOME"), xdg("XDG_CONFIG_HOME");
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    AsOrdinaryUser nobody;
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(SettingsFilePath(exe), fs::path(user->pw_dir) / ".config" / "tenlio" / "Q58.in4");
}

}  // namespace
}  // namespace tenlio
