// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ini_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/file_io.h"

namespace tenlio {
namespace fs = std::filesystem;

namespace {

constexpr int kErrDiskFull = 61;

// The error an operating system failure stands for.
Failure FromErrno(int error) {
    switch (error) {
        case ENOENT: return MakeFailure(kErrPathNotFound);
        case ENOTDIR:
        case ENAMETOOLONG: return MakeFailure(kErrBadFileName);
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ELOOP:
        case EFBIG:
        case kNotOrdinaryFile: return MakeFailure(kErrPathFileAccess);
        case ENOSPC:
        case EDQUOT: return Failure{kErrDiskFull, "ディスクの空き容量が不足しています。"};
        case ENOMEM: return MakeFailure(kErrOutOfMemory);
        default: return MakeFailure(kErrDeviceIo);
    }
}

bool Silent(const Failure& failure) { return failure.Code == kErrBadFileName || failure.Code == kErrFileNotFound; }

bool Writable(const fs::path& folder) { return faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0; }

fs::path ConfigurationFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute()) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config";
    if (const passwd* user = getpwuid(geteuid()))  // without HOME, the user's home all the same
        return fs::path(user->pw_dir) / ".config";
    return {};
}

bool Present(const fs::path& file) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(file, ignored));
}

// An installed program, <prefix>/bin beside <prefix>/share/tenlio, never writes into its prefix,
// even one the user may write to. A build folder, which has its share/tenlio too, is no prefix.
bool Installed(const fs::path& folder) {
    std::error_code ignored;
    return fs::absolute(folder, ignored).filename() == "bin" &&
           fs::is_directory(folder / ".." / "share" / "tenlio", ignored) &&
           !fs::exists(folder / ".." / "CMakeCache.txt", ignored);
}

// Keeps the ordinary file `file` as it is under the name `kept` too, replacing what was there: a
// second name for the same file, so that a file of any size is kept without being read, or a copy
// where the file system has no second names. A file that is gone leaves nothing to keep; one that
// cannot be kept is not to be replaced either.
std::optional<int> KeepAs(const std::string& file, const std::string& kept) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return errno == ENOENT ? std::nullopt : std::optional<int>(errno);
    if (!S_ISREG(info.st_mode)) return kNotOrdinaryFile;
    const std::string temporary = kept + ".new";
    ::unlink(temporary.c_str());
    if (::link(file.c_str(), temporary.c_str()) == 0) {
        const int error = std::rename(temporary.c_str(), kept.c_str()) == 0 ? 0 : errno;
        ::unlink(temporary.c_str());
        return error ? std::optional<int>(error) : std::nullopt;
    }
    FileReadError why;
    const auto old = ReadWholeFile(file, MaxIniSize(), &why);
    if (!old) return why.Errno;
    return ReplaceFileAtomically(kept, *old);
}

}  // namespace

SettingsFiles SettingsFilesOf(const fs::path& executable) {
    const fs::path name = executable.stem().string() + ".in4";
    const fs::path beside = executable.parent_path() / name;
    const fs::path folder = executable.parent_path().empty() ? fs::path(".") : executable.parent_path();
    if (Writable(folder) && !Installed(folder)) return {beside, beside};
    const fs::path saved = ConfigurationFolder() / "tenlio" / name;
    if (Present(saved) || Present(beside)) return {Present(saved) ? saved : beside, saved};
    // A new user's first start of an installed program begins from the installed first-run
    // settings, as the build's run command puts them in place.
    if (const fs::path firstRun = folder / ".." / "share" / "tenlio" / "first-run.in4";
        Installed(folder) && Present(firstRun))
        return {firstRun.lexically_normal(), saved};
    return {saved, saved};
}

fs::path SettingsFilePath(const fs::path& executable) { return SettingsFilesOf(executable).Save; }

std::string IniErrorText(const Failure& failure) {
    return "エラー Code:" + std::to_string(failure.Code) + "\r\n内容:" + failure.Description;
}

