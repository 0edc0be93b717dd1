// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8, the program's inner text form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tenlio {

// Appends one code point of the Basic Multilingual Plane (every character code page 932 knows).
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character at the start of UTF-8 text and how many bytes it takes.
struct Utf8Character {
    char32_t CodePoint = 0;
    size_t Length = 0;
    bool Valid = false;
};

// Reads the first character of non-empty `text`. A byte that begins no well-formed sequence (a
// stray continuation byte, an overlong form, a surrogate, a code point above U+10FFFF, a sequence
// cut short) reads alone as U+FFFD, not valid, as Qt reads it.
Utf8Character NextUtf8(std::string_view text);

// True when the whole text is well-formed UTF-8.
bool IsUtf8(std::string_view text);

// The code points of UTF-8 text, each byte of an ill-formed part read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace tenlio
