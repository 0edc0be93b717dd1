#include "settings/ini_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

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

// Writes all of `bytes` to a new file beside `file` and renames it over `file`.
std::optional<Failure> ReplaceFile(const fs::path& file, const std::string& bytes) {
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::string temp = file.string() + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return FromErrno(errno);
    size_t written = 0;
    int error = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        written += static_cast<size_t>(n);
    }
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    // A new file gets the permissions an ordinary new file would get.
    const mode_t mask = umask(0);
    umask(mask);
    if (error == 0 && fchmodat(AT_FDCWD, temp.c_str(), 0666 & ~mask, 0) != 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), file.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temp.c_str());
        return FromErrno(error);
    }
    return std::nullopt;
}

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
    return ReplaceFile(file_, std::get<std::string>(bytes));
}

std::optional<Failure> mdlIniIoEx::Load() {
    if (file_.filename().empty()) return MakeFailure(kErrBadFileName);
    std::error_code error;
    const fs::file_status status = fs::status(file_, error);
    if (!fs::exists(status)) return MakeFailure(kErrFileNotFound);
    if (fs::is_directory(status)) return MakeFailure(kErrPathFileAccess);

    std::ifstream in(file_, std::ios::binary);
    if (!in) return FromErrno(errno);
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return MakeFailure(kErrDeviceIo);

    auto parsed = ParseIniInfo(content.str());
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
