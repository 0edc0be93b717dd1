// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-8 to code page 932. Text that encodes gives a code that decodes, and what it decodes to
// encodes to the same code; the lenient encoding is total and agrees with the strict one where
// that succeeds, and LenB_ASCII counts what it gives.
#include "fuzz_support.h"
#include "support/cp932.h"

using namespace tenlio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::Bytes(data, size);
    const std::string lenient = EncodeCp932Lenient(text);
    fuzz::Check(DecodeCp932(lenient).has_value(), "the lenient encoding is valid code page 932");
    fuzz::Check(LenB_ASCII(text) == static_cast<int>(lenient.size()), "LenB_ASCII counts the encoding's bytes");

    const auto code = EncodeCp932(text);
    if (!code) return 0;
    fuzz::Check(*code == lenient, "the lenient encoding of encodable text is the strict one");
    const auto decoded = DecodeCp932(*code);
    fuzz::Check(decoded.has_value(), "an encoding decodes");
    fuzz::Check(EncodeCp932(*decoded) == code, "the decoded text encodes to the same code");
    return 0;
}
