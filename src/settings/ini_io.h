// mdlIniIoEx: the settings file, read once at start-up and written once at a confirmed exit.
// The file lies beside the executable, named after its base name with ".in4", when that folder
// is writable, else in $XDG_CONFIG_HOME/tenlio/ (default ~/.config/tenlio/).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "settings/ini_format.h"
#include "support/failure.h"

namespace tenlio {

// What the records are filled from at a save and applied to at a load: the fare cells, the
// stop-name line, the options dialog, the control panel and the board.
class IniHost {
public:
    virtual ~IniHost() = default;
    virtual DegitSetTable GetDegitSetTable() = 0;  // each fare cell's Shift, ZeroMode, FillZero
    virtual OptionInfo GetOptionInfo() = 0;
    virtual CtrlDataInfo GetCtrlDataInfo() = 0;
    virtual FormInfo GetFormInfo() = 0;

    // Each fare cell takes its digit settings and the three colours and is blanked (Value " ");
    // the clock cells take the colours.
    virtual void ApplyDegitSettings(const DegitSetTable& table, const DegitInfo& colours) = 0;
    // The stop-name line's colours and prefix settings.
    virtual void ApplyChimeiSettings(const ChimeiInfo& chimei) = 0;
    virtual std::optional<Failure> SetOptionInfo(const OptionInfo& options) = 0;
    virtual std::optional<Failure> SetCtrlDataInfo(const CtrlDataInfo& info) = 0;
    virtual void SetFormInfo(const FormInfo& info) = 0;
    virtual void SetProp() = 0;
};

// The settings file of the executable at `executable`.
std::filesystem::path SettingsFilePath(const std::filesystem::path& executable);

// "エラー Code:" code CR LF "内容:" description.
std::string IniErrorText(const Failure& failure);

class mdlIniIoEx {
public:
    using MessageBox = std::function<void(const std::string& text)>;  // OK only, the application's title

    mdlIniIoEx(IniHost& host, std::filesystem::path file, MessageBox message);

    // Fills the records and saves them. The new file is written beside the old one and then put
    // in its place, so a save that fails leaves the previous settings as they were. A failure
    // shows its message; the caller ends the program as usual.
    void WriteIniInfo();
    // Reads the file and applies it. A missing file (52, 53) changes nothing and shows nothing;
    // any other failure shows its message, keeps what was applied before it and skips the rest.
    void ReadIniInfo();

    // The colour picker's custom colours, kept only here and in the file.
    CustColorTable CustColors{};
    const std::filesystem::path& File() const { return file_; }

private:
    std::optional<Failure> Save();
    std::optional<Failure> Load();

    IniHost& host_;
    std::filesystem::path file_;
    MessageBox message_;
};

}  // namespace tenlio
