// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// mdlIniIoEx: the settings file, read once at start-up and written once at a confirmed exit.
// The file lies beside the executable, named after its base name with ".in4", when that folder
// is writable and not an installed program's (<prefix>/bin with <prefix>/share/tenlio, not a
// build folder), else in
// $XDG_CONFIG_HOME/tenlio/ (default ~/.config/tenlio/).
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

// Where the settings are read at the start and saved at the exit.
struct SettingsFiles {
    std::filesystem::path Read;
    std::filesystem::path Save;
};

// The settings files of the executable at `executable`: the one beside it when its folder is
// writable. Otherwise they are saved in the configuration folder, and read from there once a
// copy is there, until then from beside the executable, or, for an installed program with
// neither, from the installed first-run settings (<prefix>/share/tenlio/first-run.in4).
SettingsFiles SettingsFilesOf(const std::filesystem::path& executable);
// The file the settings of the executable at `executable` are saved in.
std::filesystem::path SettingsFilePath(const std::filesystem::path& executable);

// "エラー Code:" code CR LF "内容:" description.
std::string IniErrorText(const Failure& failure);

class mdlIniIoEx {
public:
    using MessageBox = std::function<void(const std::string& text)>;  // OK only, the application's title

    mdlIniIoEx(IniHost& host, SettingsFiles files, MessageBox message);
    // One file, read and saved.
    mdlIniIoEx(IniHost& host, const std::filesystem::path& file, MessageBox message);

    // Fills the records and saves them. The new file is written beside the old one and then put
    // in its place (through a symbolic link, at its target), so a save that fails leaves the
    // previous settings as they were. A file made read-only is refused. A file that could not be
    // read is first kept as the file's name with ".bad". A failure shows its message; the caller
    // ends the program as usual.
    void WriteIniInfo();
    // Reads the file and applies it. A missing file (52, 53) changes nothing and shows nothing; a
    // file that ends early gives what it holds, the rest keeping their values. Any other failure
    // shows its message, keeps what was applied before it and skips the rest.
    void ReadIniInfo();

    // Where the messages go from now on: standard error, when no one is there to answer a box.
    void SetMessageBox(MessageBox message) { message_ = std::move(message); }

    // The colour picker's custom colours, kept only here and in the file.
    CustomColourTable CustColors{};
    const std::filesystem::path& File() const { return files_.Save; }
    // Where the file that could not be read is kept before the save replaces it.
    std::filesystem::path BadCopy() const;

private:
    std::optional<Failure> Save();
    std::optional<Failure> Load();

    IniHost& host_;
    SettingsFiles files_;
    MessageBox message_;
    bool keepAsBad_ = false;  // the file read could not be, and the save would replace it
};

}  // namespace tenlio
