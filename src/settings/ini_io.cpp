#include "settings/ini_io.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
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
        case EISDIR: return MakeFailure(kErrPathFileAccess);
        case ENOSPC:
        case EDQUOT: return Failure{kErrDiskFull, "ディスクの空き容量が不足しています。"};
        case ENOMEM: return MakeFailure(kErrOutOfMemory);
        default: return MakeFailure(kErrDeviceIo);
    }
}

bool Silent(const Failure& failure) { return failure.Code == kErrBadFileName || failure.Code == kErrFileNotFound; }

bool Writable(const fs::path& folder) { return faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0; }

}  // namespace

fs::path SettingsFilePath(const fs::path& executable) {
    const fs::path name = executable.stem().string() + ".in4";
    const fs::path folder = executable.parent_path().empty() ? fs::path(".") : executable.parent_path();
    if (Writable(folder)) return executable.parent_path() / name;
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = fs::path(home) / ".config";
    else if (const passwd* user = getpwuid(geteuid()))  // without HOME, the user's home all the same
        config = fs::path(user->pw_dir) / ".config";
    return config / "tenlio" / name;
}

std::string IniErrorText(const Failure& failure) {
    return "エラー Code:" + std::to_string(failure.Code) + "\r\n内容:" + failure.Description;
}

mdlIniIoEx::mdlIniIoEx(IniHost& host, fs::path file, MessageBox message)
    : host_(host), file_(std::move(file)), message_(std::move(message)) {}

void mdlIniIoEx::WriteIniInfo() {
    if (const auto failure = Save()) message_(IniErrorText(*failure));
}

void mdlIniIoEx::ReadIniInfo() {
    if (const auto failure = Load(); failure && !Silent(*failure)) message_(IniErrorText(*failure));
}

std::optional<Failure> mdlIniIoEx::Save() {
    IniInfo info;
    info.DegitSet = host_.GetDegitSetTable();
    info.Options = host_.GetOptionInfo();
    info.CtrlData = host_.GetCtrlDataInfo();
    info.Form = host_.GetFormInfo();
    info.CustColors = CustColors;
    if (file_.filename().empty()) return MakeFailure(kErrBadFileName);
    auto bytes = SerializeIniInfo(info);
    if (auto* failure = std::get_if<Failure>(&bytes)) return *failure;
    // The folder under the configuration home may not exist yet.
    std::error_code ignored;
    fs::create_directories(file_.parent_path(), ignored);
    if (const auto error = ReplaceFileAtomically(file_.string(), std::get<std::string>(bytes)))
        return FromErrno(*error);
    return std::nullopt;
}

std::optional<Failure> mdlIniIoEx::Load() {
    if (file_.filename().empty()) return MakeFailure(kErrBadFileName);
    std::error_code error;
    const fs::file_status status = fs::status(file_, error);
    if (!fs::exists(status)) return MakeFailure(kErrFileNotFound);
    if (fs::is_directory(status)) return MakeFailure(kErrPathFileAccess);

    FileReadError why;
    const auto content = ReadWholeFile(file_.string(), &why);
    if (!content) return why.Opened ? MakeFailure(kErrDeviceIo) : FromErrno(why.Errno);

    auto parsed = ParseIniInfo(*content);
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
