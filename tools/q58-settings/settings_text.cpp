// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "settings/ini_format.h"
#include "support/cp932.h"
#include "support/little_endian.h"
#include "support/utf8.h"

namespace tenlio {
namespace {

constexpr size_t kMaxTextBytes = 65535;

// The comment before each record, by record number.
constexpr const char* kRecordTitles[] = {
    "",
    "1 folders",
    "2 panel pictures and ticket-number labels",
    "3 fare cells",
    "4 stop-name line",
    "5 sounds",
    "6 ticket preview",
    "7 control panel",
    "8 board",
    "9 custom colours",
    "10 digit count",
    "11 fare-cell digits (DegitSet[0] is fare cell 1)",
};

std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string HexBytes(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", b);
        if (!out.empty()) out += ' ';
        out += text;
    }
    return out;
}

// A stored text in double quotes, in UTF-8. `"` and `\` are escaped with `\`; a byte that is a
// control character, or that is not part of a character converting back to the same bytes, is
// written \xHH.
std::string QuoteText(std::string_view cp932) {
    std::string out = "\"";
    size_t i = 0;
    while (i < cp932.size()) {
        const auto b = static_cast<unsigned char>(cp932[i]);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        const size_t length = IsCp932LeadByte(b) && i + 1 < cp932.size() ? 2 : 1;
        const std::string_view unit = cp932.substr(i, length);
        if (b >= 0x20 && b != 0x7F) {
            if (const auto utf8 = DecodeCp932(unit); utf8 && EncodeCp932(*utf8) == unit) {
                out += *utf8;
                i += length;
                continue;
            }
        }
        out += "\\x" + Hex(b, 2).substr(2);
        ++i;
    }
    return out + "\"";
}

std::string ShowValue(const IniField& field) {
    switch (field.Kind) {
        case IniFieldKind::Int16: return std::to_string(*std::get<int16_t*>(field.Value));
        case IniFieldKind::Int32: return std::to_string(*std::get<int32_t*>(field.Value));
        case IniFieldKind::Colour: return Hex(static_cast<uint32_t>(*std::get<int32_t*>(field.Value)), 8);
        case IniFieldKind::Text: return QuoteText(*std::get<std::string*>(field.Value));
    }
    return {};
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number for a field of `bits` bits: decimal within the signed range, or 0x and
// hexadecimal digits for the field's bit pattern.
std::optional<int64_t> ParseNumber(std::string_view text, int bits) {
    const int64_t low = -(int64_t{1} << (bits - 1));
    const int64_t high = (int64_t{1} << (bits - 1)) - 1;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint64_t pattern = 0;
        const auto [end, error] = std::from_chars(text.data() + 2, text.data() + text.size(), pattern, 16);
        if (error != std::errc() || end != text.data() + text.size() || pattern >> bits != 0) return std::nullopt;
        return pattern > static_cast<uint64_t>(high) ? static_cast<int64_t>(pattern) - (int64_t{1} << bits)
                                                     : static_cast<int64_t>(pattern);
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Bytes written as two hexadecimal digits each, separated by spaces.
std::optional<std::string> ParseHexBytes(std::string_view text) {
    std::string bytes;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (i + 1 >= text.size()) return std::nullopt;
        const auto high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (!high || !low || (i + 2 < text.size() && text[i + 2] != ' ' && text[i + 2] != '\t')) return std::nullopt;
        bytes += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    return bytes;
}

// Why a value is not a text.
struct TextProblem {
    std::string Why;
};

// A quoted text as its code page 932 bytes.
std::variant<std::string, TextProblem> ParseText(std::string_view text) {
    if (text.size() < 2 || text.front() != '"') return TextProblem{"takes a text in double quotes"};
    std::string bytes;
    size_t i = 1;
    for (;;) {
        if (i >= text.size()) return TextProblem{"has no closing quote"};
        const char c = text[i];
        if (c == '"') {
            if (i + 1 != text.size()) return TextProblem{"goes on after its closing quote"};
            break;
        }
        if (c == '\\') {
            const char escaped = i + 1 < text.size() ? text[i + 1] : '\0';
            if (escaped == '"' || escaped == '\\') {
                bytes += escaped;
                i += 2;
                continue;
            }
            const auto high = i + 2 < text.size() ? HexDigit(text[i + 2]) : std::nullopt;
            const auto low = i + 3 < text.size() ? HexDigit(text[i + 3]) : std::nullopt;
            if (escaped != 'x' || !high || !low)
                return TextProblem{"has a \\ that starts none of \\\", \\\\ and \\xHH; write \\\\ for a backslash"};
            bytes += static_cast<char>(*high * 16 + *low);
            i += 4;
            continue;
        }
        const Utf8Character character = NextUtf8(text.substr(i));
        if (!character.Valid) return TextProblem{"is not UTF-8"};
        const std::string_view utf8 = text.substr(i, character.Length);
        const auto cp932 = EncodeCp932(utf8);
        if (!cp932) return TextProblem{"has a character with no code page 932 form: " + std::string(utf8)};
        bytes += *cp932;
        i += character.Length;
    }
    if (bytes.size() > kMaxTextBytes)
        return TextProblem{"is " + std::to_string(bytes.size()) + " bytes in code page 932; a text holds at most " +
                           std::to_string(kMaxTextBytes)};
    return bytes;
}

// Sets `field` from the text of its value, or says why the value does not fit it.
std::optional<std::string> SetField(const IniField& field, std::string_view value) {
    if (field.Kind == IniFieldKind::Text) {
        auto bytes = ParseText(value);
        if (auto* problem = std::get_if<TextProblem>(&bytes)) return problem->Why;
        *std::get<std::string*>(field.Value) = std::move(std::get<std::string>(bytes));
        return std::nullopt;
    }
    const int bits = field.Kind == IniFieldKind::Int16 ? 16 : 32;
    const auto number = ParseNumber(value, bits);
    if (!number)
        return bits == 16 ? "takes a whole number from -32768 to 32767, or 0x0000 to 0xFFFF"
                          : "takes a whole number from -2147483648 to 2147483647, or 0x00000000 to 0xFFFFFFFF";
    if (bits == 16)
        *std::get<int16_t*>(field.Value) = static_cast<int16_t>(*number);
    else
        *std::get<int32_t*>(field.Value) = static_cast<int32_t>(*number);
    return std::nullopt;
}

// Whether `bytes` hold the whole of a field of `kind`, so that a file ending with them does not
// end inside it.
bool HoldsWholeField(IniFieldKind kind, std::string_view bytes) {
    switch (kind) {
        case IniFieldKind::Int16: return bytes.size() >= 2;
        case IniFieldKind::Int32:
        case IniFieldKind::Colour: return bytes.size() >= 4;
        case IniFieldKind::Text: return bytes.size() >= 2 && bytes.size() >= 2u + ReadLittleEndian<uint16_t>(bytes, 0);
    }
    return false;
}

SettingsTextError Error(int line, std::string message) { return {line, std::move(message)}; }

}  // namespace

std::string ShowSettings(std::string_view bytes) {
    StoredIniInfo stored = ReadStoredIniInfo(bytes);
    const std::vector<IniField> fields = IniFields(stored.Info);
    std::string out = "# A settings file of " + std::to_string(bytes.size()) +
                      " bytes, one field a line in the file's order.\n"
                      "# Numbers are decimal, colours 0x00BBGGRR, texts UTF-8 in double quotes.\n";
    int record = 0;
    for (size_t i = 0; i < stored.Complete; ++i) {
        const IniField& field = fields[i];
        if (field.Record != record) {
            record = field.Record;
            out += std::string("\n# ") + kRecordTitles[record] + "\n";
        }
        out += field.Name + " = " + ShowValue(field) + "\n";
    }
    const std::string& rest = stored.Rest;
    if (stored.Complete < fields.size()) {
        const IniField& field = fields[stored.Complete];
        const size_t missing = fields.size() - stored.Complete;
        out += "\n# The file ends here, " +
               (rest.empty() ? "before " + field.Name : std::to_string(rest.size()) + " bytes into " + field.Name) +
               ": " +
               (missing == 1 ? "the last field is"
                             : "it and the " + std::to_string(missing - 1) + " fields after it are") +
               " missing.\nEnd = " + field.Name +
               (rest.empty() ? std::string() : std::string(" ").append(HexBytes(rest))) + "\n";
    } else if (!rest.empty()) {
        out += "\n# " + std::to_string(rest.size()) +
               " bytes follow the last field; the program does not read them.\nTrailing = " + HexBytes(rest) + "\n";
    }
    return out;
}

std::variant<std::string, SettingsTextError> BuildSettings(std::string_view text) {
    StoredIniInfo stored;
    const std::vector<IniField> fields = IniFields(stored.Info);
    std::map<std::string, size_t, std::less<>> byName;
    for (size_t i = 0; i < fields.size(); ++i)
        byName[fields[i].Name] = i;
    std::vector<int> setOn(fields.size(), 0);  // the line that set each field, 0 for none
    stored.Complete = fields.size();
    int endLine = 0, trailingLine = 0;

    int lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;

        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return Error(lineNo, "expected Name = value");
        const std::string_view name = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        const auto already = [&](int on) {
            return Error(lineNo, std::string(name) + " is already set on line " + std::to_string(on));
        };

        if (name == "End" || name == "Trailing") {
            int& on = name == "End" ? endLine : trailingLine;
            if (on) return already(on);
            on = lineNo;
            if (endLine && trailingLine)
                return Error(lineNo, "a file that ends early has no bytes after its last field; give End or Trailing");
            std::string_view bytes = value;
            if (name == "End") {
                const std::string_view field = value.substr(0, value.find_first_of(" \t"));
                const auto found = byName.find(field);
                if (found == byName.end())
                    return Error(lineNo,
                                 "End takes the name of the field the file ends in, then the bytes of it "
                                 "that are there");
                stored.Complete = found->second;
                bytes = value.substr(field.size());
            }
            auto parsed = ParseHexBytes(bytes);
            if (!parsed) return Error(lineNo, std::string(name) + " takes bytes as two hexadecimal digits each");
            stored.Rest = std::move(*parsed);
            continue;
        }

        const auto found = byName.find(name);
        if (found == byName.end())
            return Error(lineNo, "no field is named " + std::string(name) + "; q58-settings show prints every name");
        if (setOn[found->second]) return already(setOn[found->second]);
        setOn[found->second] = lineNo;
        if (auto why = SetField(fields[found->second], value)) return Error(lineNo, std::string(name) + " " + *why);
    }

    if (endLine) {
        const IniField& last = fields[stored.Complete];
        if (HoldsWholeField(last.Kind, stored.Rest))
            return Error(endLine, "the bytes hold all of " + last.Name + "; set it and end at the field after it");
        const IniField* beyond = nullptr;  // the first line's field past the end
        for (size_t i = stored.Complete; i < fields.size(); ++i)
            if (setOn[i] && (!beyond || setOn[i] < setOn[beyond - fields.data()])) beyond = &fields[i];
        if (beyond)
            return Error(setOn[beyond - fields.data()], beyond->Name + " lies past the end of the file that line " +
                                                            std::to_string(endLine) + " sets");
    }
    auto bytes = WriteStoredIniInfo(stored);
    if (auto* failure = std::get_if<Failure>(&bytes)) return Error(0, failure->Description);
    return std::move(std::get<std::string>(bytes));
}

}  // namespace tenlio
