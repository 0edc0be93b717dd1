// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hy3tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "route_fixtures.h"
#include "support/failure.h"

namespace tenlio {
namespace {

using testing::ReadAll;
using testing::Record;
using testing::ScratchFolder;
using testing::Sjis;

// Result of one in-process run of the tool. Standard output and standard error stay apart because
// the tests check which of the two each message goes to.
struct ToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Calls the tool's entry function with string streams instead of starting a process. The arguments
// begin with the command, without a program name.
ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunHy3Tool(args, out, err);
    return {status, out.str(), err.str()};
}

// Records 1..count named "停留所k", ticket k, every column k.
std::vector<RouteRecord> Stops(int count) {
    // The names are converted to the route file's encoding, where "停留所1" takes 7 bytes: three
    // two-byte characters and a digit.
    std::vector<RouteRecord> records;
    for (int k = 1; k <= count; ++k)
        records.push_back(Record(Sjis("停留所" + std::to_string(k)), static_cast<int16_t>(k), static_cast<int16_t>(k)));
    return records;
}

// Overwrites only the count, stored low byte first in the first two bytes, and leaves the records
// as they are. A count of -2 becomes FE FF. Going through uint16_t keeps the sign out of the
// shift.
std::string WithCount(int16_t count, const std::vector<RouteRecord>& records) {
    std::string bytes = SerializeRouteFile(records);
    bytes[0] = static_cast<char>(static_cast<uint16_t>(count) & 0xFF);
    bytes[1] = static_cast<char>(static_cast<uint16_t>(count) >> 8);
    return bytes;
}

// Line is the expected output without its newline. If it is just kFailed, it stands for the whole
// message about a file that ends too early.
struct CheckCase {
    const char* What;
    std::string Bytes;
    int Section;
    std::string Line;
    int Status;
};

// Serves both as the start of a full message and, alone, as the mark that the loop in
// PrintsTheOutcomeOfLoading looks for.
const std::string kFailed = "Failed: ";

std::vector<CheckCase> CheckCases() {
    const std::string two = SerializeRouteFile(Stops(2));
    // A section loads only if it is below the record count: 2 records load at section 1 but not at
    // 2, and 301 load at 300. A negative count fails at the section check although three records
    // follow it.
    return {
        {"count 0", SerializeRouteFile({}), 1, "NoRecords", kToolFailed},
        {"count 1", SerializeRouteFile(Stops(1)), 1, "SectionTooLarge", kToolFailed},
        {"count 2", two, 1, "Loaded 2 records", kToolOk},
        {"count 2 at section 2", two, 2, "SectionTooLarge", kToolFailed},
        {"count 301", SerializeRouteFile(Stops(301)), 300, "Loaded 301 records", kToolOk},
        {"count 302", SerializeRouteFile(Stops(302)), 1, kFailed + "the record count is out of range (error 9)",
         kToolFailed},
        {"negative count", WithCount(-2, Stops(3)), 1, "SectionTooLarge", kToolFailed},
        {"a record missing", WithCount(3, Stops(2)), 1, kFailed, kToolFailed},
        {"cut inside a record", two.substr(0, two.size() - 1), 1, kFailed, kToolFailed},
        {"cut inside the count", "\x02", 1, kFailed, kToolFailed},
        {"L = 0", SerializeRouteFile({Record("", 1), Record("", 2)}), 1, "Loaded 2 records", kToolOk},
        {"mixed names", SerializeRouteFile({Record(Sjis("JR駅"), 1), Record(Sjis("ﾊﾞｽ停前"), 2)}), 1,
         "Loaded 2 records", kToolOk},
        {"bytes after the last record", two + "junk", 1, "Loaded 2 records", kToolOk},
    };
}

TEST(Hy3ToolCheck, PrintsTheOutcomeOfLoading) {
    ScratchFolder folder;
    for (const CheckCase& c : CheckCases()) {
        // Each case overwrites the same file, so nothing carries over from one case to the next
        // but the path.
        const std::string path = folder.Write("route.hy3", c.Bytes);
        const ToolRun run = Tool({"check", path, "--section", std::to_string(c.Section)});
        EXPECT_EQ(run.Status, c.Status) << c.What;
        // True only for the cut-off cases. The "count 302" line also starts with kFailed but has
        // its own text, so it takes the other branch.
        if (c.Line == kFailed)
            EXPECT_EQ(run.Out,
                      kFailed + "the file ends before its last record (cut off, or not a route file) (error 62)\n")
                << c.What;
        else
            EXPECT_EQ(run.Out, c.Line + "\n") << c.What;
    }
}

TEST(Hy3ToolCheck, MissingFileAndDefaultSection) {
    ScratchFolder folder;
    // This path is not written until further down, where the same name gets two records.
    EXPECT_EQ(Tool({"check", folder / "7.hy3"}).Out, "Missing\n");
    EXPECT_EQ(Tool({"check", folder / "7.hy3"}).Status, kToolFailed);
    const std::string path = folder.Write("7.hy3", SerializeRouteFile(Stops(2)));
    // With two records section 2 would be too large, so this also shows that the default section
    // is below 2.
    EXPECT_EQ(Tool({"check", path}).Out, "Loaded 2 records\n");
}

TEST(Hy3ToolCheck, ACsvSourceIsSentToBuild) {
    ScratchFolder folder;
    const std::string csv = testing::CsvWith({testing::CsvLine(testing::ValidFields())});
    // The same content under three names: the upper-case and .txt names must give the same answer
    // as .csv.
    for (const char* name : {"7.csv", "7.CSV", "7.txt"}) {
        const std::string path = folder.Write(name, csv);
        const ToolRun run = Tool({"check", path});
        EXPECT_EQ(run.Status, kToolFailed) << name;
        // Outcomes of a check go to standard output, but this refusal is an error message and must
        // leave it empty.
        EXPECT_EQ(run.Out, "") << name;
        EXPECT_EQ(run.Err, "hy3tool: " + path + ": a CSV route source, not a route file; make one with hy3tool build " +
                               path + " -o FILE.hy3\n")
            << name;
    }
}

TEST(Hy3ToolShow, PrintsOneTabSeparatedLinePerRecord) {
    ScratchFolder folder;
    RouteRecord mixed = Record(Sjis("JR若葉台駅ﾏｴ"), -1, 0);
    mixed.Cols[0] = 180;
    // The last column holds the lowest int16_t value and the first holds 180, so a shifted or
    // dropped column would show at either end.
    mixed.Cols[149] = -32768;
    const std::string path = folder.Write("r.hy3", SerializeRouteFile({Record("", 7), mixed}) + "tail");
    const ToolRun run = Tool({"show", path});
    ASSERT_EQ(run.Status, kToolOk) << run.Err;

    // The empty name leaves two tabs in a row: one after the ticket, one before the first column.
    std::string expected = "1\t7\t";
    for (int i = 1; i <= kRouteColumns; ++i)
        expected += "\t0";
    expected += "\n2\t-1\tJR若葉台駅ﾏｴ\t180";
    // Fills columns 2 to 149 with zeros; columns 1 and 150 have their own values before and after
    // this loop. The "tail" bytes of the file must not appear.
    for (int i = 2; i < kRouteColumns; ++i)
        expected += "\t0";
    EXPECT_EQ(run.Out, expected + "\t-32768\n");
}

TEST(Hy3ToolShow, CutOffFileIsAnError) {
    ScratchFolder folder;
    const ToolRun run = Tool({"show", folder.Write("r.hy3", WithCount(3, Stops(2)))});
    EXPECT_EQ(run.Status, kToolFailed);
    // Two whole records could be read, yet none is printed: the output must not look like a
    // complete listing.
    EXPECT_EQ(run.Out, "");
    // The / of the folder binds tighter than +, so the path is joined before the text is put
    // around it. Only the start is compared, leaving the reason open.
    EXPECT_TRUE(run.Err.starts_with("hy3tool: " + folder / "r.hy3" + ": ")) << run.Err;
}

// Builds `csv`, exports the result and builds that again: both route files must be equal.
std::string BuildExportBuild(const ScratchFolder& folder, const std::string& csv) {
    const ToolRun build = Tool({"build", folder.Write("a.csv", csv), "-o", folder / "a.hy3"});
    EXPECT_EQ(build.Status, kToolOk) << build.Err;
    const ToolRun exported = Tool({"export", folder / "a.hy3"});
    EXPECT_EQ(exported.Status, kToolOk) << exported.Err;
    // The export must equal the source text exactly, so `csv` has to be written in the form the
    // tool itself exports, line ends included.
    EXPECT_EQ(exported.Out, csv);
    // Uses --output where the first build used -o, so both spellings are covered.
    const ToolRun rebuild = Tool({"build", folder.Write("b.csv", exported.Out), "--output", folder / "b.hy3"});
    EXPECT_EQ(rebuild.Status, kToolOk) << rebuild.Err;
    EXPECT_EQ(ReadAll(folder / "a.hy3"), ReadAll(folder / "b.hy3"));
    return ReadAll(folder / "a.hy3");
}

TEST(Hy3ToolRoundTrip, SampleRoutesAreByteExact) {
    for (const char* route : {"0", "12"}) {
        // A new folder for each route, so that a failed build can't pass on the previous route's
        // a.hy3.
        ScratchFolder folder;
        const std::string source = ReadAll(std::string(TENLIO_SAMPLE_SOURCES) + "/" + route + ".csv");
        // Stops before the round trip if the sample is empty, which would otherwise show only as
        // less clear build errors.
        ASSERT_FALSE(source.empty()) << route;
        BuildExportBuild(folder, source);
        EXPECT_TRUE(Tool({"check", folder / "a.hy3"}).Out.starts_with("Loaded ")) << route;
    }
}

TEST(Hy3ToolRoundTrip, FileWithEveryValueIsByteExact) {
    ScratchFolder folder;
    // 437 records of 150 columns give 65550 cells, enough for all 65536 values of int16_t; 436
    // would give only 65400.
    const std::vector<RouteRecord> records = testing::EveryValueRecords();
    const std::string original = folder.Write("every.hy3", SerializeRouteFile(records));
    const ToolRun exported = Tool({"export", original});
    ASSERT_EQ(exported.Status, kToolOk) << exported.Err;
    const ToolRun build = Tool({"build", folder.Write("every.csv", exported.Out), "-o", folder / "back.hy3"});
    EXPECT_EQ(build.Status, kToolOk);
    // More records than the board loads is a warning, not an error: the status stays kToolOk and
    // the file is written whole.
    EXPECT_NE(build.Err.find("437 records; the board loads at most 301"), std::string::npos) << build.Err;
    EXPECT_EQ(ReadAll(folder / "back.hy3"), ReadAll(original));
}

TEST(Hy3ToolExport, RefusesWhatCsvCannotCarry) {
    ScratchFolder folder;
    struct Case {
        std::string Bytes;
        std::string Message;
    };
    // The last case fixes only the path and the colon, leaving the wording for a cut-off file
    // open.
    for (const Case& c : {Case{SerializeRouteFile({Record("A", 1), Record("\xFF", 2)}),
                               ": record 2: the stop name is not valid code page 932 at byte 1 (FF)\n"},
                          Case{WithCount(-1, {}),
                               ": the record count is -1; a file with a negative count holds no records to export\n"},
                          Case{WithCount(2, Stops(1)), ": "}}) {
        const std::string path = folder.Write("bad.hy3", c.Bytes);
        const ToolRun run = Tool({"export", path});
        EXPECT_EQ(run.Status, kToolFailed) << c.Message;
        // Record 1 of the first case could be exported, but a refused file must not leave half a
        // CSV behind.
        EXPECT_EQ(run.Out, "") << c.Message;
        EXPECT_TRUE(run.Err.starts_with("hy3tool: " + path + c.Message)) << run.Err;
    }
}

TEST(Hy3ToolExport, WarnsOfWhatTheRoundTripChanges) {
    ScratchFolder folder;
    // ED 40 is one of several code page 932 codes for the same character, so the CSV can't tell
    // which one it was.
    const std::string path = folder.Write("r.hy3", SerializeRouteFile({Record("\xED\x40", 1), Record("A", 2)}) + "xyz");
    const ToolRun run = Tool({"export", path});
    EXPECT_EQ(run.Status, kToolOk);
    EXPECT_NE(run.Err.find("record 1: the stop name uses duplicate NEC or IBM codes"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("3 bytes after the last record are not exported"), std::string::npos) << run.Err;
    // The 6 bytes after the header are its newline, three UTF-8 bytes for U+7E8A, and ",1".
    EXPECT_EQ(run.Out.substr(0, RouteCsvHeader().size() + 6), RouteCsvHeader() + "\n\u7E8A,1");
}

TEST(Hy3ToolBuild, BadCsvWritesNothingAndKeepsTheOldFile) {
    ScratchFolder folder;
    std::vector<std::string> fields = testing::ValidFields();
    fields[5] = "40000";
    const std::string csv =
        folder.Write("bad.csv", testing::CsvWith({testing::CsvLine(testing::ValidFields()), testing::CsvLine(fields)}));

    ToolRun run = Tool({"build", csv, "-o", folder / "new.hy3"});
    EXPECT_EQ(run.Status, kToolFailed);
    EXPECT_EQ(run.Err, "hy3tool: " + csv + ": line 3, column 6 (c4): \"40000\" is outside -32768 to 32767\n");

    // Run again over an existing file: a failed build must leave its content alone.
    folder.Write("old.hy3", "old");
    run = Tool({"build", csv, "-o", folder / "old.hy3"});
    EXPECT_EQ(run.Status, kToolFailed);
    EXPECT_EQ(ReadAll(folder / "old.hy3"), "old");
    // The listing also shows that new.hy3 was not made and that no temporary file remains.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bad.csv", "old.hy3"}));
}

TEST(Hy3ToolBuild, WarnsOfWhatTheBoardCannotShowAndStillWrites) {
    ScratchFolder folder;
    // Starts from valid fields and replaces the name, the ticket and the given cells, which are
    // counted from 1 as in c1.
    auto fields = [](const char* name, const char* ticket, std::initializer_list<std::pair<int, const char*>> cells) {
        std::vector<std::string> f = testing::ValidFields();
        f[0] = name;
        f[1] = ticket;
        for (auto [column, value] : cells)
            f[static_cast<size_t>(1 + column)] = value;
        return testing::CsvLine(f);
    };
    // Record 1 must stay silent: -1 and 9999 are the limits of a fare cell, and c61 lies past the
    // checked cells. Record 2 breaks the ticket limit and both ends of the range, and record 3 has
    // ticket 2 after 61.
    const std::string csv = folder.Write(
        "w.csv", testing::CsvWith({fields("駅前", "1", {{1, "-1"}, {2, "9999"}, {61, "12345"}}),
                                   fields("本町", "61", {{1, "12345"}, {60, "-2"}}), fields("", "2", {})}));
    const ToolRun run = Tool({"build", csv, "-o", folder / "w.hy3"});
    EXPECT_EQ(run.Status, kToolOk);
    const std::string w = "hy3tool: warning: " + csv + ": record ";
    // The whole text is compared, so the order of the warnings counts too: by record, and within a
    // record from the ticket or name onwards.
    EXPECT_EQ(run.Err, w + "2: ticket 61 is over 60, the last numbered cell\n" + w +
                           "2: c1 is 12345; a fare cell shows four digits (-1 to 9999)\n" + w +
                           "2: c60 is -2; a fare cell shows four digits (-1 to 9999)\n" + w +
                           "3: the stop name is empty\n" + w + "3: ticket 2 falls below the 61 of the stop before\n");
    // The count takes 2 bytes; each record takes 2 for the name's length, 2 for the ticket and 300
    // for 150 columns. With two names of 4 bytes that makes 922.
    EXPECT_EQ(ReadAll(folder / "w.hy3").size(), 2u + 3 * (2u + 2u + 300u) + 4u + 4u);
}

TEST(Hy3ToolBuild, ReplacesTheOldFileAndReportsWriteFailures) {
    ScratchFolder folder;
    const std::string csv = folder.Write("good.csv", testing::CsvWith({testing::CsvLine(testing::ValidFields())}));
    folder.Write("out.hy3", "old");
    ToolRun run = Tool({"build", csv, "-o", folder / "out.hy3"});
    EXPECT_EQ(run.Status, kToolOk);
    // One record makes a valid file, but even section 1 needs two, hence the warning beside a
    // successful status.
    EXPECT_NE(run.Err.find("1 record; a reset at section N needs at least N + 1 records"), std::string::npos)
        << run.Err;
    // 312 bytes: the count, one record and a name of 6 bytes. Nothing of the old content is left.
    EXPECT_EQ(ReadAll(folder / "out.hy3").size(), 2u + 304u + 6u);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"good.csv", "out.hy3"}));

    // The missing folder must not be created; the build reports the failed write instead.
    run = Tool({"build", csv, "-o", folder / "no-such-folder/out.hy3"});
    EXPECT_EQ(run.Status, kToolFailed);
    EXPECT_NE(run.Err.find("hy3tool: cannot write " + folder / "no-such-folder/out.hy3" + ": "), std::string::npos)
        << run.Err;

    run = Tool({"build", folder / "missing.csv", "-o", folder / "m.hy3"});
    EXPECT_EQ(run.Status, kToolFailed);
    EXPECT_TRUE(run.Err.starts_with("hy3tool: cannot open " + folder / "missing.csv" + ": ")) << run.Err;
    // Neither failed build changed the folder, and m.hy3 was not started for a source that can't
    // be opened.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"good.csv", "out.hy3"}));
}

