// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_access.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace tenlio {
namespace {

// Decides from a request's head whether it may read or drive the board, and parses the address to
// listen on. Check asks about the Host, then the Origin, then the browser's own account of the
// site, and the token last, so a request from a wrong place gets 403 whatever token it carries.
// Host names and origins are compared in lower case, ASCII letters only, which is why the
// machine's own names are stored that way.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return out;
}

// Takes 1 to 65535 in digits alone. from_chars stops at the first other character, so comparing
// its end with the text's end refuses "80a".
std::optional<uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    if (text.empty() || text.size() > 5) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

// Needs exactly four parts of one to three digits, each up to 255: "1.2.3" fails on the count and
// "1..2.3" on the empty part.
bool IsIpv4(std::string_view text) {
    int parts = 0;
    while (true) {
        const size_t dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > 3 || error != std::errc() || end != part.data() + part.size() || value > 255)
            return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return parts == 4;
}

// A screen by characters and colons, not a full parse: "::1" passes by its "::", and without one
// there must be seven colons.
bool IsIpv6(std::string_view text) {
    const bool shortened = text.find("::") != std::string_view::npos;
    if (text.size() < 2 || (!shortened && std::count(text.begin(), text.end(), ':') != 7)) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
    });
}

// Splits "name[:port]" or "[v6][:port]".
bool SplitHost(std::string_view host, std::string_view& name, std::string_view& port) {
    port = {};
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        // The brackets stay in the name, and HostAllowed knows an IPv6 literal by them.
        name = host.substr(0, close + 1);
        const std::string_view rest = host.substr(close + 1);
        if (rest.empty()) return true;
        if (rest.front() != ':') return false;
        port = rest.substr(1);
        return true;
    }
    const size_t colon = host.rfind(':');
    name = host.substr(0, colon);
    if (colon != std::string_view::npos) port = host.substr(colon + 1);
    // A colon left in the name means an IPv6 address without brackets, where the port could not be
    // told from the last group.
    return name.find(':') == std::string_view::npos;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
    ListenAddress address;
    std::string_view port = text;
    if (!text.empty() && text.front() == '[') {
        const size_t close = text.find("]:");
        if (close == std::string_view::npos || !IsIpv6(text.substr(1, close - 1))) return std::nullopt;
        address.Host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else if (const size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        const std::string_view host = text.substr(0, colon);
        if (host == "localhost")
            address.Host = "127.0.0.1";
        else if (IsIpv4(host))
            address.Host = host;
        else
            return std::nullopt;
        port = text.substr(colon + 1);
    }
    const auto number = ParsePort(port);
    if (!number) return std::nullopt;
    address.Port = *number;
    return address;
}

std::string MakeToken() {
    std::array<unsigned char, 32> bytes{};
    size_t done = 0;
    while (done < bytes.size()) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from what is done.
        const ssize_t n = getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (n < 0 && errno == EINTR) continue;
        // Zero is an error too, or the loop might never end; no token is made from a partly filled
        // array.
        if (n <= 0) throw std::runtime_error("the system's random generator failed");
        done += static_cast<size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char b : bytes) {
        token += kHex[b >> 4];
        token += kHex[b & 15];
    }
    return token;
}

bool SameToken(std::string_view a, std::string_view b) {
    // Unequal lengths set the flag at once, yet the loop still runs over the shorter length.
    // OR-ing keeps a difference once found.
    unsigned char differ = a.size() == b.size() ? 0 : 1;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

WebAccess::WebAccess(uint16_t port, bool loopback, std::string token, std::vector<std::string> ownNames)
    : port_(port), loopback_(loopback), token_(std::move(token)) {
    for (const std::string& name : ownNames) {
        if (name.empty()) continue;
        // "Desk" is stored as "desk" and "desk.local"; a name with a dot gets no second form.
        ownNames_.push_back(Lower(name));
        // A host name is also reached by its name on the local network.
        if (name.find('.') == std::string::npos) ownNames_.push_back(Lower(name) + ".local");
    }
}

bool WebAccess::HostAllowed(std::string_view host) const {
    std::string_view name, port;
    if (!SplitHost(host, name, port) || name.empty()) return false;
    // A Host without a port means HTTP's default, 80. A port that does not parse is an empty
    // optional, which never equals port_.
    if (port.empty() ? port_ != 80 : ParsePort(port) != port_) return false;
    const std::string lower = Lower(name);
    // SplitHost made sure that the bracket closes the name, so dropping two characters turns
    // "[::1]" into "::1".
    if (lower.front() == '[') return IsIpv6(std::string_view(lower).substr(1, lower.size() - 2));
    if (lower == "localhost" || IsIpv4(lower)) return true;
    return std::find(ownNames_.begin(), ownNames_.end(), lower) != ownNames_.end();
}

// The Origin must be plain http with the very Host of the request, port included; "null" or an
// https origin fails.
bool WebAccess::FromOwnPage(std::string_view origin, std::string_view host) {
    return origin.empty() || Lower(origin) == "http://" + Lower(host);
}

bool WebAccess::HasToken(const RequestHead& head) const {
    const std::string query = QueryValue(head.Query, "token");
    // A token in the query decides alone: when it is wrong, the bearer is not tried.
    if (!query.empty()) return SameToken(query, token_);
    const std::string bearer = head.Field("authorization");
    return bearer.rfind("Bearer ", 0) == 0 && SameToken(std::string_view(bearer).substr(7), token_);
}

std::optional<Refusal> WebAccess::Check(const RequestHead& head, bool control) const {
    int hosts = 0, origins = 0;
    const std::string host = head.Field("host", &hosts);
    const std::string origin = head.Field("origin", &origins);
    // Field returns the first of repeated fields, so a second Host would go unseen without the
    // count. FromOwnPage below compares with this host and needs it allowed first.
    if (hosts != 1 || !HostAllowed(host)) return Refusal{403, "the Host is not this machine"};
    if (origins > 1 || !FromOwnPage(origin, host)) return Refusal{403, "the request comes from another site"};
    // A browser says where a request comes from; a page of another site may not even read.
    const std::string site = head.Field("sec-fetch-site");
    // A missing field passes, as do "same-origin" and "none", which browsers send for the server's
    // own pages and for typed addresses.
    if (site == "cross-site" || site == "same-site") return Refusal{403, "the request comes from another site"};
    if ((control || !loopback_) && !HasToken(head)) return Refusal{401, "the token is missing or wrong"};
    return std::nullopt;
}

}  // namespace tenlio
