// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program: the options dialog, the board, the control panel, the sounds, the tape and
// the settings file, joined as the board's start-up expects them.
#pragma once

#include <filesystem>
#include <memory>

namespace tenlio {

class Form1;
class RouteOperation;
class frmCtl;
class frmOption;
class mdlIniIoEx;
class RemoteControl;

class Program {
public:
    // The settings file lies beside the executable (or in the configuration folder) unless
    // another file is given.
    explicit Program(const std::filesystem::path& settingsFile = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The board's load: the panel is shown and placed and the settings file is read.
    void Start();

    Form1& Board();
    frmCtl& Panel();
    RouteOperation& Operation();
    frmOption& Options();
    mdlIniIoEx& Settings();
    RemoteControl& Remote();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace tenlio