// A pipe or a device given as a file is refused at once, before it is opened, and nothing is
// written in its place; a file longer than its format can be is not read past the limit.
TEST(Hy3ToolFiles, OnlyOrdinaryFilesOfTheFormatsSizeAreRead) {
    ScratchFolder folder;
    // Opening a pipe for reading waits until something writes to it, so a tool that opened it
    // first would hang this test.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    const std::string csv = folder.Write("r.csv", "");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"show", folder / "pipe"},
             {"show", "/dev/zero"},
             {"export", "/dev/urandom"},
             {"build", "/dev/zero", "-o", folder / "out.hy3"},
             {"build", folder / "pipe", "-o", folder / "out.hy3"},
         }) {
        const ToolRun run = Tool(args);
        // In each of these command lines args[1] is the input, so it names both the failing case
        // and the path in the message.
        EXPECT_EQ(run.Status, kToolFailed) << args[1];
        EXPECT_EQ(run.Err, "hy3tool: cannot open " + args[1] + ": not an ordinary file\n");
    }
    const ToolRun into = Tool({"build", csv, "-o", folder / "pipe"});
    EXPECT_EQ(into.Status, kToolFailed);
    // Replacing the output by renaming a finished file over it would turn the pipe into an
    // ordinary file; it must still be a pipe.
    EXPECT_TRUE(::access((folder / "pipe").c_str(), F_OK) == 0 && std::filesystem::is_fifo(folder / "pipe"));

    // One byte over the limit, the smallest size that must be refused. The size error has to come
    // before any verdict on the zeros inside.
    const std::string large = folder.Write("large.hy3", std::string(kMaxRouteFileBytes + 1, '\0'));
    const ToolRun show = Tool({"show", large});
    EXPECT_EQ(show.Err, "hy3tool: cannot read " + large + ": File too large (more than " +
                            std::to_string(kMaxRouteFileBytes) + " bytes)\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"large.hy3", "pipe", "r.csv"}));
}

