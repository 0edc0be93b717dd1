// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file (.in4): records 1 to 11 back to back, numbers little-endian, each text a
// 16-bit byte count and that many code page 932 bytes. No header, padding or checksum; with every
// text empty the file is 608 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/ini_records.h"
#include "settings/option_info.h"
#include "support/failure.h"

namespace tenlio {

// Everything the file holds, in file order.
struct IniInfo {
    OptionInfo Options;               // records 1 to 6
    CtrlDataInfo CtrlData;            // record 7
    FormInfo Form;                    // record 8
    CustomColourTable CustColors{};   // record 9
    int16_t DegitCount = kFareCells;  // record 10: written as 60, read and ignored
    DegitSetTable DegitSet{};         // record 11
    bool operator==(const IniInfo&) const = default;
};

constexpr size_t kEmptyIniSize = 608;
// The largest file: every text 65535 bytes long. No settings file is read past it.
size_t MaxIniSize();

// The file's bytes. The digit count is always written as 60. A text whose code page 932 form is
// longer than 65535 bytes has no room in its count and fails.
std::variant<std::string, Failure> SerializeIniInfo(const IniInfo& info);

// Reads the records field by field as stored into `start`; nothing is validated. Sixty digit
// settings are read whatever the digit count says. The fields past the end of a shorter file
// (and one it ends inside) keep their values from `start`; a file that ends inside its first
// field fails with 62 (input past end of file). Bytes after the last field are ignored.
std::variant<IniInfo, Failure> ParseIniInfo(std::string_view bytes, IniInfo start = {});

// One field of the file, for the settings tool that shows and builds files as text.
enum class IniFieldKind { Int16, Int32, Colour, Text };  // a colour is an Int32 shown as 0x00BBGGRR
using IniFieldValue = std::variant<int16_t*, int32_t*, std::string*>;
struct IniField {
    std::string Name;  // as the options model names it: "Text2[0]", "Check1", "DegitSet[59].FillZero"
    IniFieldKind Kind;
    int Record;           // 1 to 11
    IniFieldValue Value;  // the field in the IniInfo it was listed from
};

// Every field of `info` in file order.
std::vector<IniField> IniFields(IniInfo& info);

// A file field by field as it is stored, so that it can be shown and built again byte for byte:
// texts keep their code page 932 bytes and the digit count its stored value.
struct StoredIniInfo {
    IniInfo Info;
    size_t Complete = 0;  // how many fields, in file order, the file holds in full
    // The bytes after those fields: the start of the field that a short file ends in, or what
    // follows the last field.
    std::string Rest;
};

StoredIniInfo ReadStoredIniInfo(std::string_view bytes);
// The first `Complete` fields, then `Rest`. A text longer than 65535 bytes fails.
std::variant<std::string, Failure> WriteStoredIniInfo(const StoredIniInfo& stored);

}  // namespace tenlio
