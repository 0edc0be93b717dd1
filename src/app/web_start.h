// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web server's start with the program: on the address of --web, or of the web settings file
// beside the settings file; off when neither gives one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tenlio {

class Program;
class WebService;
struct WebModule;

// The web server's module (web/web_module.h), opened at the first call from the program's own
// folder and kept open; none, with the problem on stderr, when it cannot be opened.
const WebModule* OpenWebModule();

// The running server, with the remote control's message hook undone when it ends.
class WebStart {
public:
    WebStart(Program& program, const std::filesystem::path& settingsFile, const std::string& commandLineAddress);
    ~WebStart();
    WebStart(const WebStart&) = delete;
    WebStart& operator=(const WebStart&) = delete;

private:
    Program& program_;
    std::unique_ptr<WebService> server_;
    std::function<void(const std::string&)> previousHook_;
};

// For --web-token: the token kept in the web settings file, made when there is none yet.
// Returns the exit status; the token goes to stdout, a problem to stderr.
int ShowWebToken(const std::filesystem::path& settingsFile);
// For --web-qr: the panel's address with the token, on the address given or the file's, and
// its QR code.
int ShowWebPanelCode(const std::filesystem::path& settingsFile, const std::string& commandLineAddress);

}  // namespace tenlio
