// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ini_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "support/cp932.h"
#include "support/little_endian.h"

namespace tenlio {
namespace {

// A field's name as the options model names it: Base, Base[Index] or Base[Index].Member.
struct FieldName {
    const char* Base;
    // -1 and a null Member mean that the part is absent, so {"Check1"} names a plain field and
    // {"DegitSet", 3, "Shift"} names DegitSet[3].Shift.
    int Index = -1;
    const char* Member = nullptr;
};

// Every field of the file once, in file order. `io` reads or writes each field in place; Record
// marks where each of the eleven records starts.
template <typename Io, typename Info>
void Fields(Io& io, Info& info) {
    // The order of the calls below is the file's layout, shared by writing, reading and listing.
    // Swapping or inserting a call changes all three together, and files written before would then
    // be read into the wrong fields, since the file holds no names.
    auto& o = info.Options;
    io.Record(1);  // FolderInfo
    for (int i = 0; i < 2; ++i)
        io.Text({"Text2", i}, o.Folder.Text2[i]);
    io.Record(2);  // PanelInfo
    io.Int16({"Check1"}, o.Panel.Check1);
    for (int i = 0; i < 3; ++i)
        io.Colour({"Command5", i}, o.Panel.Command5[i]);
    io.Int16({"Combo2"}, o.Panel.Combo2);
    io.Int16({"Check2"}, o.Panel.Check2);
    // The order within the file, not that of the indexes; the mixed Check3 and Combo4 calls
    // further down follow the same rule.
    for (int i : {0, 1, 7, 6, 3, 2, 4, 5})
        io.Int16({"Option3", i}, o.Panel.Option3[i]);
    for (int i = 0; i < 3; ++i)
        io.Text({"txtSelectPanel", i}, o.Panel.txtSelectPanel[i]);
    io.Record(3);  // DegitInfo
    for (int i = 0; i < 3; ++i)
        io.Colour({"Command8", i}, o.Degit.Command8[i]);
    io.Int16({"Check3", 0}, o.Degit.Check3[0]);
    io.Int16({"Combo4", 0}, o.Degit.Combo4[0]);
    io.Int16({"Check3", 4}, o.Degit.Check3[4]);
    io.Int16({"Check3", 1}, o.Degit.Check3[1]);
    io.Int16({"Combo4", 1}, o.Degit.Combo4[1]);
    io.Int16({"Check3", 2}, o.Degit.Check3[2]);
    io.Int16({"Combo4", 2}, o.Degit.Combo4[2]);
    io.Int16({"Check3", 3}, o.Degit.Check3[3]);
    io.Int16({"Combo4", 4}, o.Degit.Combo4[4]);
    io.Int16({"Combo4", 3}, o.Degit.Combo4[3]);
    io.Record(4);  // ChimeiInfo
    io.Colour({"Command9", 0}, o.Chimei.Command9[0]);
    io.Colour({"Command9", 1}, o.Chimei.Command9[1]);
    io.Int16({"Combo3"}, o.Chimei.Combo3);
    io.Int16({"Check4"}, o.Chimei.Check4);
    io.Int16({"Combo6"}, o.Chimei.Combo6);
    io.Colour({"Command9", 2}, o.Chimei.Command9[2]);
    io.Int16({"Combo5"}, o.Chimei.Combo5);
    io.Int16({"Check5"}, o.Chimei.Check5);
    io.Record(5);  // SoundInfo
    auto& s = o.Sound;
    io.Text({"txtSelectSound", 0}, s.txtSelectSound[0]);
    io.Text({"txtSelectSound", 1}, s.txtSelectSound[1]);
    io.Int16({"Option2", 0}, s.Option2[0]);
    io.Int16({"Option2", 1}, s.Option2[1]);
    io.Int16({"Option6", 0}, s.Option6[0]);
    io.Int16({"Option6", 1}, s.Option6[1]);
    io.Text({"txtSelectSound", 7}, s.txtSelectSound[7]);
    io.Int16({"Combo1"}, s.Combo1);
    for (int i : {8, 9, 10})
        io.Text({"txtSelectSound", i}, s.txtSelectSound[i]);
    io.Int16({"Option2", 2}, s.Option2[2]);
    io.Int16({"Option2", 3}, s.Option2[3]);
    io.Int16({"Option7", 0}, s.Option7[0]);
    io.Int16({"Option7", 1}, s.Option7[1]);
    for (int i : {3, 4, 5, 6})
        io.Text({"txtSelectSound", i}, s.txtSelectSound[i]);
    io.Record(6);  // SeirikenInfo
    io.Int16({"chkUseSeiriPrev"}, o.Seiriken.chkUseSeiriPrev);
    io.Text({"txtSeiriPlgDir"}, o.Seiriken.txtSeiriPlgDir);
    for (int i = 0; i < 3; ++i)
        io.Int16({"Option4", i}, o.Seiriken.Option4[i]);
    io.Text({"Label10"}, o.Seiriken.Label10);
    io.Record(7);  // CtrlDataInfo
    auto& c = info.CtrlData;
    io.Int16({"EntryMode"}, c.EntryMode);
    io.Int32({"ScrollSpeed"}, c.ScrollSpeed);
    io.Int32({"ScrollWait"}, c.ScrollWait);
    io.Int16({"LateNight"}, c.LateNight);
    io.Int16({"PreviewOpen"}, c.PreviewOpen);
    io.Int32({"PanelLeft"}, c.PanelLeft);
    io.Int32({"PanelTop"}, c.PanelTop);
    io.Record(8);  // FormInfo
    io.Int32({"BoardLeft"}, info.Form.BoardLeft);
    io.Int32({"BoardTop"}, info.Form.BoardTop);
    io.Record(9);
    for (int i = 0; i < static_cast<int>(info.CustColors.size()); ++i)
        io.Colour({"CustColors", i}, info.CustColors[i]);
    io.Record(10);
    io.Int16({"DegitCount"}, info.DegitCount);
    io.Record(11);  // DegitSetTable
    for (int i = 0; i < static_cast<int>(info.DegitSet.size()); ++i) {
        io.Int16({"DegitSet", i, "Shift"}, info.DegitSet[i].Shift);
        io.Int16({"DegitSet", i, "ZeroMode"}, info.DegitSet[i].ZeroMode);
        io.Int16({"DegitSet", i, "FillZero"}, info.DegitSet[i].FillZero);
    }
}

// How texts are held in memory: UTF-8 for the program, the stored code page 932 bytes for the
// settings tool.
enum class TextForm { Utf8, Stored };

class Writer {
public:
    explicit Writer(TextForm form, size_t fields = SIZE_MAX) : form_(form), fields_(fields) {}

