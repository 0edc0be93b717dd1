// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ticket/ticket_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTextEdit>

#include "../temp_folder.h"
#include "ticket/plugin_calls.h"
#include "ticket/plugin_file.h"

namespace tenlio {
namespace {
using ::testing::ElementsAre;

// Tests append "/name.4SP" to this folder, which the build passes in as a macro. Expected sizes,
// company names and barcode data below come from the sample plug-ins in it, so changing a sample
// can break them.
const std::string kSamples = TENLIO_SAMPLE_PLUGINS;

std::string Plugin(const std::string& body) { return "tenlio-ticket 1\n" + body + "end\n"; }

QImage White(int w, int h) {
    // A QImage made from a size has uninitialised pixels; without the fill, dark-pixel counts and
    // picture comparisons would depend on leftover memory.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Takes the ticket before the route, while the drawing call takes the route first; the swap
// happens here. Draw(p, image, 23, 105) is thus ticket 23 on route 105. Stop, date, time and row
// are fixed.
void Draw(const std::string& plugin, QImage& picture, int16_t ticket = 7, int32_t route = 12, int32_t company = -1) {
    Kest4_DrawSeiriken(plugin, picture, "市役所前", "12-20-2026", "09:05:07", route, ticket, 3, company);
}

// Qt::gray has a gray value of 160, so an untouched gray background does not count as dark, while
// black ink does.
bool Dark(QRgb p) { return qGray(p) < 128; }

// Dark pixels of the picture inside and outside a rectangle.
std::pair<int, int> DarkInsideOutside(const QImage& image, const QRect& r) {
    // The conditional yields one of the two counters itself, which is then incremented. QRect(20,
    // 5, 100, 30) contains x 20 to 119 and y 5 to 34.
    int in = 0, out = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image.pixel(x, y))) ++(r.contains(x, y) ? in : out);
    return {in, out};
}

// What zbarimg reads from the picture, one symbol a line.
std::string ReadBack(const QImage& image, const TempFolder& folder) {
    const std::string file = folder / "ticket.png";
    image.save(QString::fromStdString(file));
    QProcess zbar;
    // --raw leaves out the symbology prefix and -q the summary, so only the data remains.
    // Arguments go as a list without a shell, so paths need no quoting.
    zbar.start(ZBARIMG, {"--raw", "-q", QString::fromStdString(file)});
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(zbar.waitForFinished(60000));
    return zbar.readAllStandardOutput().trimmed().toStdString();
}

TEST(TicketDrawing, BarcodesReadBackAsTheirData) {
    ASSERT_STRNE(ZBARIMG, "") << "zbarimg (zbar-tools) is needed";
    TempFolder folder;
    struct Case {
        const char* Statement;
        const char* Data;
    };
    // Draw's defaults are route 12 and ticket 7: {route:3} gives 012 and {ticket:3} gives 007,
    // while a plain {ticket} gives 7. ITF encodes digits in pairs, and 4 + 4 digits keep the count
    // even.
    const Case cases[] = {
        {"barcode nw-7 0 0 300 80 \"A{route:3}{ticket:3}B\"", "A012007B"},
        {"barcode code128 0 0 300 80 \"T{ticket:2}-{date}\"", "T07-12-20-2026"},
        {"barcode itf 0 0 300 80 \"{route:4}{ticket:4}\"", "00120007"},
        {"barcode qr 0 0 300 80 \"{stop} {ticket}\"", "市役所前 7"},
    };
    for (const Case& c : cases) {
        const std::string plugin = folder.Write(
            "code.4SP", Plugin("size 300 80\nprints date route stop\nbarcode-scheme serial\nhighest-route 999\n"
                               "stops 1 99\n" +
                               std::string(c.Statement) + "\n"));
        // Loading the plug-in first reports a mistake in the test's own text with its description,
        // instead of as a barcode that can't be read.
        ASSERT_TRUE(LoadTicketPlugin(plugin).Plugin) << LoadTicketPlugin(plugin).Error.Describe();
        QImage picture = White(300, 80);
        Draw(plugin, picture);
        EXPECT_EQ(ReadBack(picture, folder), c.Data) << c.Statement;
        std::filesystem::remove(plugin);  // the next plug-in is another file, with its own time
    }
    // The sample ticket's barcode at its own size.
    QImage sample = White(220, 118);
    // Route 105 and ticket 23 both differ from the defaults, so swapped arguments would show in
    // the result.
    Draw(kSamples + "/barcode.4SP", sample, 23, 105);
    EXPECT_EQ(ReadBack(sample, folder), "A105023B");
}

TEST(TicketDrawing, GetPlgInfoFillsOnlyForAPlugin) {
    PluginInfo info;
    EXPECT_NE(Kest4_GetPlgInfo(kSamples + "/dated.4SP", info), 0);
    EXPECT_EQ(info.Width, 220);
    EXPECT_EQ(info.PrintsTime, 1);
    TempFolder folder;
    PluginInfo untouched;
    // The text has a valid size but no "end" line. A Width of 100 afterwards would mean that a
    // refused file had still filled the structure.
    EXPECT_EQ(Kest4_GetPlgInfo(folder.Write("cut.4SP", "tenlio-ticket 1\nsize 100 60\n"), untouched), 0);
    EXPECT_EQ(untouched.Width, 0);
    EXPECT_EQ(Kest4_GetPlgInfo("", untouched), 0);
}

TEST(TicketDrawing, RemarksAndCompaniesGoToTheirControls) {
    QPlainTextEdit plain;
    QTextEdit rich;
    Kest4_SetPlgComment(kSamples + "/barcode.4SP", &plain);
    Kest4_SetPlgComment(kSamples + "/barcode.4SP", &rich);
    EXPECT_TRUE(plain.toPlainText().startsWith("運賃箱が読み取る NW-7"));
    // Two newlines mean three lines of remarks with no newline after the last.
    EXPECT_EQ(plain.toPlainText().count('\n'), 2);
    EXPECT_EQ(rich.toPlainText(), plain.toPlainText());

    QComboBox companies;
    Kest4_SetCorpAddList(kSamples + "/barcode.4SP", &companies);
    ASSERT_EQ(companies.count(), 2);
    EXPECT_EQ(companies.itemText(1).toStdString(), "みなと観光バス");
    EXPECT_EQ(companies.currentIndex(), 0);
    // Choosing the second company first makes the next call show that a plug-in without companies
    // keeps both the entries and the choice.
    companies.setCurrentIndex(1);
    Kest4_SetCorpAddList(kSamples + "/plain.4SP", &companies);  // no companies: nothing added
    EXPECT_EQ(companies.count(), 2);
    EXPECT_EQ(companies.currentIndex(), 1);
}

TEST(TicketDrawing, DrawsAtThePluginsSizeAndNothingWithoutAPlugin) {
    QImage picture = White(300, 150);
    // Gray differs from the white paper and the black band, so the checks below can tell drawn
    // pixels from untouched ones.
    picture.fill(Qt::gray);
    Draw("", picture);
    Draw("/no/such.4SP", picture);
    EXPECT_EQ(DarkInsideOutside(picture, picture.rect()).first, 0);

    Draw(kSamples + "/plain.4SP", picture);
    // The paper covers 220 x 93 from the corner, the heading's band is black, the rest stays.
    EXPECT_EQ(picture.pixel(3, 3), qRgb(0, 0, 0));
    // Column 219 is the last of the 220 wide paper and 220 the first beyond it; likewise row 93 is
    // the first below the paper.
    EXPECT_EQ(picture.pixel(219, 30), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(220, 30), QColor(Qt::gray).rgb());
    EXPECT_EQ(picture.pixel(10, 93), QColor(Qt::gray).rgb());
}

TEST(TicketDrawing, TheChosenCompanyAndTheTicketNumberShow) {
    QImage first = White(220, 118), second = White(220, 118), other = White(220, 118);
    // first and second differ only in the company, second and other only in the ticket, so each
    // comparison below isolates one input.
    Draw(kSamples + "/barcode.4SP", first, 7, 12, 0);
    Draw(kSamples + "/barcode.4SP", second, 7, 12, 1);
    Draw(kSamples + "/barcode.4SP", other, 8, 12, 1);
    const QRect companyLine(0, 0, 220, 15);
    EXPECT_NE(first.copy(companyLine), second.copy(companyLine));
    EXPECT_NE(second.copy(30, 16, 160, 58), other.copy(30, 16, 160, 58));
    EXPECT_EQ(second.copy(companyLine), other.copy(companyLine));
}

TEST(TicketDrawing, ALongTextIsNarrowedIntoItsBox) {
    TempFolder folder;
    const std::string plugin = folder.Write(
        "long.4SP", Plugin("size 200 40\nprints stop\ntext 20 5 100 30 \"{stop}{stop}{stop}\" size=24 align=center\n"));
    QImage picture = White(200, 40);
    Draw(plugin, picture);
    const auto [in, out] = DarkInsideOutside(picture, QRect(20, 5, 100, 30));
    // Without a minimum of ink inside, a text that was not drawn at all would also pass the check
    // that nothing lies outside.
    EXPECT_GT(in, 100);
    EXPECT_EQ(out, 0);
    // Text fills the box from end to end.
    EXPECT_LT(DarkInsideOutside(picture, QRect(20, 5, 10, 30)).first, in);
    // Columns 20 to 29 and 110 to 119 must both hold ink; a centred text narrowed too far would
    // leave them empty.
    EXPECT_GT(DarkInsideOutside(picture, QRect(20, 5, 10, 30)).first, 0);
    EXPECT_GT(DarkInsideOutside(picture, QRect(110, 5, 10, 30)).first, 0);
}

TEST(TicketDrawing, APictureOfTheFolderIsScaledIntoItsBoxKeepingItsShape) {
    TempFolder folder;
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The plug-in names the picture without a folder, so it has to lie beside the plug-in before
    // drawing.
    ASSERT_TRUE(logo.save(QString::fromStdString(folder / "logo.png")));
    const std::string plugin = folder.Write("logo.4SP", Plugin("size 100 60\npicture 10 10 40 40 \"logo.png\"\n"));
    QImage picture = White(100, 60);
    Draw(plugin, picture);
    // 40 x 20, centred in the 40 x 40 box: rows 20 to 39.
    EXPECT_EQ(picture.pixel(30, 30), qRgb(255, 0, 0));
    // Near the top left corner of the scaled logo. The next two points are inside the box, in the
    // 10 free rows above and below it.
    EXPECT_EQ(picture.pixel(11, 21), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(30, 15), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(30, 45), qRgb(255, 255, 255));
}

TEST(TicketDrawing, AChangedFileIsReadAgain) {
    TempFolder folder;
    const std::string plugin = folder.Write("paper.4SP", Plugin("size 50 20\npaper color=#FF0000\n"));
    QImage picture = White(50, 20);
    Draw(plugin, picture);
    EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 0, 0));
    // The same path gets a text one line longer, so the file's size changes even if both writes
    // fall on the same modification time.
    folder.Write("paper.4SP", Plugin("size 50 20\npaper color=#0000FF\n# longer\n"));
    Draw(plugin, picture);
    EXPECT_EQ(picture.pixel(1, 1), qRgb(0, 0, 255));
}

