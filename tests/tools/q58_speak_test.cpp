// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58-speak: its three uses, the reading dictionary, exit statuses and output formats.
#include <gtest/gtest.h>

#include <sstream>

#include "../temp_folder.h"
#include "q58_speak.h"
#include "support/cp932.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

struct ToolRun {
    int Status;
    std::string Out, Err;
};

// Runs the tool inside the test process and catches both of its output streams, so the tests can
// tell results from complaints.
ToolRun Speak(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunQ58Speak(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Q58Speak, ReadingIsOneLine) {
    const ToolRun run = Speak({"--reading", "次は、第2工業団地です。"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The reading follows speech, not spelling: the particle は becomes ワ, the digit 2 becomes ニ,
    // and long vowels are written ー.
    EXPECT_EQ(run.Out, "ツギワ、ダイニコーギョー ダンチデス。\n");
}

TEST(Q58Speak, AccentsMarkWhereEachPhraseFalls) {
    const ToolRun run = Speak({"--accents", "次は、市役所前です。"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The apostrophe stands after the last kana before the pitch falls: after ギ in the first
    // phrase and after マ in the second.
    EXPECT_EQ(run.Out, "ツギ'ワ、シヤクショマ'エデス。\n");
}

TEST(Q58Speak, CheckPrintsNumberTextAndReadingWithTheDictionaryBeside) {
    TempFolder folder;
    // Broadcast data is stored in code page 932, while this source is UTF-8. The third entry, 乂,
    // is there because it has no reading.
    folder.Write("7tp.csv", *EncodeCp932("\"次は、杁中。\",1,1\r\n\"次は、放出、終点です。\",1,2\r\n乂,0,0\r\n"));
    // Lies in the same folder as 7tp.csv, which is how the tool finds it without being told. Its
    // second line is no valid entry.
    folder.Write("yomi.csv", *EncodeCp932("杁中,イリナカ\r\nbad line\r\n"));
    const ToolRun run = Speak({"--check", folder / "7tp.csv"});
    EXPECT_EQ(run.Status, 0);
    // Should the output hold no line end, npos + 1 wraps to 0 and the comparison fails against an
    // empty string.
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), "1\t次は、杁中。\tツギワ、イリナカ。\n");
    // The bad dictionary line is reported with its number, yet the status above is 0 and the good
    // line before it is used.
    EXPECT_NE(run.Err.find("yomi.csv:2: "), std::string::npos) << run.Err;

    // An explicit dictionary instead of the one beside.
    folder.Write("other.csv", *EncodeCp932("放出,ハナテン\r\n"));
    // 放出 has its station reading ハナテン from other.csv alone, so the second output line proves that
    // this dictionary was read.
    const ToolRun other = Speak({"--check", folder / "7tp.csv", "--dictionary", folder / "other.csv"});
    EXPECT_EQ(other.Status, 0);
    EXPECT_NE(other.Out.find("2\t次は、放出、終点です。\tツギワ、ハナテン、シューテンデス。\n"), std::string::npos)
        << other.Out;
    // A word without a reading is a warning: it goes to the error stream with file and line, and
    // the status stays 0.
    EXPECT_NE(other.Err.find("7tp.csv:3: no reading for 乂; add it to yomi.csv"), std::string::npos) << other.Err;
}

TEST(Q58Speak, CheckReportsEveryWordTheVoiceWouldNotSayInJapanese) {
    TempFolder folder;
    folder.Write("8tp.csv",
                 *EncodeCp932("次は、梅ヶ丘です。,0,0\r\nヶ丘、①番のりば,0,0\r\n\"気温は5℃、→、ー\",0,0\r\n"));
    const ToolRun run = Speak({"--check", folder / "8tp.csv"});
    EXPECT_EQ(run.Status, 0);
    const std::string file = folder / "8tp.csv";
    for (const std::string& report : {
             file + ":2: ヶ in ヶオカ is spelled in another language",
             file + ":2: no reading for ①",
             file + ":3: no reading for →",
             file + ":3: ー in ー is spelled in another language",
         })
        EXPECT_NE(run.Err.find("q58-speak: " + report), std::string::npos) << report << " in\n" << run.Err;
    EXPECT_EQ(run.Err.find(":1:"), std::string::npos) << "梅ヶ丘 reads ウメガオカ\n" << run.Err;
    // One line for each report expected above, so a fifth complaint of any kind fails the test.
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 4) << run.Err;
}

TEST(Q58Speak, TheSampleBroadcastDataReadsWhole) {
    const ToolRun run = Speak({"--check", std::string(TENLIO_SAMPLE_SOURCES) + "/0tp.csv"});
    EXPECT_EQ(run.Status, 0);
    // An empty error stream means that every word of the sample has a reading and that its
    // dictionary has no bad line.
    EXPECT_EQ(run.Err, "");
    // One line of output for each entry of the sample.
    EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 27);
    EXPECT_NE(run.Out.find("\tツギワ、カワラバシ。"), std::string::npos) << "read with yomi.csv beside";
}

TEST(Q58Speak, WritesTheAnnouncementAsAWaveFile) {
    TempFolder folder;
    const ToolRun run = Speak({"次は、市役所前です。", "-o", folder / "a.wav"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // A file that cannot be read becomes an empty string and fails the size check next.
    const std::string wav = ReadWholeFile(folder / "a.wav", SIZE_MAX).value_or("");
    // 44 bytes is the usual header of a PCM wave file, and 22050 bytes are 11025 samples. ASSERT
    // also keeps the substr calls below from running past the end of a short file.
    ASSERT_GT(wav.size(), 44u + 22050);  // over half a second of 16-bit samples
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // Bytes 4 to 7 hold a size that depends on the length of the speech, so they are skipped.
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
}

TEST(Q58Speak, ErrorsGoToStderrWithStatusOne) {
    TempFolder folder;
    folder.Write("bad.csv", "only one field\r\n");
    // Covers a use with its value missing, a text without an output file and the reverse, two uses
    // at once, and files that cannot be read or written.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"--frobnicate"},
        {"--reading"},
        {"text"},
        {"-o", folder / "a.wav"},
        {"--reading", "a", "--check", "b"},
        {"--accents"},
        {"--accents", "a", "--reading", "b"},
        {"--check", folder / "missing.csv"},
        {"--check", folder / "bad.csv"},
        {"--reading", "a", "--dictionary", folder / "missing.csv"},
        {"text", "-o", folder / "no/such/folder/a.wav"},
    };
    for (const auto& args : cases) {
        const ToolRun run = Speak(args);
        EXPECT_EQ(run.Status, 1) << testing::PrintToString(args);
        // Nothing may reach the standard output before the failure, or a script would take it for
        // a result.
        EXPECT_EQ(run.Out, "") << testing::PrintToString(args);
        EXPECT_TRUE(run.Err.starts_with("q58-speak: ")) << run.Err;
    }
    // A refused broadcast data file is named with the line and the reason.
    folder.Write("3tp.csv", "a,1,1\r\nb,1\r\n");
    EXPECT_EQ(Speak({"--check", folder / "3tp.csv"}).Err,
              "q58-speak: " + (folder / "3tp.csv") +
                  ": line 2: 2 fields; an entry has three fields: text, step flag, "
                  "sound flag\n");

    const ToolRun help = Speak({"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.starts_with("Usage: q58-speak")) << help.Out;
    EXPECT_EQ(Speak({"--version"}).Out, "q58-speak 1.0.0\n");
}

}  // namespace
}  // namespace tenlio