    // A record leaves no bytes in the file; its number matters only to Lister.
    void Record(int) {}
    void Int16(FieldName, const int16_t& value) { Number(value); }
    void Int32(FieldName, const int32_t& value) { Number(value); }
    void Colour(FieldName, const int32_t& value) { Number(value); }
    void Text(FieldName, const std::string& text) {
        // Counted before anything else, so that a field beyond the limit is skipped whole, its
        // length included.
        if (!Take()) return;
        const std::string cp932 = form_ == TextForm::Stored ? text : EncodeCp932Lenient(text);
        // The length is stored in 16 bits and counts code page bytes, not characters: あ is written
        // as 02 00 82 A0. A text over 65535 bytes appends nothing and sets the flag, upon which
        // the callers return a failure in place of the bytes.
        if (cp932.size() > std::numeric_limits<uint16_t>::max()) {
            tooLong = true;
            return;
        }
        AppendLittleEndian(bytes, static_cast<uint16_t>(cp932.size()));
        bytes += cp932;
    }

    std::string bytes;
    bool tooLong = false;

private:
    template <typename T>
    void Number(T value) {
        if (Take()) AppendLittleEndian(bytes, value);
    }
    // Whether the next field is one of the first `fields` to write.
    bool Take() { return written_++ < fields_; }

    TextForm form_;
    size_t fields_;
    size_t written_ = 0;
};

class Reader {
public:
    Reader(std::string_view bytes, TextForm form) : bytes_(bytes), form_(form) {}

    void Record(int) {}
    // A field the file ends inside keeps the value it had, and so do all after it.
    void Int16(FieldName, int16_t& value) { Field(value); }
    void Int32(FieldName, int32_t& value) { Field(value); }
    void Colour(FieldName, int32_t& value) { Field(value); }
    void Text(FieldName, std::string& text) {
        // Remembered before the length is read. If the length at byte 10 says 5 and only 3 bytes
        // follow, the text keeps its value and Rest() starts at 10, with the length still in it.
        const size_t start = pos_;
        uint16_t count = 0;
        if (!Number(count) || !Take(count)) return End(start);
        // Take has already moved past the text, hence the step back by count.
        const std::string_view stored = bytes_.substr(pos_ - count, count);
        text = form_ == TextForm::Stored ? std::string(stored) : DecodeCp932Lenient(stored);
        ++complete;
    }

    // The bytes after the last field read in full.
    std::string_view Rest() const { return bytes_.substr(pastEnd ? end_ : pos_); }

