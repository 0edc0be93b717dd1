// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <filesystem>
#include <sstream>

#include "../temp_folder.h"
#include "q58_settings.h"
#include "settings/ini_format.h"
#include "settings_text.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

// Texts with the characters whose second byte is a backslash (表 ソ 能), half-width kana, and
// the characters the text form escapes.
const char* const kTexts[] = {"表ソ能", "ﾃﾞｰﾀ ｶﾅ", "/home/運転士/路線 \"1\"\\.wav", "", "ＡＢＣ①㈱"};

// A file with every field set to a value of its own: numbers of both signs, colours with the top
// byte set, and the texts above in turn.
std::string EveryFieldSet() {
    IniInfo info;
    int n = 0;
    // The values are pointers into info, so each write through them sets the field itself. n
    // counts every field, whatever its type, and so ties each value to the field's place in the
    // file.
    for (const IniField& field : IniFields(info)) {
        ++n;
        // Odd places get -n and even ones n * 97: -1 for the first field, 194 for the second. The
        // 32-bit numbers below are multiples of -70000, outside the 16-bit range, so a value cut
        // to 16 bits on the way would show.
        if (auto* v16 = std::get_if<int16_t*>(&field.Value))
            **v16 = static_cast<int16_t>(n % 2 ? -n : n * 97);
        else if (auto* v32 = std::get_if<int32_t*>(&field.Value))
            **v32 = field.Kind == IniFieldKind::Colour ? static_cast<int32_t>(0xF0000000u + n) : -70000 * n;
        else
            *std::get<std::string*>(field.Value) = kTexts[n % std::size(kTexts)];
    }
    // Has to come after the loop, which gives this count a made-up value like any other field.
    info.DegitCount = kFareCells;  // the program writes no other
    return std::get<std::string>(SerializeIniInfo(info));
}

// Turns a text into file bytes. On an error it records a failure with the message and the whole
// text, then returns an empty string so that the caller's comparison still runs.
std::string Built(const std::string& text) {
    auto built = BuildSettings(text);
    // ADD_FAILURE rather than ASSERT: the ASSERT macros return without a value and do not compile
    // in a function that returns a string. The test counts as failed even where the expected bytes
    // are empty too.
    if (auto* error = std::get_if<SettingsTextError>(&built))
        ADD_FAILURE() << "line " << error->Line << ": " << error->Message << "\n" << text;
    return std::get_if<std::string>(&built) ? std::get<std::string>(built) : std::string();
}

// The text form must lose nothing: whatever bytes ShowSettings reads, BuildSettings has to give
// back unchanged, including files that are odd, cut short or too long.
TEST(SettingsText, ShowThenBuildGivesTheSameBytes) {
    const std::string every = EveryFieldSet();
    std::string stored(std::get<std::string>(SerializeIniInfo(IniInfo{})));
    // Texts as no program writes them: bytes of no character, a lone lead byte at the end, an
    // NEC duplicate that converts back to another code, control characters.
    const std::string odd = "\x80\xFF\xA0\x87\x90\x0A\x7F\x81";
    // The first two bytes are a text's length, low byte first, and are zero in a default file.
    // They become 8, the number of bytes in odd, which follows them. The explicit 2 keeps the zero
    // byte, which would otherwise end the literal.
    stored.replace(0, 2, std::string("\x08\x00", 2) + odd);
    std::string otherCount = every;
    // Counted from the end because the texts before it vary in length: 2 bytes of DegitCount and
    // 60 cells of 6 bytes make 362. This is the low byte of the count, so 60 becomes 59 while the
    // cells stay as they are.
    otherCount[otherCount.size() - 362] = 59;
    // Bytes is a std::string because the files hold zero bytes. The 5 given for the tail in the
    // last row keeps its leading zero, at which a plain literal would end.
    const struct {
        const char* Name;
        std::string Bytes;
    } files[] = {
        {"every field set", every},
        {"odd stored bytes", stored},
        {"a digit count of 59", otherCount},
        {"bytes after the last field", every + std::string("\0tail", 5)},
    };
    for (const auto& file : files)
        EXPECT_EQ(Built(ShowSettings(file.Bytes)), file.Bytes) << file.Name;
    // A short file of every length, ending between fields and inside numbers, counts and texts.
    for (size_t length = 0; length < every.size(); ++length) {
        const std::string shortFile = every.substr(0, length);
        // ASSERT stops at the first length that fails; one fault would otherwise repeat its
        // message for thousands of lengths.
        ASSERT_EQ(Built(ShowSettings(shortFile)), shortFile) << length << " bytes";
    }
}