mdlIniIoEx::mdlIniIoEx(IniHost& host, SettingsFiles files, MessageBox message)
    : host_(host), files_(std::move(files)), message_(std::move(message)) {}

mdlIniIoEx::mdlIniIoEx(IniHost& host, const fs::path& file, MessageBox message)
    : mdlIniIoEx(host, SettingsFiles{file, file}, std::move(message)) {}

fs::path mdlIniIoEx::BadCopy() const { return FollowLinks(files_.Save.string()) + ".bad"; }

void mdlIniIoEx::WriteIniInfo() {
    if (const auto failure = Save()) message_(IniErrorText(*failure));
}

void mdlIniIoEx::ReadIniInfo() {
    const auto failure = Load();
    if (!failure || Silent(*failure)) return;
    std::string text = IniErrorText(*failure);
    // The save at the exit would replace the file: what it held is kept beside it first.
    // A device or a pipe in the file's place is left alone, not copied.
    std::error_code ignored;
    if (FollowLinks(files_.Read.string()) == FollowLinks(files_.Save.string()) &&
        fs::is_regular_file(files_.Read, ignored)) {
        keepAsBad_ = true;
        text += "\r\n読めなかった設定ファイルは、終了時に上書きする前に「" + BadCopy().string() + "」として残します。";
    }
    message_(text);
}

std::optional<Failure> mdlIniIoEx::Save() {
    IniInfo info;
    info.DegitSet = host_.GetDegitSetTable();
    info.Options = host_.GetOptionInfo();
    info.CtrlData = host_.GetCtrlDataInfo();
    info.Form = host_.GetFormInfo();
    info.CustColors = CustColors;
    const fs::path& file = files_.Save;
    if (file.filename().empty()) return MakeFailure(kErrBadFileName);
    auto bytes = SerializeIniInfo(info);
    if (auto* failure = std::get_if<Failure>(&bytes)) return *failure;
    // The folder under the configuration home may not exist yet.
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    if (keepAsBad_) {
        if (const auto error = KeepAs(FollowLinks(file.string()), BadCopy().string())) return FromErrno(*error);
        keepAsBad_ = false;
    }
    if (const auto error = ReplaceFileAtomically(file.string(), std::get<std::string>(bytes))) return FromErrno(*error);
    return std::nullopt;
}

std::optional<Failure> mdlIniIoEx::Load() {
    const fs::path& file = files_.Read;
    if (file.filename().empty()) return MakeFailure(kErrBadFileName);
    std::error_code error;
    if (!fs::exists(fs::status(file, error))) return MakeFailure(kErrFileNotFound);

    // Only an ordinary file is read, and no further than the largest settings file goes.
    FileReadError why;
    const auto content = ReadWholeFile(file.string(), MaxIniSize(), &why);
    if (!content) return why.Opened && why.Errno != EFBIG ? MakeFailure(kErrDeviceIo) : FromErrno(why.Errno);

    // The fields a short file does not hold keep the values they have now.
    IniInfo now;
    now.Options = host_.GetOptionInfo();
    now.CtrlData = host_.GetCtrlDataInfo();
    now.Form = host_.GetFormInfo();
    now.CustColors = CustColors;
    now.DegitSet = host_.GetDegitSetTable();
    auto parsed = ParseIniInfo(*content, now);
    if (auto* failure = std::get_if<Failure>(&parsed)) return *failure;
    const IniInfo& info = std::get<IniInfo>(parsed);

    CustColors = info.CustColors;
    host_.ApplyDegitSettings(info.DegitSet, info.Options.Degit);
    host_.ApplyChimeiSettings(info.Options.Chimei);
    if (auto failure = host_.SetOptionInfo(info.Options)) return failure;
    if (auto failure = host_.SetCtrlDataInfo(info.CtrlData)) return failure;
    host_.SetFormInfo(info.Form);
    host_.SetProp();
    return std::nullopt;
}

}  // namespace tenlio