TEST(Hy3ToolUsage, WrongCommandLinesAreRefusedOnStderr) {
    // No a.hy3 or a.csv is created here, so kToolUsage shows that the command line is judged
    // before a file is opened. Section 301 is refused because 301 records reach only section 300,
    // and "1x" because of what follows the number.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frob"},
        {"check"},
        {"check", "a.hy3", "b.hy3"},
        {"check", "a.hy3", "--section", "0"},
        {"check", "a.hy3", "--section", "301"},
        {"check", "a.hy3", "--section", "1x"},
        {"check", "a.hy3", "--section"},
        {"show", "a.hy3", "--bogus", "1"},
        {"export"},
        {"build", "a.csv"},
        {"build", "a.csv", "-o"},
    };
    for (const auto& args : wrong) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.Status, kToolUsage) << ::testing::PrintToString(args);
        EXPECT_EQ(run.Out, "") << ::testing::PrintToString(args);
        EXPECT_FALSE(run.Err.empty()) << ::testing::PrintToString(args);
    }
    // Help that was asked for is a success and goes to standard output, unlike the messages for
    // wrong command lines.
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.Status, kToolOk);
    EXPECT_NE(help.Out.find("hy3tool build CSV -o FILE"), std::string::npos);
}

}  // namespace
}  // namespace tenlio
