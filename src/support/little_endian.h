// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Integers stored low byte first, as every binary file the program reads and writes keeps them.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace tenlio {

// The integer of type T in the sizeof(T) bytes at `at`; the caller has checked they are there.
template <std::integral T>
T ReadLittleEndian(std::string_view bytes, size_t at) {
    using Bits = std::make_unsigned_t<T>;
    Bits bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<Bits>(static_cast<Bits>(static_cast<unsigned char>(bytes[at + i])) << (8 * i));
    return static_cast<T>(bits);
}

// Appends the sizeof(T) bytes of `value` to a byte string or byte vector.
template <std::integral T, typename Bytes>
void AppendLittleEndian(Bytes& out, T value) {
    const auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<typename Bytes::value_type>((bits >> (8 * i)) & 0xFF));
}

}  // namespace tenlio
