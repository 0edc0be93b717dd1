// q58-render, run as a program: the pictures it writes show what the components draw.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include "../temp_folder.h"

namespace {

struct Rendered {
    int Status = -1;
    QImage Image;
};

Rendered Render(QStringList args) {
    static const tenlio::TempFolder folder;
    const QString file = QString::fromStdString(folder / "out.png");
    QFile::remove(file);
    QProcess process;
    args << "-o" << file;
    process.start(QStringLiteral(Q58_RENDER), args);
    process.waitForFinished(30000);
    Rendered r;
    r.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    if (r.Status == 0) r.Image = QImage(file);
    return r;
}

// Colours that tell background, unlit and lit apart: black, blue, red.
QStringList Degit(const QString& value, QStringList more = {}) {
    return QStringList{"degit", "--value", value, "--back", "0", "--base", "0x00FF0000", "--fore", "0xFF"} + more;
}

std::vector<bool> LitCells(const QImage& image, int cellWidth) {
    std::vector<bool> lit(size_t(image.width() / cellWidth), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 0) lit[size_t(x / cellWidth)] = true;
    return lit;
}

TEST(Q58RenderTest, DigitRowsShowTheFareCellCases) {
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
    EXPECT_EQ(LitCells(Render(Degit("t: ", {"--zero-mode", "3"})).Image, 13), std::vector<bool>(4, false));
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
    EXPECT_GT(LitOutside(bus.Image, {}, back), 100);
    EXPECT_EQ(LitOutside(Render({"chimei", "--text", "駅"}).Image, {188}, back), 0);
    const QImage prefixed = Render({"chimei", "--text", "駅", "--tsugiwa-mode", "1"}).Image;
    EXPECT_EQ(LitOutside(prefixed, {0, 54, 242}, back), 0);
    EXPECT_GT(LitOutside(prefixed, {0, 54}, back), 50);
    // A name that scrolls is shown before its first step: beyond the right edge.
    EXPECT_EQ(LitOutside(Render({"chimei", "--text", "一二三四五六七八九"}).Image, {}, back), 0);
}

TEST(Q58RenderTest, ColoursAreGivenAsBgr) {
    const Rendered r = Render({"chimei", "--text", "■", "--back", "0x0080C0FF", "--fore", "0"});
    ASSERT_EQ(r.Status, 0);
    EXPECT_EQ(r.Image.pixel(0, 0), qRgb(255, 192, 128));
}

TEST(Q58RenderTest, RefusesBadArguments) {
    EXPECT_EQ(Render({"degit"}).Status, 2);
    EXPECT_EQ(Render({"degit", "--value", "x"}).Status, 2);
    EXPECT_EQ(Render({"degit", "--value", "1", "--back", "red"}).Status, 2);
    EXPECT_EQ(Render({"degit", "--value", "1", "--colour", "1"}).Status, 2);
    EXPECT_EQ(Render({"chimei"}).Status, 2);
    EXPECT_EQ(Render({"lamp", "--text", "a"}).Status, 2);
}

}  // namespace