struct ToolRun {
    int Status;
    std::string Out, Err;
};
ToolRun Render(const QStringList& arguments) {
    QProcess tool;
    tool.start(Q58_RENDER, arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

TEST(TicketTool, ChecksAndDrawsAsThePreviewDoes) {
    const QString sample = QString::fromStdString(kSamples + "/barcode.4SP");
    const ToolRun check = Render({"ticket", sample, "--check"});
    EXPECT_EQ(check.Status, 0);
    EXPECT_EQ(check.Out.substr(0, 6), "valid\n");
    // The "valid" line and ten more; a new line in the report needs a new count here.
    EXPECT_EQ(std::count(check.Out.begin(), check.Out.end(), '\n'), 11);

    TempFolder folder;
    const std::string broken =
        folder.Write("broken.4SP", "tenlio-ticket 1\nsize 100 60\nbarcode ean13 0 0 9 9 \"1\"\nend\n");
    const ToolRun refused = Render({"ticket", QString::fromStdString(broken), "--check"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_THAT(refused.Err, ::testing::HasSubstr(broken + ": line 3: unknown symbology \"ean13\""));

    const std::string png = folder / "ticket.png";
    // These options repeat the values fixed in Draw, plus company 1; they must change together for
    // the pictures to match.
    const ToolRun drawn =
        Render({"ticket", sample, "--stop", "市役所前", "--date", "12-20-2026", "--time", "09:05:07", "--route", "12",
                "--ticket", "7", "--row", "3", "--company", "1", "-o", QString::fromStdString(png)});
    EXPECT_EQ(drawn.Status, 0) << drawn.Err;
    QImage preview = White(220, 118);
    Draw(kSamples + "/barcode.4SP", preview, 7, 12, 1);
    // QImage's == also compares formats, and a loaded PNG may have another one than RGB32, hence
    // the conversion.
    EXPECT_EQ(QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32), preview);
    // A call without a plug-in gives 2, distinct from the 1 of a refused plug-in.
    EXPECT_EQ(Render({"ticket", "--check"}).Status, 2);
}

}  // namespace
}  // namespace tenlio
