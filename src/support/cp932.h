// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Code page 932 (Windows-31J / Shift_JIS with the NEC and IBM extensions).
// Text inside the program is UTF-8; files and byte-counted layouts use code page 932.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tenlio {

// Strict conversions: nullopt when a character has no code page 932 form, or when the bytes
// are not valid code page 932.
std::optional<std::string> EncodeCp932(std::string_view utf8);
std::optional<std::string> DecodeCp932(std::string_view cp932);

// Lenient conversions, as the platform converts for display and byte counting: a character
// without a code page 932 form becomes "?", an invalid byte becomes "・".
std::string EncodeCp932Lenient(std::string_view utf8);
std::string DecodeCp932Lenient(std::string_view cp932);

// True when the bytes are not code page 932 text but are UTF-8 beyond ASCII (or start with its byte
// order mark): a file saved as UTF-8 where code page 932 is expected.
bool LooksLikeUtf8(std::string_view bytes);

// True when the byte starts a double-byte character.
constexpr bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The support library's byte-string helpers. Both count in code page 932 bytes.
// LenB_ASCII: the length of the text in bytes.
int LenB_ASCII(std::string_view utf8);
// MidB_ASCII: `count` bytes from byte `start` (counted from 1) of the text's code page 932 form,
// returned as code page 932 bytes; fewer at the end, empty past the end. A unit cut inside a
// double-byte character keeps the byte that is there.
std::string MidB_ASCII(std::string_view utf8, int start, int count);
// The same on text that is already code page 932 bytes.
std::string MidB(std::string_view cp932, int start, int count);

}  // namespace tenlio
