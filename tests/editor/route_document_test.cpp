// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/route_document.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "../temp_folder.h"
#include "drafts.h"
#include "support/cp932.h"
#include "support/file_io.h"

namespace tenlio {
namespace {

using testing::Draft;

// Loads and saves routes in scratch folders and checks which files a save touches, what bytes it
// writes and how a fault is reported. A RouteFiles object stands for one route number in a folder,
// and Load and a successful Save set the state that Differs compares a document with. A test
// therefore keeps one object through its edits and makes a new one to read back from disk. Save
// returns a fault or nothing, which is why EXPECT_FALSE marks success.
std::string Sample(const std::string& name) {
    return *ReadWholeFile(std::string(TENLIO_SAMPLE_BUILT) + "/" + name, SIZE_MAX);
}

// Identifies the file behind a path. The tests rely on a save putting a new file in place of the
// old one: a changed number means that the file was rewritten, an equal one that it was left
// alone. 0 means that there is no such file.
ino_t Inode(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// On a fault the description is recorded first, since std::get then throws and ends the test.
RouteDocument Loaded(RouteFiles& files) {
    auto loaded = files.Load();
    if (auto* fault = std::get_if<FileFault>(&loaded)) ADD_FAILURE() << Describe(*fault);
    return std::get<RouteDocument>(std::move(loaded));
}

// The sample route 0 with its broadcast data and reading dictionary in a scratch folder.
struct SampleFolder {
    TempFolder folder;
    SampleFolder() {
        for (const char* name : {"0.hy3", "0tp.csv", "yomi.csv"})
            folder.Write(name, Sample(name));
    }
};

TEST(RouteFiles, AnUnchangedRouteIsNotRewrittenAndAChangeWritesOnlyItsFile) {
    SampleFolder sample;
    RouteFiles files({sample.folder.Path(), ""}, 0);
    RouteDocument document = Loaded(files);
    EXPECT_EQ(document.Route.Count(), 24);
    EXPECT_FALSE(document.Tape.empty());
    EXPECT_FALSE(files.Differs(document));
    const auto route = Inode(sample.folder / "0.hy3"), tape = Inode(sample.folder / "0tp.csv"),
               readings = Inode(sample.folder / "yomi.csv");
    EXPECT_FALSE(files.Save(document));
    EXPECT_EQ(Inode(sample.folder / "0.hy3"), route);

    const int16_t fare = document.Route.Stop(3).Column(2);
    document.Route.SetColumn(3, 2, 999);
    EXPECT_TRUE(files.Differs(document));
    EXPECT_FALSE(files.Save(document));
    EXPECT_NE(Inode(sample.folder / "0.hy3"), route);
    EXPECT_EQ(Inode(sample.folder / "0tp.csv"), tape);
    EXPECT_EQ(Inode(sample.folder / "yomi.csv"), readings);
    EXPECT_FALSE(files.Differs(document));

    // Back as it was: the same bytes as the sample.
    document.Route.SetColumn(3, 2, fare);
    EXPECT_FALSE(files.Save(document));
    EXPECT_EQ(*ReadWholeFile(sample.folder / "0.hy3", SIZE_MAX), Sample("0.hy3"));
    // The listing also shows that saving leaves no temporary file behind.
    EXPECT_EQ(sample.folder.Names(), (std::vector<std::string>{"0.hy3", "0tp.csv", "yomi.csv"}));
}

TEST(RouteFiles, TheSampleWrittenAnewIsByteIdentical) {
    SampleFolder sample;
    RouteFiles files({sample.folder.Path(), ""}, 0);
    const RouteDocument document = Loaded(files);
    // Saved as route 5, every file of the route is written by the editor's writers.
    RouteFiles as5 = files.As(5);
    EXPECT_FALSE(as5.Save(document));
    EXPECT_EQ(*ReadWholeFile(sample.folder / "5.hy3", SIZE_MAX), Sample("0.hy3"));
    EXPECT_EQ(*ReadWholeFile(sample.folder / "5tp.csv", SIZE_MAX), Sample("0tp.csv"));
    RouteFiles again({sample.folder.Path(), ""}, 5);
    EXPECT_EQ(Loaded(again), document);
}

TEST(RouteFiles, TheRuleFileHoldsTheRuleAndThePositions) {
    TempFolder folder;
    RouteDraft draft = Draft({"駅前", "本町", "終点"});
    // The one reading given, and so the one line of yomi.csv below.
    draft.Stops[1].Reading = "ホンマチ";
    for (size_t k = 0; k < 3; ++k)
        draft.Stops[k].Position = std::vector<double>{0, 1, 2.5}[k];
    RouteDocument document = DocumentFromDraft(draft);
    document.Rule = FareRule{};
    document.Rule->BaseFare = 200;
    RouteFiles files({folder.Path(), ""}, 7);
    EXPECT_FALSE(files.Save(document));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"7.hy3", "7fare.txt", "yomi.csv"}));
    // A dictionary made anew is CP932 with CRLF line ends.
    EXPECT_EQ(*ReadWholeFile(folder / "yomi.csv", SIZE_MAX), *EncodeCp932("本町,ホンマチ\r\n"));

