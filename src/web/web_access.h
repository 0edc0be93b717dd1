// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Who may read and who may drive the board over the web server. Only this machine's names and
// address literals are taken as the Host (no other name can be made to point at the server), a
// browser's request must come from the server's own pages, and controlling always needs the
// token; on an address other than loopback reading needs it too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web/web_request.h"

namespace tenlio {

struct ListenAddress {
    std::string Host = "127.0.0.1";  // an address literal, IPv6 without brackets
    uint16_t Port = 0;
};

// "[ADDRESS:]PORT", an IPv6 address in brackets; none when it is not of that form. The address
// itself is checked when the server listens.
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

// A new token: 32 random bytes from the system's generator, as 64 hexadecimal digits.
std::string MakeToken();

// Equal texts, compared in a time that does not depend on where they first differ.
bool SameToken(std::string_view a, std::string_view b);

struct Refusal {
    int Status;  // 401 without the token, 403 otherwise
    std::string Reason;
};

class WebAccess {
public:
    // `ownNames`: the names this machine answers to besides "localhost" and address literals; a
    // host name without a dot stands for its ".local" name too.
    WebAccess(uint16_t port, bool loopback, std::string token, std::vector<std::string> ownNames = {});

    // Why a request is refused; none when it may go on. `control` asks for driving the board.
    std::optional<Refusal> Check(const RequestHead& head, bool control) const;
    // Whether the request carries the token (in the query's "token" or as a bearer).
    bool HasToken(const RequestHead& head) const;

    bool HostAllowed(std::string_view host) const;
    // An empty Origin is a request made outside a browser page, or a browser's own navigation.
    static bool FromOwnPage(std::string_view origin, std::string_view host);

private:
    uint16_t port_;
    bool loopback_;
    std::string token_;
    std::vector<std::string> ownNames_;
};

}  // namespace tenlio
