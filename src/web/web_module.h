// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web server as a module of its own, tenlio-web.so, which the program opens only when the
// server is to run: the network libraries it needs are then loaded only with it. The module has
// one entry, tenlio_web_module, and takes the board and the remote control from the program
// (the program exports them), so that both work on the same ones.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "web/web_access.h"

namespace tenlio {

class Form1;
class RemoteControl;

struct WebServerOptions {
    ListenAddress Listen;
    std::string Token;
    int FrameMs = 16;  // pushes come at most once a frame
};

// The server as the program holds it.
class WebService {
public:
    virtual ~WebService() = default;
    // Listens; the problem when it cannot (an address that is not this machine's, a port in use).
    virtual std::optional<std::string> Start() = 0;
    virtual uint16_t Port() const = 0;
    // A refused reset's message as it shows, before the operator has closed it.
    virtual void MessageShown(const std::string& text) = 0;
};

// Raised whenever the layout of what follows changes: a module of another build is refused.
constexpr int kWebModuleVersion = 1;

struct WebModule {
    std::unique_ptr<WebService> (*MakeServer)(RemoteControl& control, Form1& board, const WebServerOptions& options);
    // The address of the panel with the token, as a page of another machine reaches it.
    std::string (*PanelAddress)(const ListenAddress& listen, uint16_t port, const std::string& token);
};

// The module's file name, and the name of its entry.
inline constexpr char kWebModuleFile[] = "tenlio-web.so";
inline constexpr char kWebModuleEntry[] = "tenlio_web_module";

}  // namespace tenlio

// The module's entry: its functions, or none when `version` is not the one it was built for.
extern "C" const tenlio::WebModule* tenlio_web_module(int version);
using TenlioWebModuleEntry = decltype(&tenlio_web_module);
