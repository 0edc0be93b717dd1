// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web_start.h"

#include <cstdio>
#include <system_error>

#include "app/program.h"
#include "remote/remote_control.h"
#include "web/panel_qr.h"
#include "web/web_server.h"
#include "web/web_settings.h"

namespace tenlio {

WebStart::WebStart(Program& program, const std::filesystem::path& settingsFile, const std::string& commandLineAddress)
    : program_(program) {
    const std::filesystem::path file = WebSettingsFile(settingsFile);
    std::error_code error;
    // Without --web a program that never used the server makes no file for it.
    if (commandLineAddress.empty() && !std::filesystem::exists(file, error)) return;
    const WebSettingsRead read = ReadWebSettings(file);
    const std::string address = commandLineAddress.empty() ? read.Settings.Listen : commandLineAddress;
    if (address.empty()) return;
    if (!read.Problem.empty()) {
        std::fprintf(stderr, "Q58: %s; the web server is off\n", read.Problem.c_str());
        return;
    }
    const auto listen = ParseListenAddress(address);
    if (!listen) {
        std::fprintf(stderr, "Q58: %s: the web server's address is [ADDRESS:]PORT; the web server is off\n",
                     file.c_str());
        return;
    }
    RemoteControl& remote = program.Remote();
    auto server = std::make_unique<WebServer>(remote, program.Board(),
                                              WebServerOptions{*listen, read.Settings.Token, DisplayFrameMs()});
    if (const auto problem = server->Start()) {
        std::fprintf(stderr, "Q58: %s; the web server is off\n", problem->c_str());
        return;
    }
    server_ = std::move(server);
    // A refused reset is answered as its message shows, beside the bus's answer.
    previousHook_ = remote.MessageShown;
    remote.MessageShown = [this](const std::string& text) {
        if (previousHook_) previousHook_(text);
        server_->MessageShown(text);
    };
    std::fprintf(
        stderr, "Q58: the web server is on http://%s:%u/ (the pages /board and /panel)\n",
        listen->Host.find(':') == std::string::npos ? listen->Host.c_str() : ("[" + listen->Host + "]").c_str(),
        unsigned(server_->Port()));
}

WebStart::~WebStart() {
    if (server_) program_.Remote().MessageShown = previousHook_;
}

int ShowWebToken(const std::filesystem::path& settingsFile) {
    const std::filesystem::path file = WebSettingsFile(settingsFile);
    const WebSettingsRead read = ReadWebSettings(file);
    if (!read.Problem.empty()) {
        std::fprintf(stderr, "Q58: %s\n", read.Problem.c_str());
        return 1;
    }
    std::printf("%s\n", read.Settings.Token.c_str());
    return 0;
}

int ShowWebPanelCode(const std::filesystem::path& settingsFile, const std::string& commandLineAddress) {
    const std::filesystem::path file = WebSettingsFile(settingsFile);
    const WebSettingsRead read = ReadWebSettings(file);
    if (!read.Problem.empty()) {
        std::fprintf(stderr, "Q58: %s\n", read.Problem.c_str());
        return 1;
    }
    const std::string given = commandLineAddress.empty() ? read.Settings.Listen : commandLineAddress;
    const auto listen = ParseListenAddress(given);
    if (!listen) {
        std::fprintf(stderr, "Q58: say where the web server listens: --web [ADDRESS:]PORT, or listen= in %s\n",
                     file.c_str());
        return 2;
    }
    const std::string address = PanelAddress(*listen, listen->Port, read.Settings.Token);
    const auto code = QrCodeText(address);
    std::printf("%s\n%s", address.c_str(), code ? code->c_str() : "");
    return 0;
}

}  // namespace tenlio
