// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/degit_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tenlio {
namespace {

// A decimal number with optional spaces around it, an optional sign and an optional fraction.
std::optional<double> ReadDecimal(const std::string& text) {
    size_t begin = text.find_first_not_of(' ');
    // Empty or all-space text ends here, so `s` below has at least one character and `s[0]` can be
    // read.
    if (begin == std::string::npos) return std::nullopt;
    size_t end = text.find_last_not_of(' ') + 1;
    std::string s = text.substr(begin, end - begin);
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            ++digits;
        } else if (s[i] == '.' && !point) {
            point = true;
        } else {
            // A second point, a later sign, an inner space or an exponent ends up here, so "1E5"
            // holds no number although strtod would accept it.
            return std::nullopt;
        }
    }
    // Turns away a lone sign or point; "5." and ".5" still pass.
    if (digits == 0) return std::nullopt;
    return std::strtod(s.c_str(), nullptr);
}

std::string NumberText(double n) {
    if (n == 0) return "0";  // also -0
    char buf[40];
    // Fifteen significant digits, as the platform turned reals into text.
    std::snprintf(buf, sizeof buf, "%.15G", n);
    return buf;
}

// Keeps the last `count` characters of UTF-8 text.
std::string LastCharacters(const std::string& text, int count) {
    size_t pos = text.size();
    int taken = 0;
    while (pos > 0 && taken < count) {
        --pos;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so the cut never
        // splits a character.
        while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            --pos;
        ++taken;
    }
    return text.substr(pos);
}

}  // namespace

std::optional<double> DegitNumber(const DegitValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return ReadDecimal(*s);
    if (auto* i = std::get_if<int16_t>(&value)) return *i;
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    if (auto* d = std::get_if<double>(&value)) return *d;
    return std::nullopt;
}

bool IsEmptyDegit(const DegitValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return true;
    auto* s = std::get_if<std::string>(&value);
    return s && s->empty();
}

// Texts are judged by their number too, so "0.0" counts as zero, while " " is neither zero nor
// empty and passes unchanged.
DegitValue ApplyZeroMode(const DegitValue& value, int16_t zeroMode) {
    const std::optional<double> n = DegitNumber(value);
    const bool zero = n && *n == 0;
    const bool minusOne = n && *n == -1;
    const bool empty = IsEmptyDegit(value);
    switch (zeroMode) {
        case 0:
            if (zero || empty) return std::string();
            break;
        case 1:
            if (zero || empty) return int16_t{0};
            break;
        case 2:
            // In this mode -1 is how a visible 0 is asked for, since a real 0 goes blank.
            if (minusOne) return int16_t{0};
            if (zero) return std::string();
            break;
        case 3:
            if (minusOne || zero || empty) return int16_t{0};
            break;
        default: break;
    }
    return value;
}

std::string DegitText(const DegitValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (std::holds_alternative<std::monostate>(value)) return {};
    // Texts and unset values have returned by now, so the optional holds a number.
    return NumberText(*DegitNumber(value));
}

// Only digits before the point count towards `digits`: -7.5 with 3 becomes "7.5", then "007.5",
// then "-007.5".
std::string FillZeroText(double number, int digits) {
    std::string text = NumberText(std::fabs(number));
    size_t intDigits = text.find_first_not_of("0123456789");
    if (intDigits == std::string::npos) intDigits = text.size();
    // Exponent forms such as "1E+15" are left unfilled.
    if (text.find('E') == std::string::npos && intDigits < size_t(digits)) {
        text.insert(0, size_t(digits) - intDigits, '0');
    }
    return (number < 0 ? "-" : "") + text;
}

// The zero mode runs first, so a blanked zero has no number left to fill. With FillZero 3, Shift 1
// and Keta 3, 7 becomes "007", "007 " and finally "07 ".
std::string FormatDegit(const DegitValue& value, const DegitSettings& s) {
    DegitValue v = ApplyZeroMode(value, s.ZeroMode);
    std::string text;
    const std::optional<double> n = DegitNumber(v);
    if (n && s.FillZero > 0) {
        text = FillZeroText(*n, s.FillZero);
    } else {
        text = DegitText(v);
    }
    if (s.Shift > 0) text.append(size_t(s.Shift), ' ');
    // The cut drops from the left, the minus sign first: -1234 in four cells shows "1234".
    return LastCharacters(text, s.Keta);
}

int16_t KetaRule(int16_t keta) { return (keta <= 0 || keta >= 16) ? 4 : keta; }

int16_t DegitSizeRule(int16_t size) { return (size == 1 || size == 2 || size == 3) ? size : 0; }

// Negative modes pass through; ApplyZeroMode then leaves the value as it is.
int16_t ZeroModeRule(int16_t zeroMode) { return zeroMode >= 4 ? 0 : zeroMode; }

// Leaves at least one cell for the text: with Keta 4, a shift of 6 becomes 3.
int16_t ShiftRule(int16_t shift, int16_t keta) {
    if (shift > keta - 1) shift = int16_t(keta - 1);
    return shift < 0 ? 0 : shift;
}

// Only the upper end is limited; FormatDegit treats a negative width as no filling.
int16_t FillZeroRule(int16_t fillZero, int16_t keta) { return fillZero > keta ? keta : fillZero; }

DegitCellSize CellSizeFor(int16_t degitSize) {
    switch (degitSize) {
        case 1: return {17, 26, 24};
        case 2: return {19, 29, 27};
        case 3: return {11, 15, 14};
        default: return {13, 20, 18};
    }
}

}  // namespace tenlio
