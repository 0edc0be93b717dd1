// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "utf8.h"

namespace tenlio {

// Decodes UTF-8 one character at a time; the check and the whole-text decoder both repeat this
// step and drop the length it reports. That length is at least 1 even for an ill-formed byte, so
// their loops always end.
Utf8Character NextUtf8(std::string_view text) {
    constexpr Utf8Character kIllFormed{U'\uFFFD', 1, false};
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};

    // The lead byte gives the length and the range of the second byte that keeps the code point
    // shortest, outside the surrogates and at most U+10FFFF.
    size_t length = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // E0 A0 80 is U+0800, the first code point that needs three bytes.
        if (lead == 0xE0) low = 0xA0;
        // ED 9F BF is U+D7FF, the last code point before the surrogates.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kIllFormed;
    }
    for (size_t i = 1; i < length; ++i) {
        if (i == text.size() || byte(i) < low || byte(i) > high) return kIllFormed;
        // E3 81 82 goes 0x3, 0xC1, 0x3042.
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
        // Only the second byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, length, true};
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const Utf8Character c = NextUtf8(text);
        if (!c.Valid) return false;
        text.remove_prefix(c.Length);
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A character takes at least one byte, so this is always enough room.
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8Character c = NextUtf8(text);
        out.push_back(c.CodePoint);
        text.remove_prefix(c.Length);
    }
    return out;
}

}  // namespace tenlio
