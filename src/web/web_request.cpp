// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_request.h"

#include <algorithm>

namespace tenlio {
namespace {

// Parses the head of an HTTP request from the bytes received so far. ParseRequestHead waits for
// the blank line, takes the request line apart, then adds the fields one by one, and stops at the
// first thing out of form. Field names are stored in lower case, so Field must be asked with a
// lower-case name. The query is kept as it was sent; QueryValue decodes a value only when it is
// looked up.
bool IsTokenChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
    return std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41+b" becomes "A b". A percent sign without two hexadecimal digits after it, as in "%zz" or a
// final "%4", is kept as it stands.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

bool ParseRequestLine(std::string_view line, RequestHead& head) {
    // Splitting at the first and last blank leaves any further blank inside the target, where the
    // character check refuses it.
    const size_t first = line.find(' ');
    const size_t last = line.rfind(' ');
    if (first == std::string_view::npos || first == last || first == 0) return false;
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, last - first - 1);
    const std::string_view version = line.substr(last + 1);
    if (!std::all_of(method.begin(), method.end(), IsTokenChar)) return false;
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return false;
    // Origin form only: a path from the root, printable, no blanks.
    if (target.empty() || target.front() != '/') return false;
    for (const char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    head.Method = method;
    const size_t question = target.find('?');
    // The path is not percent-decoded: "/a%20b?x=1" gives "/a%20b" and "x=1".
    head.Path = target.substr(0, question);
    head.Query = question == std::string_view::npos ? std::string() : std::string(target.substr(question + 1));
    return true;
}

}  // namespace

std::string RequestHead::Field(std::string_view name, int* count) const {
    std::string value;
    int found = 0;
    for (const auto& [key, text] : Fields)
        if (key == name) {
            // Counting goes on past the first match, so a caller can refuse a repeated field.
            if (found++ == 0) value = text;
        }
    if (count) *count = found;
    return value;
}

HeadStatus ParseRequestHead(std::string_view bytes, RequestHead& head, size_t* length) {
    const size_t end = bytes.find("\r\n\r\n");
    // Below the limit the caller should read more and call again with all the bytes; at the limit
    // no further byte could make the head fit.
    if (end == std::string_view::npos)
        return bytes.size() >= kMaxRequestHead ? HeadStatus::TooLarge : HeadStatus::Incomplete;
    if (end + 4 > kMaxRequestHead) return HeadStatus::TooLarge;
    // Clears what an earlier call left. After a failure the head may be partly filled, so it
    // counts only with Complete.
    head = RequestHead{};
    // Keeps the last line's own CRLF and drops the blank line, so nextLine finds an end for each
    // line until rest is empty.
    std::string_view rest = bytes.substr(0, end + 2);
    const auto nextLine = [&rest](std::string_view& line) {
        const size_t crlf = rest.find("\r\n");
        line = rest.substr(0, crlf);
        rest.remove_prefix(crlf + 2);
    };
    std::string_view line;
    nextLine(line);
    if (!ParseRequestLine(line, head)) return HeadStatus::Malformed;
    while (!rest.empty()) {
        nextLine(line);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) return HeadStatus::Malformed;
        const std::string_view name = line.substr(0, colon);
        // A blank is no token character, so "Host : x" is refused, and so is a line that starts
        // with a blank to continue the one before.
        if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return HeadStatus::Malformed;
        const std::string_view value = Trim(line.substr(colon + 1));
        // Lines are split at CRLF only, so a lone CR or LF can still stand in a value and is
        // caught here.
        for (const char c : value)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return HeadStatus::Malformed;
        // Tested before adding, so exactly kMaxHeaderFields fields are still accepted.
        if (head.Fields.size() == kMaxHeaderFields) return HeadStatus::TooLarge;
        head.Fields.emplace_back(Lower(name), std::string(value));
    }
    // Counts the blank line too: whatever follows the head starts at this offset.
    if (length) *length = end + 4;
    return HeadStatus::Complete;
}

// The first pair with the key wins: "a=1&token=x%2By" gives "x+y" for "token". Keys are compared
// undecoded, and a key without a value reads the same as an absent one.
std::string QueryValue(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const size_t equals = pair.find('=');
        if (pair.substr(0, equals) == key)
            return equals == std::string_view::npos ? "" : PercentDecoded(pair.substr(equals + 1));
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

}  // namespace tenlio
