// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58-render, run as a program: the pictures it writes show what the components draw.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include "../temp_folder.h"

namespace {

// Runs the q58-render program as a separate process and judges it by its exit code, its messages
// and the PNG it writes. Most tests go through Render, which returns the status and the loaded
// picture; two helpers then reduce a picture to which digit cells are lit, or to how many pixels
// lie outside given name cells. Many checks compare two renderings with each other, so they need
// no stored reference pictures. Refusals and help texts are read from the process's output
// directly, since Render keeps only status and picture.
struct Rendered {
    int Status = -1;
    QImage Image;
};

Rendered Render(QStringList args) {
    // One folder serves all calls, and each call writes the same out.png, so calls must not
    // overlap.
    static const tenlio::TempFolder folder;
    const QString file = QString::fromStdString(folder / "out.png");
    // Without this, a run that wrote nothing could be judged by the picture of the run before it.
    QFile::remove(file);
    QProcess process;
    args << "-o" << file;
    process.start(QStringLiteral(Q58_RENDER), args);
    process.waitForFinished(30000);
    Rendered r;
    // After a crash the exit code has no meaning, so it is replaced by -1, which matches neither
    // the success nor the refusal the tests expect.
    r.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (r.Status == 0) r.Image = QImage(file);
    return r;
}

// Colours that tell background, unlit and lit apart: black, blue, red.
QStringList Degit(const QString& value, QStringList more = {}) {
    return QStringList{"degit", "--value", value, "--back", "0", "--base", "0x00FF0000", "--fore", "0xFF"} + more;
}

std::vector<bool> LitCells(const QImage& image, int cellWidth) {
    // The image width must be a multiple of cellWidth; a partial cell at the right would give an
    // index past the end.
    std::vector<bool> lit(size_t(image.width() / cellWidth), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 0) lit[size_t(x / cellWidth)] = true;
    return lit;
}

TEST(Q58RenderTest, DigitRowsShowTheFareCellCases) {
    // Four cells of 13 pixels make the width of 52; the leading 1 does not fit, so the picture
    // equals that of 2345.
    const Rendered cut = Render(Degit("12345"));
    ASSERT_EQ(cut.Status, 0);
    EXPECT_EQ(cut.Image.size(), QSize(52, 20));
    EXPECT_EQ(cut.Image, Render(Degit("2345")).Image);
    for (const char* mode : {"0", "1"}) {
        EXPECT_EQ(LitCells(Render(Degit("-1", {"--zero-mode", mode})).Image, 13),
                  (std::vector<bool>{false, false, true, true}));
    }
    for (const char* mode : {"2", "3"}) {
        const QImage zero = Render(Degit("-1", {"--zero-mode", mode})).Image;
        EXPECT_EQ(zero, Render(Degit("0", {"--zero-mode", "1"})).Image);
    }
    // A space is no number, so even ZeroMode 3, which shows 0 for a zero, leaves all four cells
    // dark.
    EXPECT_EQ(LitCells(Render(Degit("t: ", {"--zero-mode", "3"})).Image, 13), std::vector<bool>(4, false));
    // All four cells light up although the value has one digit and a shift of 2 is set.
    EXPECT_EQ(LitCells(Render(Degit("7", {"--reset-all", "--shift", "2"})).Image, 13), std::vector<bool>(4, true));
    EXPECT_EQ(LitCells(Render(Degit("230", {"--shift", "1"})).Image, 13), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Render(Degit("5", {"--keta", "2", "--size", "2", "--style", "2"})).Image.size(), QSize(38, 29));
}

// Lit pixels of the frame (the surface stands one pixel up) outside the given unit cells.
int LitOutside(const QImage& frame, std::vector<int> cells, QRgb background) {
    int outside = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (frame.pixel(x, y) == background) continue;
            // With an empty list of cells no pixel is inside, so the function counts every pixel
            // that differs from the background.
            bool inside = false;
            for (int left : cells)
                inside |= x >= left && x < left + 54;
            outside += !inside;
        }
    }
    return outside;
}

TEST(Q58RenderTest, StopNamesStandInTheirCells) {
    const QRgb back = qRgb(64, 64, 64);
    const Rendered bus = Render({"chimei", "--text", "バス"});
    ASSERT_EQ(bus.Status, 0);
    EXPECT_EQ(bus.Image.size(), QSize(432, 58));
    EXPECT_EQ(LitOutside(bus.Image, {135, 243}, back), 0);
    // An empty picture would also have nothing outside its cells, so this makes sure that
    // something was drawn.
    EXPECT_GT(LitOutside(bus.Image, {}, back), 100);
    EXPECT_EQ(LitOutside(Render({"chimei", "--text", "駅"}).Image, {188}, back), 0);
    const QImage prefixed = Render({"chimei", "--text", "駅", "--tsugiwa-mode", "1"}).Image;
    EXPECT_EQ(LitOutside(prefixed, {0, 54, 242}, back), 0);
    // The name's own cell at 242 is left out of the list on purpose: the pixels counted are those
    // of the name after the prefix.
    EXPECT_GT(LitOutside(prefixed, {0, 54}, back), 50);
}

