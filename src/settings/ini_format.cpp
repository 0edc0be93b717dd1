#include "settings/ini_format.h"

#include <limits>

#include "support/cp932.h"
#include "support/little_endian.h"

namespace tenlio {
namespace {

// Every field of the file once, in file order. `io` reads or writes each field in place.
template <typename Io, typename Info>
void Fields(Io& io, Info& info) {
    auto& o = info.Options;
    // 1 FolderInfo
    io.Text(o.Folder.Text2[0]);
    io.Text(o.Folder.Text2[1]);
    // 2 PanelInfo
    io.Int16(o.Panel.Check1);
    for (auto& colour : o.Panel.Command5)
        io.Int32(colour);
    io.Int16(o.Panel.Combo2);
    io.Int16(o.Panel.Check2);
    for (int i : {0, 1, 7, 6, 3, 2, 4, 5})
        io.Int16(o.Panel.Option3[i]);
    for (auto& file : o.Panel.txtSelectPanel)
        io.Text(file);
    // 3 DegitInfo
    for (auto& colour : o.Degit.Command8)
        io.Int32(colour);
    io.Int16(o.Degit.Check3[0]);
    io.Int16(o.Degit.Combo4[0]);
    io.Int16(o.Degit.Check3[4]);
    io.Int16(o.Degit.Check3[1]);
    io.Int16(o.Degit.Combo4[1]);
    io.Int16(o.Degit.Check3[2]);
    io.Int16(o.Degit.Combo4[2]);
    io.Int16(o.Degit.Check3[3]);
    io.Int16(o.Degit.Combo4[4]);
    io.Int16(o.Degit.Combo4[3]);
    // 4 ChimeiInfo
    io.Int32(o.Chimei.Command9[0]);
    io.Int32(o.Chimei.Command9[1]);
    io.Int16(o.Chimei.Combo3);
    io.Int16(o.Chimei.Check4);
    io.Int16(o.Chimei.Combo6);
    io.Int32(o.Chimei.Command9[2]);
    io.Int16(o.Chimei.Combo5);
    io.Int16(o.Chimei.Check5);
    // 5 SoundInfo
    auto& s = o.Sound;
    io.Text(s.txtSelectSound[0]);
    io.Text(s.txtSelectSound[1]);
    io.Int16(s.Option2[0]);
    io.Int16(s.Option2[1]);
    io.Int16(s.Option6[0]);
    io.Int16(s.Option6[1]);
    io.Text(s.txtSelectSound[7]);
    io.Int16(s.Combo1);
    for (int i : {8, 9, 10})
        io.Text(s.txtSelectSound[i]);
    io.Int16(s.Option2[2]);
    io.Int16(s.Option2[3]);
    io.Int16(s.Option7[0]);
    io.Int16(s.Option7[1]);
    for (int i : {3, 4, 5, 6})
        io.Text(s.txtSelectSound[i]);
    // 6 SeirikenInfo
    io.Int16(o.Seiriken.chkUseSeiriPrev);
    io.Text(o.Seiriken.txtSeiriPlgDir);
    for (auto& option : o.Seiriken.Option4)
        io.Int16(option);
    io.Text(o.Seiriken.Label10);
    // 7 CtrlDataInfo
    auto& c = info.CtrlData;
    io.Int16(c.EntryMode);
    io.Int32(c.ScrollSpeed);
    io.Int32(c.ScrollWait);
    io.Int16(c.LateNight);
    io.Int16(c.PreviewOpen);
    io.Int32(c.PanelLeft);
    io.Int32(c.PanelTop);
    // 8 FormInfo
    io.Int32(info.Form.BoardLeft);
    io.Int32(info.Form.BoardTop);
    // 9 CustColors
    for (auto& colour : info.CustColors)
        io.Int32(colour);
    // 10 digit count
    io.Int16(info.DegitCount);
    // 11 DegitSetTable
    for (auto& cell : info.DegitSet) {
        io.Int16(cell.Shift);
        io.Int16(cell.ZeroMode);
        io.Int16(cell.FillZero);
    }
}

class Writer {
public:
    void Int16(const int16_t& value) { AppendLittleEndian(bytes, value); }
    void Int32(const int32_t& value) { AppendLittleEndian(bytes, value); }
    void Text(const std::string& text) {
        const std::string cp932 = EncodeCp932Lenient(text);
        if (cp932.size() > std::numeric_limits<uint16_t>::max()) {
            tooLong = true;
            return;
        }
        AppendLittleEndian(bytes, static_cast<uint16_t>(cp932.size()));
        bytes += cp932;
    }

    std::string bytes;
    bool tooLong = false;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // A field the file ends inside keeps the value it had, and so do all after it.
    template <typename T>
    void Number(T& value) {
        if (!Take(sizeof(T))) return;
        value = ReadLittleEndian<T>(bytes_, pos_ - sizeof(T));
        ++fieldsRead;
    }
    void Int16(int16_t& value) { Number(value); }
    void Int32(int32_t& value) { Number(value); }
    void Text(std::string& text) {
        if (!Take(2)) return;
        const uint16_t count = ReadLittleEndian<uint16_t>(bytes_, pos_ - 2);
        if (!Take(count)) return;
        text = DecodeCp932Lenient(bytes_.substr(pos_ - count, count));
        ++fieldsRead;
    }

    bool pastEnd = false;
    int fieldsRead = 0;

private:
    bool Take(size_t count) {
        if (pastEnd || bytes_.size() - pos_ < count) {
            pastEnd = true;
            return false;
        }
        pos_ += count;
        return true;
    }

    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace

std::variant<std::string, Failure> SerializeIniInfo(const IniInfo& info) {
    IniInfo stored = info;
    stored.DegitCount = kFareCells;
    Writer writer;
    Fields(writer, stored);
    if (writer.tooLong) return MakeFailure(kErrInvalidCall);
    return std::move(writer.bytes);
}

std::variant<IniInfo, Failure> ParseIniInfo(std::string_view bytes, IniInfo start) {
    Reader reader(bytes);
    Fields(reader, start);
    if (reader.fieldsRead == 0) return MakeFailure(kErrPastEndOfFile);
    return start;
}

}  // namespace tenlio