    // A position alone changes the rule file, not the route file.
    const auto route = Inode(folder / "7.hy3");
    document.Route.SetPosition(2, 3.0);
    EXPECT_TRUE(files.Differs(document));
    EXPECT_FALSE(files.Save(document));
    EXPECT_EQ(Inode(folder / "7.hy3"), route);
    RouteFiles again({folder.Path(), ""}, 7);
    const RouteDocument read = Loaded(again);
    EXPECT_EQ(read.Route.Stop(2).Position, 3.0);
    EXPECT_EQ(read.Rule, document.Rule);
    EXPECT_EQ(read.Route.Stop(1).TicketNo, 2);
}

TEST(RouteFiles, AFailedSaveSaysWhyAndStaysUnsaved) {
    TempFolder folder;
    // The folder "gone" does not exist, so the first file written, 3.hy3, already fails.
    RouteFiles files({folder / "gone", ""}, 3);
    RouteDocument document = DocumentFromDraft(Draft({"駅前", "本町"}));
    const auto fault = files.Save(document);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Path, folder / "gone/3.hy3");
    EXPECT_EQ(fault->Message, "cannot be saved: No such file or directory");
    EXPECT_TRUE(files.Differs(document));

    // An announcement the file cannot hold refuses the save of the broadcast data only.
    RouteFiles here({folder.Path(), ""}, 3);
    document.Tape = {{"次は,\"本町\"です", 1, 1}};
    const auto tape = here.Save(document);
    ASSERT_TRUE(tape);
    EXPECT_EQ(tape->Path, folder / "3tp.csv");
    EXPECT_TRUE(tape->Message.starts_with("announcement 1: a text with a comma")) << tape->Message;
    // The route file was written before the broadcast data was refused. The document still counts
    // as changed, because its announcements are not on disk, and no partial 3tp.csv is left.
    EXPECT_TRUE(here.Differs(document));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"3.hy3"}));
}

TEST(RouteFiles, AFileThatCannotBeReadSaysWhere) {
    const std::string route = Sample("0.hy3");
    const struct {
        const char* Name;
        // Binary data: a std::string keeps the zero bytes that would end a C string.
        std::string Bytes;
        const char* Message;
    } cases[] = {
        {"4.hy3", route.substr(0, 1000), "ファイルが途中で切れています（4 件目のレコード）。"},
        {"4.hy3", std::string("\xFF\xFF", 2), "the record count is negative (-1)"},
        {"4tp.csv", *EncodeCp932("\"次は、本町\",1,1\r\n次は、駅前,1\r\n"),
         "line 2: 2 fields; an entry has three fields: text, step flag, sound flag"},
        {"4tp.csv", "", "the file is empty"},
        {"4fare.txt", "basis = zones\nfare = lots\n", "line 2: fare takes a fare from 0 to 32767, not \"lots\""},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        // A readable route comes first, so that Load gets as far as the file under test. In the
        // rows for 4.hy3 the next write replaces it.
        folder.Write("4.hy3", route);
        folder.Write(c.Name, c.Bytes);
        RouteFiles files({folder.Path(), ""}, 4);
        const auto loaded = files.Load();
        ASSERT_TRUE(std::holds_alternative<FileFault>(loaded)) << c.Name;
        EXPECT_EQ(std::get<FileFault>(loaded).Path, folder / c.Name);
        EXPECT_EQ(std::get<FileFault>(loaded).Message, c.Message);
    }
}

