// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ini_format.h"

#include <gtest/gtest.h>

#include "support/cp932.h"

namespace tenlio {
namespace {

// Byte offsets in a file whose texts are all empty.
constexpr size_t kPanelOption3 = 4 + 2 + 12 + 2 + 2;  // Option3 fields of PanelInfo
// These offsets hold only while each text takes just its two count bytes; one byte of text moves
// everything after it. The 22 bytes of control data put the form at 148 + 22 = 170.
constexpr size_t kCtrlData = 148;
constexpr size_t kForm = 170;
constexpr size_t kCustColors = 178;
// The 17 colours of four bytes each end here: 178 + 17 * 4 = 246. The two-byte count follows, then
// 60 cells of six bytes, so the file ends at 248 + 360 = 608.
constexpr size_t kDegitCount = 246;
constexpr size_t kDegitSet = 248;

// Reads a little-endian integer of two or four bytes. There is no bounds check, so callers must
// know that the string reaches pos + width.
int32_t At(const std::string& bytes, size_t pos, size_t width) {
    uint32_t v = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended and setting
    // the higher bits. The sign is restored at the end: FF FF with width 2 gives 65535, then -1.
    for (size_t i = 0; i < width; ++i)
        v |= uint32_t(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    return width == 2 ? int16_t(v) : int32_t(v);
}

// Throws std::bad_variant_access if saving fails, so the test stops there instead of comparing
// wrong bytes.
std::string Bytes(const IniInfo& info) { return std::get<std::string>(SerializeIniInfo(info)); }

// Every field set to a value of its own, texts in Japanese, options -1 and 0, a list at -1.
IniInfo EveryFieldSet() {
    IniInfo info;
    // Both counters run on from one array to the next, so two swapped elements or arrays show up
    // as a mismatch in the comparison.
    int16_t n = 100;
    int32_t colour = 0x010203;
    OptionInfo& o = info.Options;
    o.Folder.Text2[0] = "/home/運転士/運賃データ";
    o.Folder.Text2[1] = "放送 ﾃﾞｰﾀ";
    o.Panel.Check1 = 0;
    for (auto& c : o.Panel.Command5)
        c = colour++;
    o.Panel.Combo2 = 11;
    o.Panel.Check2 = 1;
    for (int i = 0; i < 8; ++i)
        o.Panel.Option3[i] = (i % 3 == 0) ? kSelected : kCleared;
    for (int i = 0; i < 3; ++i)
        o.Panel.txtSelectPanel[i] = "パネル" + std::to_string(i) + ".bmp";
    for (auto& c : o.Degit.Command8)
        c = colour++;
    for (auto& v : o.Degit.Check3)
        v = n++;
    for (auto& v : o.Degit.Combo4)
        v = n++;
    for (auto& c : o.Chimei.Command9)
        c = colour++;
    o.Chimei.Combo3 = kNoSelection;
    o.Chimei.Check4 = 2;
    o.Chimei.Combo6 = 2;
    o.Chimei.Combo5 = 3;
    o.Chimei.Check5 = 1;
    // The empty text sits between filled ones, so the reader must step over a zero count and still
    // find the next text.
    for (int i = 0; i < 11; ++i)
        o.Sound.txtSelectSound[i] = i == 2 ? "" : "音" + std::to_string(i) + "チャイム.wav";
    o.Sound.Option2[0] = kCleared;
    o.Sound.Option2[1] = kSelected;
    o.Sound.Option2[2] = kCleared;
    o.Sound.Option2[3] = kSelected;
    o.Sound.Option6[0] = kSelected;
    o.Sound.Option6[1] = kCleared;
    o.Sound.Combo1 = 69;
    o.Sound.Option7[0] = kCleared;
    o.Sound.Option7[1] = kSelected;
    o.Seiriken.chkUseSeiriPrev = 1;
    o.Seiriken.txtSeiriPlgDir = "整理券.4SP";
    o.Seiriken.Option4[0] = kCleared;
    o.Seiriken.Option4[1] = kCleared;
    o.Seiriken.Option4[2] = kSelected;
    o.Seiriken.Label10 = "2026/12/20";
    info.CtrlData = {1, 2000, 3000, 1, 1, 123450, -150};
    info.Form = {-300, 45000};
    for (auto& c : info.CustColors)
        c = colour++;
    // Braced initialisers are evaluated left to right, so the three members of a cell get
    // consecutive numbers in declaration order.
    for (auto& cell : info.DegitSet)
        cell = {n++, n++, n++};
    return info;
}

TEST(IniFormat, EmptyTextsGive608BytesAtTheirPlaces) {
    IniInfo info;
    // Option3 is not stored in index order. Element 7 comes third, so the value must appear at 22
    // + 2 * 2 = 26.
    info.Options.Panel.Option3[7] = 0x55;
    info.CtrlData = {1, 2000, 3000, 1, 0, 15, 30};
    info.Form = {-15, 60};
    info.CustColors[16] = 0x00ABCDEF;
    info.DegitSet[0] = {1, 2, 3};
    info.DegitSet[59].FillZero = 4;
    info.DegitCount = 7;  // always written as 60
    const std::string bytes = Bytes(info);
    // This has to be an ASSERT, because the reads below index the string without checking its
    // length.
    ASSERT_EQ(bytes.size(), kEmptyIniSize);
    const struct {
        size_t Offset, Width;
        int32_t Value;
        const char* Field;
    } fields[] = {
        {kPanelOption3 + 2 * 2, 2, 0x55, "Option3(7), third of the stored order 0, 1, 7, ..."},
        {kCtrlData, 2, 1, "EntryMode"},
        {kCtrlData + 2, 4, 2000, "ScrollSpeed"},
        {kCtrlData + 6, 4, 3000, "ScrollWait"},
        {kCtrlData + 10, 2, 1, "LateNight"},
        {kCtrlData + 14, 4, 15, "PanelLeft"},
        {kCtrlData + 18, 4, 30, "PanelTop"},
        {kForm, 4, -15, "BoardLeft"},
        {kForm + 4, 4, 60, "BoardTop"},
        {kCustColors + 16 * 4, 4, 0x00ABCDEF, "CustColors(16)"},
        {kDegitCount, 2, 60, "the cell count"},
        {kDegitSet, 2, 1, "DegitSet(0).Shift"},
        {kDegitSet + 2, 2, 2, "DegitSet(0).ZeroMode"},
        {kDegitSet + 4, 2, 3, "DegitSet(0).FillZero"},
        {kEmptyIniSize - 2, 2, 4, "DegitSet(59).FillZero"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(At(bytes, f.Offset, f.Width), f.Value) << f.Field << " at " << f.Offset;
}

TEST(IniFormat, TextIsItsByteCountAndCodePage932Bytes) {
    IniInfo info;
    info.Options.Folder.Text2[0] = "運賃ﾃﾞｰﾀ";
    const std::string bytes = Bytes(info);
    const std::string cp932 = *EncodeCp932("運賃ﾃﾞｰﾀ");
    ASSERT_EQ(cp932.size(), 8u);  // two full-width, four half-width characters
    // The two count bytes are already part of the empty size, so only the eight text bytes are
    // added.
    EXPECT_EQ(bytes.size(), kEmptyIniSize + 8);
    EXPECT_EQ(At(bytes, 0, 2), 8);
    EXPECT_EQ(bytes.substr(2, 8), cp932);
}

TEST(IniFormat, EveryFieldSurvivesARoundTrip) {
    const IniInfo info = EveryFieldSet();
    const auto parsed = ParseIniInfo(Bytes(info));
    ASSERT_TRUE(std::holds_alternative<IniInfo>(parsed));
    EXPECT_EQ(std::get<IniInfo>(parsed), info);
}

TEST(IniFormat, ADigitCountOtherThan60StillReadsSixtyCells) {
    const IniInfo info = EveryFieldSet();
    // The values cover no cells, too few, one too many and a negative count; none of them may
    // change how many cells are read.
    for (int16_t count : {0, 7, 61, -1}) {
        std::string bytes = Bytes(info);
        // Counted back from the end, since the filled texts shift the fixed offsets. The 60 cells
        // take 360 bytes and the count is the two bytes before them.
        const size_t pos = bytes.size() - 360 - 2;
        bytes[pos] = static_cast<char>(count & 0xFF);
        bytes[pos + 1] = static_cast<char>((count >> 8) & 0xFF);
        const IniInfo read = std::get<IniInfo>(ParseIniInfo(bytes));
        EXPECT_EQ(read.DegitSet, info.DegitSet) << count;
        EXPECT_EQ(read.DegitCount, count);
        // The count read is kept in the struct, but saving writes 60 again.
        EXPECT_EQ(At(Bytes(read), pos, 2), 60);
    }
}

// A file cut short keeps every field it holds whole; the rest keep the values they had.
TEST(IniFormat, ATruncatedFileGivesEveryWholeFieldAndKeepsTheRest) {
    const IniInfo stored = EveryFieldSet();
    const std::string bytes = Bytes(stored);
    IniInfo before;
    before.Options.Folder.Text2[1] = "既定";
    before.Form = {7, 7};
    for (auto& cell : before.DegitSet)
        cell = {9, 9, 9};
    // Parses the first length bytes with before as the starting values, so a field that was not
    // read can be told from one that was.
    const auto cut = [&](size_t length) { return ParseIniInfo(std::string_view(bytes).substr(0, length), before); };

    // A file that ends inside its first field holds nothing.
    const size_t first = 2 + EncodeCp932(stored.Options.Folder.Text2[0])->size();
    for (size_t length = 0; length < first; ++length) {
        ASSERT_TRUE(std::holds_alternative<Failure>(cut(length))) << length;
        EXPECT_EQ(std::get<Failure>(cut(length)).Code, kErrPastEndOfFile);
    }
    // At exactly first bytes one field is whole, and that is enough for the parse to succeed at
    // every longer cut.
    for (size_t length = first; length < bytes.size(); ++length)
        ASSERT_TRUE(std::holds_alternative<IniInfo>(cut(length))) << length;

    // Inside the last record, after the Shift of cell 31.
    const size_t cells = bytes.size() - 360;
    // 6 * 30 bytes are cells 0 to 29, and two more bytes are the Shift of index 30. That cell ends
    // up mixed: its Shift comes from the file, its other two members stay 9.
    const IniInfo late = std::get<IniInfo>(cut(cells + 6 * 30 + 2));
    EXPECT_EQ(late.Options, stored.Options);
    EXPECT_EQ(late.CtrlData, stored.CtrlData);
    EXPECT_EQ(late.Form, stored.Form);
    EXPECT_EQ(late.CustColors, stored.CustColors);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(late.DegitSet[i], stored.DegitSet[i]) << i;
    EXPECT_EQ(late.DegitSet[30], (DegitSetInfo{stored.DegitSet[30].Shift, 9, 9}));
    for (int i = 31; i < 60; ++i)
        EXPECT_EQ(late.DegitSet[i], (DegitSetInfo{9, 9, 9})) << i;

    // Inside the second text: the first is read, the second keeps its value, and so on.
    const IniInfo early = std::get<IniInfo>(cut(first + 3));
    EXPECT_EQ(early.Options.Folder.Text2[0], stored.Options.Folder.Text2[0]);
    EXPECT_EQ(early.Options.Folder.Text2[1], "既定");
    EXPECT_EQ(early.Options.Panel, before.Options.Panel);
    EXPECT_EQ(early.Form, before.Form);

    // Bytes after the last field are ignored.
    EXPECT_EQ(std::get<IniInfo>(ParseIniInfo(bytes + "tail", before)), stored);
}

TEST(IniFormat, ATextTooLongForItsCountFailsToSave) {
    IniInfo info;
    // The count has 16 bits, so 65535 bytes is the longest text that can be stored. One more must
    // give a Failure, not a count wrapped to 0.
    info.Options.Folder.Text2[1] = std::string(65536, 'a');
    EXPECT_TRUE(std::holds_alternative<Failure>(SerializeIniInfo(info)));
    info.Options.Folder.Text2[1].pop_back();
    EXPECT_EQ(Bytes(info).size(), kEmptyIniSize + 65535);
}

}  // namespace
}  // namespace tenlio