    // Once set it stays set: Take then refuses even a shorter field that would fit in the bytes
    // left, which would otherwise be read from the middle of the broken one.
    bool pastEnd = false;
    size_t complete = 0;  // fields read in full

private:
    template <typename T>
    void Field(T& value) {
        const size_t start = pos_;
        if (!Number(value)) return End(start);
        ++complete;
    }
    template <typename T>
    bool Number(T& value) {
        if (!Take(sizeof(T))) return false;
        // Reached only when all the bytes are there, so value is untouched on failure.
        value = ReadLittleEndian<T>(bytes_, pos_ - sizeof(T));
        return true;
    }
    bool Take(size_t count) {
        // pos_ never passes the size, so the subtraction cannot wrap below zero.
        if (pastEnd || bytes_.size() - pos_ < count) return false;
        pos_ += count;
        return true;
    }
    // The file ends inside the field that started at `start`.
    void End(size_t start) {
        // Only the first call counts. Every later field ends up here too, and after a cut text
        // pos_ already lies past its length, so taking a later start would lose those two bytes
        // from Rest().
        if (!pastEnd) end_ = start;
        pastEnd = true;
    }

    std::string_view bytes_;
    TextForm form_;
    size_t pos_ = 0;
    size_t end_ = 0;
};

// Gathers the fields with their names and records.
class Lister {
public:
    void Record(int record) { record_ = record; }
    void Int16(FieldName name, int16_t& value) { Add(name, IniFieldKind::Int16, &value); }
    void Int32(FieldName name, int32_t& value) { Add(name, IniFieldKind::Int32, &value); }
    void Colour(FieldName name, int32_t& value) { Add(name, IniFieldKind::Colour, &value); }
    void Text(FieldName name, std::string& value) { Add(name, IniFieldKind::Text, &value); }

    std::vector<IniField> fields;

private:
    // Builds names such as Check1, Text2[0] or DegitSet[3].Shift. The value is a pointer into the
    // caller's info, so the list is usable only while that object lives.
    void Add(FieldName name, IniFieldKind kind, IniFieldValue value) {
        std::string text = name.Base;
        // Appended piece by piece: GCC 12 warns (-Wrestrict) of "literal" + std::string at -O3.
        if (name.Index >= 0) text.append("[").append(std::to_string(name.Index)).append("]");
        if (name.Member) text += std::string(".") + name.Member;
        fields.push_back({std::move(text), kind, record_, value});
    }

    int record_ = 0;
};

}  // namespace

std::variant<std::string, Failure> SerializeIniInfo(const IniInfo& info) {
    // Copied because the count is always written as kFareCells, whatever the caller's info holds.
    IniInfo stored = info;
    stored.DegitCount = kFareCells;
    Writer writer(TextForm::Utf8);
    Fields(writer, stored);
    if (writer.tooLong) return MakeFailure(kErrInvalidCall);
    return std::move(writer.bytes);
}

std::variant<IniInfo, Failure> ParseIniInfo(std::string_view bytes, IniInfo start) {
    Reader reader(bytes, TextForm::Utf8);
    Fields(reader, start);
    // A file that ends early is accepted as long as one field was complete; the fields it does not
    // reach keep the values passed in start.
    if (reader.complete == 0) return MakeFailure(kErrPastEndOfFile);
    return start;
}

std::vector<IniField> IniFields(IniInfo& info) {
    Lister lister;
    Fields(lister, info);
    return std::move(lister.fields);
}

StoredIniInfo ReadStoredIniInfo(std::string_view bytes) {
    StoredIniInfo stored;
    Reader reader(bytes, TextForm::Stored);
    Fields(reader, stored.Info);
    stored.Complete = reader.complete;
    stored.Rest = reader.Rest();
    return stored;
}

std::variant<std::string, Failure> WriteStoredIniInfo(const StoredIniInfo& stored) {
    // Writes exactly as many fields as were read in full, then the untouched rest. A file cut
    // inside its fifth field gives four fields followed by the bytes from the start of the fifth,
    // so unchanged values reproduce the input byte for byte.
    Writer writer(TextForm::Stored, stored.Complete);
    Fields(writer, stored.Info);
    if (writer.tooLong) return MakeFailure(kErrInvalidCall);
    return writer.bytes + stored.Rest;
}

size_t MaxIniSize() {
    // Serves only to list the fields, so a text added to Fields enters the sum by itself.
    IniInfo info;
    const std::vector<IniField> fields = IniFields(info);
    const auto texts =
        std::count_if(fields.begin(), fields.end(), [](const IniField& f) { return f.Kind == IniFieldKind::Text; });
    // Each text can add up to 65535 bytes, the limit Writer::Text keeps.
    return kEmptyIniSize + size_t(texts) * UINT16_MAX;
}

}  // namespace tenlio
