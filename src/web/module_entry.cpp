// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the web server's module.
#include "web/web_module.h"

#include "web/web_server.h"

namespace tenlio {
namespace {

// Wraps the web server in the interface the program holds and offers it through one exported
// function. The program asks that function for a constant table, and the table's MakeServer builds
// the wrapper, which owns its WebServer and passes each call on to it.
class ModuleServer final : public WebService {
public:
    ModuleServer(RemoteControl& control, Form1& board, const WebServerOptions& options)
        : server_(control, board, options) {}
    std::optional<std::string> Start() override { return server_.Start(); }
    uint16_t Port() const override { return server_.Port(); }
    void MessageShown(const std::string& text) override { server_.MessageShown(text); }

private:
    WebServer server_;
};

std::unique_ptr<WebService> MakeServer(RemoteControl& control, Form1& board, const WebServerOptions& options) {
    return std::make_unique<ModuleServer>(control, board, options);
}

constexpr WebModule kModule{MakeServer, PanelAddress};

}  // namespace
}  // namespace tenlio

// Default visibility keeps the symbol findable by name. The table is static, so the caller must
// not free it.
extern "C" __attribute__((visibility("default"))) const tenlio::WebModule* tenlio_web_module(int version) {
    return version == tenlio::kWebModuleVersion ? &tenlio::kModule : nullptr;
}
