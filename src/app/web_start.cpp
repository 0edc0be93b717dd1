// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/web_start.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

#include "app/program.h"
#include "remote/remote_control.h"
#include "support/file_names.h"
#include "web/panel_qr.h"
#include "web/web_module.h"
#include "web/web_settings.h"

namespace tenlio {
namespace {

// Only from the folder the program itself is in, never from the working folder or a path the
// environment gives.
const WebModule* LoadWebModule() {
    // The module's path is built from the executable's, so an unknown executable path ends the
    // search here.
    const std::string program = RunningProgramPath();
    if (program.empty()) {
        std::fprintf(stderr, "Q58: cannot tell where Q58 is, so not where its web server's module is\n");
        return nullptr;
    }
    // The cut is just after the last slash: a program at /opt/a/prog gives /opt/a/, to which the
    // module's folder and file name are added.
    const std::string file =
        program.substr(0, program.rfind('/') + 1) + TENLIO_WEB_MODULE_FOLDER + "/" + kWebModuleFile;
    // The server's objects stay in use until the program ends: the module is never closed.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's symbols while it opens, so an unresolved one is reported here
    // and not in the middle of a later call.
    if (!handle) {
        const char* why = dlerror();
        std::fprintf(stderr, "Q58: the web server's module cannot be opened: %s\n", why ? why : file.c_str());
        return nullptr;
    }
    const auto entry = reinterpret_cast<TenlioWebModuleEntry>(dlsym(handle, kWebModuleEntry));
    // The entry is given the version this program expects and answers null to refuse it. A missing
    // entry and a refusal both end in the message below, which tells them apart.
    const WebModule* module = entry ? entry(kWebModuleVersion) : nullptr;
    if (!module) {
        std::fprintf(stderr, "Q58: %s is not the web server's module of this Q58 (%s)\n", file.c_str(),
                     entry ? "another version" : "it has no entry");
        // Closing is possible only on this path, as no object of the module has been handed out.
        dlclose(handle);
    }
    return module;
}

}  // namespace

const WebModule* OpenWebModule() {
    // The static is set once, so a failed load is remembered too: later calls return null without
    // trying again or repeating the message.
    static const WebModule* const module = LoadWebModule();
    return module;
}

// Each early return leaves server_ null, which is how the destructor knows that no hook was
// placed. The program is kept by reference and must outlive this object.
WebStart::WebStart(Program& program, const std::filesystem::path& settingsFile, const std::string& commandLineAddress)
    : program_(program) {
    const std::filesystem::path file = WebSettingsFile(settingsFile);
    // With the error code, exists does not throw; a failed check counts as no file.
    std::error_code error;
    // Without --web a program that never used the server makes no file for it.
    if (commandLineAddress.empty() && !std::filesystem::exists(file, error)) return;
    const WebSettingsRead read = ReadWebSettings(file);
    // The command line wins over the file's listen value, but the file is read either way because
    // the token comes from it. A problem in the file therefore turns the server off even when
    // --web gives an address.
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
    const WebModule* module = OpenWebModule();
    if (!module) {
        std::fprintf(stderr, "Q58: the web server is off\n");
        return;
    }
    RemoteControl& remote = program.Remote();
    auto server =
        module->MakeServer(remote, program.Board(), WebServerOptions{*listen, read.Settings.Token, DisplayFrameMs()});
    // Start returns a problem or nothing. On a problem the local server is destroyed at the
    // return, and the remote control's hook has not been touched.
    if (const auto problem = server->Start()) {
        std::fprintf(stderr, "Q58: %s; the web server is off\n", problem->c_str());
        return;
    }
    // Stored before the hook is set, because the hook calls through server_.
    server_ = std::move(server);
    // A refused reset is answered as its message shows, beside the bus's answer.
    previousHook_ = remote.MessageShown;
    // The earlier hook still runs, and runs first. The lambda holds this object's address, which
    // the deleted copy operations help keep valid.
    remote.MessageShown = [this](const std::string& text) {
        if (previousHook_) previousHook_(text);
        server_->MessageShown(text);
    };
    std::fprintf(
        stderr, "Q58: the web server is on http://%s:%u/ (the pages /board and /panel)\n",
        listen->Host.find(':') == std::string::npos ? listen->Host.c_str() : ("[" + listen->Host + "]").c_str(),
        unsigned(server_->Port()));
}

// The hook is put back before the members are destroyed, so no message can reach a server that is
// gone.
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

// Returns 1 when the settings or the module fail and 2 when the address cannot be parsed. Without
// a QR code the address is still printed and the status is 0.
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
    const WebModule* module = OpenWebModule();
    if (!module) return 1;
    const std::string address = module->PanelAddress(*listen, listen->Port, read.Settings.Token);
    const auto code = QrCodeText(address);
    std::printf("%s\n%s", address.c_str(), code ? code->c_str() : "");
    return 0;
}

}  // namespace tenlio