TEST(ReadingFile, AnEditKeepsTheCommentsAndTheLinesTheVoiceSkips) {
    const std::string bytes = *EncodeCp932("# 読み\r\n杁中,イリナカ\r\nこわれた行\r\n放出,はなてん\r\n");
    ReadingFile file = ReadingFile::Parse(bytes);
    // Parsing and writing without an edit gives the same bytes, the broken line included.
    EXPECT_EQ(file.Bytes(), bytes);
    EXPECT_EQ(file.Lines()[2].Problem, "expected the written form, a comma and the reading");
    // Set returns the problem, or nothing when the change was taken.
    EXPECT_FALSE(file.Set("杁中", "イリナカチョウ"));
    // A new entry goes to the end, and its name is quoted for the comma inside it.
    EXPECT_FALSE(file.Set("市役所,東口", "シヤクショヒガシグチ"));
    // An empty reading removes the entry's line.
    EXPECT_FALSE(file.Set("放出", ""));
    // Refused, and the bytes compared next show no trace of it.
    EXPECT_EQ(file.Set("駅前", "eki"), "the reading is not kana");
    EXPECT_EQ(file.Bytes(),
              *EncodeCp932("# 読み\r\n杁中,イリナカチョウ\r\nこわれた行\r\n\"市役所,東口\",シヤクショヒガシグチ\r\n"));
    const std::vector<ReadingEntry> entries = {{"杁中", "イリナカチョウ"}, {"市役所,東口", "シヤクショヒガシグチ"}};
    // The dictionary parser skips the comment and the broken line that the edited file still
    // holds.
    EXPECT_EQ(ParseReadingDictionary(file.Bytes()).Entries, entries);
}

TEST(RouteFolder, ListsItsRoutes) {
    SampleFolder sample;
    // The extension is recognised in capitals too.
    sample.folder.Write("12.HY3", Sample("12.hy3"));
    // Not a readable route, but the name has a route number, so it is listed with its problem;
    // notes.hy3 has no number and is left out.
    sample.folder.Write("9.hy3", "x");
    sample.folder.Write("notes.hy3", "x");
    const auto routes = ListRoutes(sample.folder.Path());
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].Route, 0);
    EXPECT_EQ(routes[0].Stops, 24);
    EXPECT_EQ(routes[0].First, "JR若葉台駅");
    // Sorted by number: as text, 12 would come before 9.
    EXPECT_EQ(routes[1].Route, 9);
    EXPECT_FALSE(routes[1].Problem.empty());
    EXPECT_EQ(routes[2].Route, 12);
    EXPECT_EQ(routes[2].Stops, 9);
}

TEST(RouteCsv, ImportAndExportGiveTheSameRoute) {
    SampleFolder sample;
    RouteFiles files({sample.folder.Path(), ""}, 0);
    const RouteDocument document = Loaded(files);
    std::string problem;
    // The second argument receives the reason when there is no export, and the failure message
    // below prints it.
    const auto csv = ExportRouteCsv(document.Route, &problem);
    ASSERT_TRUE(csv) << problem;
    const auto imported = ImportRouteCsv(*csv);
    ASSERT_TRUE(std::holds_alternative<RouteModel>(imported));
    EXPECT_EQ(std::get<RouteModel>(imported).Records(), document.Route.Records());
    const auto bad = ImportRouteCsv("name,ticket\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(bad));
    EXPECT_TRUE(std::get<std::string>(bad).starts_with("line 1")) << std::get<std::string>(bad);
}

}  // namespace
}  // namespace tenlio
