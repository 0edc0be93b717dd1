// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The head of an HTTP/1.1 request as the web server reads it: the request line and the header
// fields, bounded in size and count. No body is ever read; the server takes none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenlio {

// A head longer than this is refused before it is read whole.
constexpr size_t kMaxRequestHead = 8192;
constexpr size_t kMaxHeaderFields = 64;

struct RequestHead {
    std::string Method;
    std::string Path;   // the target up to '?'
    std::string Query;  // after '?', without it
    // Field names in lower case; values with the surrounding blanks taken off.
    std::vector<std::pair<std::string, std::string>> Fields;

    // The value of the field, empty when absent; `count` tells how many fields had the name.
    std::string Field(std::string_view name, int* count = nullptr) const;
};

enum class HeadStatus {
    Incomplete,  // more bytes are needed
    Complete,
    TooLarge,  // the head goes past kMaxRequestHead or kMaxHeaderFields
    Malformed,
};

// Reads a head from the bytes received so far. `length`, when complete, is the head's length
// with its blank line.
HeadStatus ParseRequestHead(std::string_view bytes, RequestHead& head, size_t* length = nullptr);

// The value of `key` in a query such as "a=1&token=x", percent-decoded; empty when absent.
std::string QueryValue(std::string_view query, std::string_view key);

}  // namespace tenlio
