// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the code page 932 decoding table as C++ source, from the system's iconv, at build time:
// the code point of each single byte and of each lead/trail pair, 0 where the code is not valid.
// Usage: cp932_table_maker OUTPUT
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The code point `bytes` decode to, or 0 when iconv refuses them.
uint32_t Decode(iconv_t cd, std::string bytes) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = bytes.data();
    size_t srcLeft = bytes.size();
    unsigned char out[16];
    char* dst = reinterpret_cast<char*>(out);
    size_t dstLeft = sizeof out;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0 || dstLeft > 12) return 0;
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
}

// A row of code points as C++, sixteen to a line.
void WriteRow(std::ofstream& file, const uint32_t* points, int count) {
    for (int i = 0; i < count; ++i)
        file << (i % 16 == 0 ? "\n    " : " ") << "0x" << std::hex << points[i] << std::dec << ",";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932_table_maker OUTPUT\n");
        return 2;
    }
    const iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "cp932_table_maker: iconv has no CP932\n");
        return 1;
    }
    uint32_t single[256] = {};
    for (unsigned byte = 1; byte < 256; ++byte)
        if (!IsLeadByte(byte)) single[byte] = Decode(cd, std::string(1, static_cast<char>(byte)));
    uint32_t pairs[60][189] = {};
    int row = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            pairs[row][trail - 0x40] = Decode(cd, {static_cast<char>(lead), static_cast<char>(trail)});
        ++row;
    }
    iconv_close(cd);
    bool narrow = true;
    for (uint32_t point : single)
        narrow = narrow && point <= 0xFFFF;
    for (const auto& points : pairs)
        for (uint32_t point : points)
            narrow = narrow && point <= 0xFFFF;
    if (!narrow) {
        std::fprintf(stderr, "cp932_table_maker: a code decodes outside the BMP\n");
        return 1;
    }

    std::ofstream file(argv[1], std::ios::binary);
    file << "// Made at build time by cp932_table_maker from the system's iconv.\n"
            "// The code point of each byte that is not a lead byte, 0 where the byte is not valid.\n"
            "constexpr char16_t kCp932SingleBytes[256] = {";
    WriteRow(file, single, 256);
    file << "\n};\n// The code point of each pair, by lead byte (0x81 to 0x9F, then 0xE0 to 0xFC) and trail byte\n"
            "// (0x40 to 0xFC), 0 where the pair is not valid.\n"
            "constexpr char16_t kCp932Pairs[60][189] = {";
    for (const auto& points : pairs) {
        file << "\n{";
        WriteRow(file, points, 189);
        file << "\n},";
    }
    file << "\n};\n";
    return file.good() ? 0 : 1;
}