TEST(SettingsText, ShowsNamesColoursAndTextsInUtf8) {
    IniInfo info;
    // In code page 932 the second byte of 表, ソ and 能 is 0x5C, the code of a backslash. The
    // expected line has no escape in it, so escaping has to go by characters and not by stored
    // bytes.
    info.Options.Folder.Text2[0] = "表ソ能ﾃﾞｰﾀ";
    info.Options.Sound.txtSelectSound[7] = "C:\\音\"1\".wav";
    // Colours are shown as eight hexadecimal digits, other numbers such as PanelTop in signed
    // decimal.
    info.Options.Chimei.Command9[1] = 0x0000FFFF;
    info.CtrlData.PanelTop = -15;
    info.DegitSet[59].FillZero = 2;
    const std::string text = ShowSettings(std::get<std::string>(SerializeIniInfo(info)));
    // Each line is sought with its line end, so a value that merely begins alike does not match:
    // -150 would not pass for -15. Option3[7] and DegitCount are not set above and show their
    // defaults.
    for (const char* line :
         {"Text2[0] = \"表ソ能ﾃﾞｰﾀ\"\n", "txtSelectSound[7] = \"C:\\\\音\\\"1\\\".wav\"\n",
          "Command9[1] = 0x0000FFFF\n", "Option3[7] = -1\n", "PanelTop = -15\n", "DegitCount = 60\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // File order: Option3 is stored 0, 1, 7, 6, ...; the last field ends the text.
    EXPECT_LT(text.find("Option3[1] ="), text.find("Option3[7] ="));
    EXPECT_LT(text.find("Option3[7] ="), text.find("Option3[6] ="));
    // The expected line is 26 characters long, line end included.
    EXPECT_EQ(text.substr(text.size() - 26), "DegitSet[59].FillZero = 2\n");
}

// A file cut short must stay short when it is built again, so the text closes with an End line:
// the field where the bytes stop, then the bytes of it that are there.
TEST(SettingsText, SaysWhereAShortFileEnds) {
    const std::string bytes = std::get<std::string>(SerializeIniInfo(IniInfo{}));
    const std::string text = ShowSettings(bytes.substr(0, 172));  // two bytes into BoardLeft
    // PanelTop is the last whole field and the last one listed. The sentence after it starts with
    // # and is skipped as a comment when the text is read back; the End line carries the
    // information.
    EXPECT_NE(text.find("\nPanelTop = 0\n\n# The file ends here, 2 bytes into BoardLeft"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 22), "End = BoardLeft 00 00\n");
    // BoardLeft starts at byte 170, so this cut falls between two fields and End names the next
    // field with no bytes after it.
    EXPECT_NE(ShowSettings(bytes.substr(0, 170)).find("End = BoardLeft\n"), std::string::npos);
}

TEST(SettingsText, FieldsLeftOutTakeTheirDefaults) {
    IniInfo expected;
    expected.Options.Sound.txtSelectSound[1] = "/usr/share/tenlio/sounds/key.wav";
    // The text gives six digits, 0x123456; the missing high digits count as zero.
    expected.Options.Panel.Command5[2] = 0x00123456;
    expected.CtrlData.PanelTop = -70000;
    // Hexadecimal gives the bits of the field, not a positive number: 0xFFFFFFFF is -1 in this
    // 32-bit field, as 0xFFFF is in the 16-bit Combo4[3] below.
    expected.Form.BoardLeft = -1;
    expected.Options.Degit.Combo4[3] = -1;
    // Mixes both kinds of line end, spaces before the name, around the equals sign and after the
    // value, and no spaces at all.
    const std::string text =
        "# comments and blank lines are skipped\r\n\n"
        "  txtSelectSound[1]  =  \"/usr/share/tenlio/sounds/key.wav\"  \r\n"
        "Command5[2] = 0x123456\n"
        "PanelTop=-70000\n"
        "BoardLeft = 0xFFFFFFFF\n"
        "Combo4[3] = 0xFFFF";  // no line end after the last line
    EXPECT_EQ(Built(text), std::get<std::string>(SerializeIniInfo(expected)));
    // An empty text is valid and gives a complete file of defaults.
    EXPECT_EQ(Built(""), std::get<std::string>(SerializeIniInfo(IniInfo{})));
}

TEST(SettingsText, RefusesABadLineAndNamesIt) {
    // Several rows sit just past a limit: 32768 and 0x10000 for 16 bits, and 65534 letters plus
    // the two bytes of 表, which make 65536, one more than a two-byte length can hold. Where two
    // lines conflict, the later one is named.
    const struct {
        std::string Text;
        int Line;
        // A part of the message that must occur in it, not the whole message.
        const char* Says;
    } cases[] = {
        {"Check1 = 1\nCheck1", 2, "expected Name = value"},
        {"Check9 = 1", 1, "no field is named Check9"},
        {"Text2[2] = \"\"", 1, "no field is named Text2[2]"},
        {"Check1 = 1\n\nCheck1 = 0", 3, "Check1 is already set on line 1"},
        {"Check1 = 32768", 1, "Check1 takes a whole number from -32768 to 32767"},
        {"Check1 = 0x10000", 1, "Check1 takes a whole number"},
        {"Check1 = one", 1, "Check1 takes a whole number"},
        {"Check1 = ", 1, "Check1 takes a whole number"},
        {"ScrollSpeed = 2147483648", 1, "ScrollSpeed takes a whole number from -2147483648"},
        {"Command5[0] = 0x1FFFFFFFF", 1, "Command5[0] takes a whole number"},
        {"Command5[0] = 1.5", 1, "Command5[0] takes a whole number"},
        {"Text2[0] = abc", 1, "Text2[0] takes a text in double quotes"},
        {"Text2[0] = \"abc", 1, "Text2[0] has no closing quote"},
        {"Text2[0] = \"a\"b\"", 1, "Text2[0] goes on after its closing quote"},
        {"Text2[0] = \"C:\\temp\"", 1, "Text2[0] has a \\ that starts none of"},
        {"Text2[0] = \"\\x4\"", 1, "Text2[0] has a \\ that starts none of"},
        {"Text2[0] = \"€\"", 1, "Text2[0] has a character with no code page 932 form: €"},
        {"Text2[0] = \"\xE8\xA1\"", 1, "Text2[0] is not UTF-8"},
        {"Text2[0] = \"" + std::string(65534, 'a') + "表\"", 1, "Text2[0] is 65536 bytes in code page 932"},
        {"End = Nothing", 1, "End takes the name of the field"},
        {"End = BoardLeft 123", 1, "End takes bytes as two hexadecimal digits each"},
        {"End = BoardLeft 00 00 00 00", 1, "the bytes hold all of BoardLeft"},
        {"End = Text2[0] 01 00 41", 1, "the bytes hold all of Text2[0]"},
        {"End = BoardLeft\nEnd = BoardTop", 2, "End is already set on line 1"},
        {"Check1 = 0\nEnd = BoardLeft\nDegitCount = 60\nBoardLeft = 0", 3, "DegitCount lies past the end"},
        {"Trailing = 00\nEnd = BoardLeft", 2, "give End or Trailing"},
        {"Trailing = zz", 1, "Trailing takes bytes"},
    };
    for (const auto& c : cases) {
        const auto built = BuildSettings(c.Text);
        // ASSERT, because std::get on the next line would throw if the text had been accepted.
        ASSERT_TRUE(std::holds_alternative<SettingsTextError>(built)) << c.Text;
        const SettingsTextError& error = std::get<SettingsTextError>(built);
        EXPECT_EQ(error.Line, c.Line) << c.Text;
        EXPECT_NE(error.Message.find(c.Says), std::string::npos) << c.Text << "\n  said: " << error.Message;
    }
}

struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs the tool inside the test process with string streams for its input and output; input is
// what the tool reads where an argument is "-".
ToolRun Tool(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunQ58Settings(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(Q58Settings, BuildsAndShowsFiles) {
    TempFolder folder;
    // Write returns the path of the new file, which is then handed to the tool.
    const std::string text = folder.Write("settings.txt", "Text2[0] = \"表\"\n");
    EXPECT_EQ(Tool({"build", text, "-o", folder / "a.in4"}).Status, 0);
    const ToolRun show = Tool({"show", folder / "a.in4"});
    EXPECT_EQ(show.Status, 0);
    EXPECT_NE(show.Out.find("Text2[0] = \"表\"\n"), std::string::npos);
    // Standard input, and --output spelled out.
    EXPECT_EQ(Tool({"build", "-", "--output", folder / "b.in4"}, show.Out).Status, 0);
    EXPECT_EQ(ReadWholeFile(folder / "b.in4", SIZE_MAX), ReadWholeFile(folder / "a.in4", SIZE_MAX));
}

// Check1 is good and Check2 is not: the good line must not lead to a partly built file, neither
// over an existing file nor as a new one.
TEST(Q58Settings, ABadLineWritesNothing) {
    TempFolder folder;
    const std::string kept = folder.Write("kept.in4", "old settings");
    const ToolRun run = Tool({"build", "-", "-o", kept}, "Check1 = 1\nCheck2 = x\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err,
              "q58-settings: standard input: line 2: Check2 takes a whole number from -32768 to 32767, "
              "or 0x0000 to 0xFFFF\n");
    EXPECT_EQ(ReadWholeFile(kept, SIZE_MAX), "old settings");
    EXPECT_EQ(Tool({"build", "-", "-o", folder / "new.in4"}, "Check9 = 1").Status, 1);
    // Neither new.in4 nor a temporary file is left behind.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"kept.in4"});
}

TEST(Q58Settings, BuildMakesTheOutputFilesFolder) {
    TempFolder home;
    const std::string settings = home / ".config/tenlio/Q58.in4";  // a new account has neither folder
    // The input is empty, which is a valid text, so a failure here can come from the folders or
    // the writing alone.
    const ToolRun run = Tool({"build", "-", "-o", settings});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(std::filesystem::is_regular_file(settings));
}

// Devices and pipes are refused unopened; a file or standard input longer than a settings file
// or its text can be is not read past the limit.
TEST(Q58Settings, ReadsOnlyOrdinaryFilesOfBoundedSize) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // Opening a pipe that has no writer blocks, and /dev/zero has no end, so a tool that read
    // either would hang here rather than fail.
    for (const std::string& path : {std::string("/dev/zero"), folder / "pipe"}) {
        for (const char* command : {"show", "build"}) {
            std::vector<std::string> args{command, path};
            // Without -o, build would stop at the command line with status 2 and not get as far as
            // the input.
            if (args[0] == "build") args.insert(args.end(), {"-o", folder / "out.in4"});
            const ToolRun run = Tool(args);
            EXPECT_EQ(run.Status, 1) << command << " " << path;
            EXPECT_EQ(run.Err, "q58-settings: cannot open " + path + ": not an ordinary file\n");
        }
    }
    EXPECT_EQ(Tool({"build", "-", "-o", folder / "pipe"}, "Check1 = 1\n").Status, 1);
    // The output path must not be replaced by an ordinary file under the same name.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));

    const std::string large = folder.Write("large.in4", std::string(MaxIniSize() + 1, '\0'));
    EXPECT_NE(Tool({"show", large}).Err.find("File too large"), std::string::npos);
    // The input is one long comment line, which has nothing wrong with it but its size.
    const ToolRun flood =
        Tool({"build", "-", "-o", folder / "out.in4"}, std::string(5 * MaxIniSize() + (1 << 20), '#'));
    EXPECT_EQ(flood.Status, 1);
    EXPECT_NE(flood.Err.find("standard input holds more than"), std::string::npos);
    // out.in4 is missing from the list: none of the refused builds created it.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"large.in4", "pipe"}));
}

TEST(Q58Settings, RefusesAWrongCommandLine) {
    TempFolder folder;
    // Status 2 stands for a command line that makes no sense, status 1 for a sensible one whose
    // files fail. /dev/null is not a folder, so none can be made below it, and /proc takes no new
    // files.
    const struct {
        std::vector<std::string> Args;
        int Status;
        const char* Says;
    } cases[] = {
        {{}, 2, "name a command"},
        {{"list"}, 2, "unknown command list"},
        {{"show"}, 2, "show takes one settings file"},
        {{"show", "a", "b"}, 2, "show takes one settings file"},
        {{"build", "-"}, 2, "-o FILE"},
        {{"build", "-o", "x.in4"}, 2, "name the text"},
        {{"build", "a", "b", "-o", "x.in4"}, 2, "build takes one text"},
        {{"build", "a", "--force", "-o", "x.in4"}, 2, "unknown option --force"},
        {{"build", "a", "-o"}, 2, "-o needs the file"},
        {{"show", folder / "missing.in4"}, 1, "cannot open"},
        {{"build", folder / "missing.txt", "-o", folder / "x.in4"}, 1, "cannot open"},
        {{"build", "-", "-o", "/dev/null/tenlio/Q58.in4"}, 1, "cannot make the folder /dev/null/tenlio"},
        {{"build", "-", "-o", "/proc/Q58.in4"}, 1, "cannot write"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.Args);
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
    }
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_NE(Tool({"--help"}).Out.find("q58-settings build TEXT -o FILE"), std::string::npos);
    // rfind from position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(Tool({"--version"}).Out.rfind("q58-settings ", 0), 0u);
}

}  // namespace
}  // namespace tenlio