TEST(Q58RenderTest, AScrollingNameIsDrawnWhereTheScrollHasTakenIt) {
    const QRgb back = qRgb(64, 64, 64);
    const QStringList nine = {"chimei", "--text", "一二三四五六七八九"};
    // By default its start stands at the left edge, as the first eight units alone do.
    const Rendered start = Render(nine);
    ASSERT_EQ(start.Status, 0);
    EXPECT_EQ(start.Image, Render({"chimei", "--text", "一二三四五六七八"}).Image);
    // Before its first step it lies beyond the right edge; a second later at speed 40 (0.2 px a
    // step, one step a millisecond) it has come 200 px in.
    EXPECT_EQ(LitOutside(Render(nine + QStringList{"--at", "0"}).Image, {}, back), 0);
    const QImage second = Render(nine + QStringList{"--at", "1", "--speed", "40"}).Image;
    // The frame is 432 wide, so after 200 px the name starts at 232 and its next units follow
    // every 54 px; the one at 394 is cut by the right edge.
    EXPECT_EQ(LitOutside(second, {232, 286, 340, 394}, back), 0);
    // Leaving out the cell at 232 shows that the first unit has really arrived there.
    EXPECT_GT(LitOutside(second, {286, 340, 394}, back), 50);
    // The pause between passes: at speed 2000 a pass takes under 70 ms; in the pause the line is blank.
    EXPECT_EQ(
        LitOutside(Render(nine + QStringList{"--at", "0.5", "--speed", "2000", "--wait", "3000"}).Image, {}, back), 0);
}

TEST(Q58RenderTest, ColoursAreGivenAsBgr) {
    const Rendered r = Render({"chimei", "--text", "■", "--back", "0x0080C0FF", "--fore", "0"});
    ASSERT_EQ(r.Status, 0);
    // The lowest byte is red: 0x0080C0FF gives red 0xFF, green 0xC0 and blue 0x80.
    EXPECT_EQ(r.Image.pixel(0, 0), qRgb(255, 192, 128));
}

TEST(Q58RenderTest, RefusesBadArguments) {
    // In turn: a missing value, a value that is no number, a colour given by name, an unknown
    // option, a missing text and an unknown component.
    EXPECT_EQ(Render({"degit"}).Status, 2);
    EXPECT_EQ(Render({"degit", "--value", "x"}).Status, 2);
    EXPECT_EQ(Render({"degit", "--value", "1", "--back", "red"}).Status, 2);
    EXPECT_EQ(Render({"degit", "--value", "1", "--colour", "1"}).Status, 2);
    EXPECT_EQ(Render({"chimei"}).Status, 2);
    EXPECT_EQ(Render({"lamp", "--text", "a"}).Status, 2);
    // Values outside a component's range are named with the valid ones.
    const struct {
        QStringList Args;
        const char* Says;
    } ranges[] = {
        {{"chimei", "--text", "a", "--font-mode", "9"}, "--font-mode takes 0 to 4, not 9"},
        {{"chimei", "--text", "a", "--tsugiwa-mode", "-1"}, "--tsugiwa-mode takes 0 to 2, not -1"},
        {{"chimei", "--text", "a", "--tsugiwa-font-mode", "4"}, "--tsugiwa-font-mode takes 0 to 3, not 4"},
        {{"chimei", "--text", "a", "--speed", "0"}, "--speed takes 1 to 2000, not 0"},
        {{"chimei", "--text", "a", "--at", "-1"}, "--at takes the seconds"},
        {{"degit", "--value", "1", "--style", "3"}, "--style takes 0 to 2, not 3"},
    };
    for (const auto& r : ranges) {
        QProcess process;
        // The process is started here and not through Render because the message on standard error
        // is checked as well as the status.
        process.start(QStringLiteral(Q58_RENDER), r.Args + QStringList{"-o", "/dev/null"});
        process.waitForFinished(30000);
        EXPECT_EQ(process.exitCode(), 2) << r.Says;
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(r.Says)) << r.Says;
    }
    for (const char* help : {"--help", "-h"}) {
        QProcess process;
        process.start(QStringLiteral(Q58_RENDER), {help});
        process.waitForFinished(30000);
        EXPECT_EQ(process.exitCode(), 0) << help;
        EXPECT_TRUE(process.readAllStandardOutput().startsWith("usage: q58-render")) << help;
    }
}

}  // namespace
