// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Code page 932 to UTF-8. Bytes that decode re-encode to a code that decodes to the same text;
// the lenient decoding gives well-formed UTF-8 for any bytes, and the same text where the strict
// one succeeds; the byte helpers count the bytes of that code.
#include "fuzz_support.h"
#include "support/cp932.h"
#include "support/utf8.h"

using namespace tenlio;

namespace {

bool WellFormed(std::string_view text) {
    while (!text.empty()) {
        const Utf8Character c = NextUtf8(text);
        if (!c.Valid) return false;
        text.remove_prefix(c.Length);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::string lenient = DecodeCp932Lenient(bytes);
    fuzz::Check(WellFormed(lenient), "the lenient decoding is well-formed UTF-8");
    fuzz::Check(EncodeCp932(lenient).has_value(), "every decoded character has a code page 932 form");
    fuzz::Check(MidB(bytes, 1, static_cast<int>(size)) == bytes, "MidB from byte 1 takes every byte");

    const auto text = DecodeCp932(bytes);
    if (!text) return 0;
    fuzz::Check(*text == lenient, "the lenient decoding of valid bytes is the strict one");
    const auto code = EncodeCp932(*text);
    fuzz::Check(code.has_value(), "decoded text encodes");
    fuzz::Check(DecodeCp932(*code) == text, "the re-encoded code decodes to the same text");
    fuzz::Check(LenB_ASCII(*text) == static_cast<int>(code->size()), "LenB_ASCII counts the code's bytes");
    fuzz::Check(MidB_ASCII(*text, 1, static_cast<int>(code->size())) == *code, "MidB_ASCII takes the code");
    return 0;
}
