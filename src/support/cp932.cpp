// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cp932.h"
#include "utf8.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace tenlio {
namespace {

// One converter per direction and thread; iconv_open is far too slow to call per string.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: CP932 is not available");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in`. On a character that cannot be converted, calls `onError(rest)`, which returns
    // how many input bytes to skip and appends its replacement to the output; a null handler
    // makes the conversion fail.
    template <typename OnError>
    bool Run(std::string_view in, std::string& out, OnError onError) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (an incomplete sequence at the end)
            size_t skip = onError(std::string_view(src, srcLeft), out);
            if (skip == 0) return false;
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return true;
    }

private:
    iconv_t cd_;
};

Converter& ToCp932() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

#include "cp932_table.inc"

// The code point of `code` (a byte, or a lead byte and a trail byte); 0 when invalid, except for
// the byte 0 itself. Decoding by table is ten times faster than iconv on the short names a route
// file holds, and the table is made when the program is built.
char32_t PointOf(unsigned code) {
    if (code < 0x100) return kCp932SingleBytes[code];
    const unsigned lead = code >> 8, trail = code & 0xFF;
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead)) || trail < 0x40 || trail > 0xFC) return 0;
    return kCp932Pairs[lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31][trail - 0x40];
}

// Decodes with the table; an invalid code goes to `onInvalid`, which returns false to fail.
template <typename OnInvalid>
bool DecodeByTable(std::string_view in, std::string& out, OnInvalid onInvalid) {
    out.clear();
    out.reserve(in.size() * 3 / 2);
    for (size_t i = 0; i < in.size();) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (lead == 0) {
            out += '\0';
            ++i;
            continue;
        }
        unsigned code = lead;
        size_t width = 1;
        if (IsCp932LeadByte(lead) && i + 1 < in.size()) {
            code = (lead << 8) | static_cast<unsigned char>(in[i + 1]);
            width = 2;
        }
        const char32_t c = PointOf(code);
        if (c == 0) {
            if (!onInvalid(out)) return false;
            ++i;  // resume at the next byte, as the platform does
            continue;
        }
        AppendUtf8(out, c);
        i += width;
    }
    return true;
}

}  // namespace

std::optional<std::string> EncodeCp932(std::string_view utf8) {
    std::string out;
    if (!ToCp932().Run(utf8, out, [](std::string_view, std::string&) { return size_t{0}; })) return std::nullopt;
    return out;
}

std::optional<std::string> DecodeCp932(std::string_view cp932) {
    std::string out;
    if (!DecodeByTable(cp932, out, [](std::string&) { return false; })) return std::nullopt;
    return out;
}

bool LooksLikeUtf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return true;
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    return beyondAscii && IsUtf8(bytes) && !DecodeCp932(bytes);
}

std::string EncodeCp932Lenient(std::string_view utf8) {
    std::string out;
    ToCp932().Run(utf8, out, [](std::string_view rest, std::string& o) {
        o += '?';
        return NextUtf8(rest).Length;
    });
    return out;
}

std::string DecodeCp932Lenient(std::string_view cp932) {
    std::string out;
    DecodeByTable(cp932, out, [](std::string& o) {
        o += "\u30FB";
        return true;
    });
    return out;
}

int LenB_ASCII(std::string_view utf8) { return static_cast<int>(EncodeCp932Lenient(utf8).size()); }

std::string MidB(std::string_view cp932, int start, int count) {
    if (start < 1 || count <= 0 || static_cast<size_t>(start) > cp932.size()) return {};
    return std::string(cp932.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(count)));
}

std::string MidB_ASCII(std::string_view utf8, int start, int count) {
    return MidB(EncodeCp932Lenient(utf8), start, count);
}

}  // namespace tenlio
