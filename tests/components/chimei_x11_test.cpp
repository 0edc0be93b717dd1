// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stop-name line on a real X server: what the server shows in the line's window is, pixel for
// pixel, the frame the line computes, while it scrolls, when its name and colours change, and
// with the dot surface sent to the server only when it changed. Run in Xvfb with the xcb platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

#include "components/chimei_ctl.h"
#include "components/x11_frame.h"

namespace tenlio {
namespace {

bool WaitFor(const std::function<bool()>& condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 20000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool TrueColourDisplay() { return QGuiApplication::primaryScreen()->depth() == 24; }

// The line's window as the X server has it, beside the frame the line computes (the widget shows
// the frame's top 56 rows) in the display's colours.
void ExpectServerShowsTheFrame(const ChimeiLine& line) {
    const QImage shown = line.screen()->grabWindow(line.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage frame = line.FrameImage().copy(line.rect());
    if (!TrueColourDisplay()) frame = frame.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), frame.size());
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            differing += shown.pixel(x, y) != frame.pixel(x, y);
    EXPECT_EQ(differing, 0) << "of " << frame.width() * frame.height() << " pixels, at left " << line.SurfaceLeft();
}

class ChimeiX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run with QT_QPA_PLATFORM=xcb on an X server";
        window.resize(600, 120);
        line = new ChimeiCtl_DX(&window);
        line->move(20, 20);
        line->SetClock([this] { return now; });
        line->SetBackColor(0x404040);
        line->SetForeColor(0x80C0FF);
        window.show();
        ASSERT_TRUE(WaitFor([this] { return line->Repaints() > 0; })) << "the line's window was never exposed";
    }

    QWidget window;
    ChimeiCtl_DX* line = nullptr;
    int64_t now = 0;
};

TEST_F(ChimeiX11Test, TheServerShowsEachFrameOfTheScroll) {
    if (!TrueColourDisplay()) GTEST_SKIP() << "a 24-bit display draws through the server";
    ASSERT_TRUE(line->DrawnByServer());
    line->SetSpeed(200);
    line->SetChimei(QString::fromUtf8("県立総合運動公園北口停留所前"));
    ASSERT_TRUE(line->Scrolling());
    const int64_t uploads = line->SurfaceUploads();
    const int64_t repaints = line->Repaints();
    // From the right edge across the frame and out at the left, 17 ms a frame.
    for (now = 0; now < 1400; now += 17 * 7) {
        line->ScrollTick();
        SCOPED_TRACE(now);
        ExpectServerShowsTheFrame(*line);
    }
    EXPECT_GT(line->Repaints(), repaints) << "each moved frame is drawn at once, without a paint event";
    EXPECT_LE(line->SurfaceUploads(), uploads + 1) << "the surface went once; frames only move it";
}

TEST_F(ChimeiX11Test, ANewNameOrColourGoesToTheServerOnce) {
    if (!TrueColourDisplay()) GTEST_SKIP() << "a 24-bit display draws through the server";
    const int64_t blank = line->SurfaceUploads();
    line->SetChimei(QString::fromUtf8("市役所前"));
    ASSERT_TRUE(WaitFor([&] { return line->SurfaceUploads() > blank; }));
    ExpectServerShowsTheFrame(*line);

    const int64_t before = line->SurfaceUploads();
    line->SetChimei(QString::fromUtf8("中央駅"));
    ASSERT_TRUE(WaitFor([&] { return line->SurfaceUploads() > before; }));
    ExpectServerShowsTheFrame(*line);

    const int64_t named = line->SurfaceUploads();
    line->SetBackColor(0x000080);
    line->SetChimei(QString::fromUtf8("中央駅"));
    ASSERT_TRUE(WaitFor([&] { return line->SurfaceUploads() > named; }));
    ExpectServerShowsTheFrame(*line);

    // Nothing changed: a repaint sends no surface.
    const int64_t settled = line->SurfaceUploads();
    const int64_t repaints = line->Repaints();
    line->Refresh();
    ASSERT_TRUE(WaitFor([&] { return line->Repaints() > repaints; }));
    EXPECT_EQ(line->SurfaceUploads(), settled);
}

// A name with the prefix has dots of two colours on the background: the surface goes as a bitmap
// of each, a small part of its pixels' bytes, and the server shows it pixel for pixel.
TEST_F(ChimeiX11Test, ANameGoesAsBitmapsOfItsColours) {
    if (!TrueColourDisplay()) GTEST_SKIP() << "a 24-bit display draws through the server";
    line->SetTsugiwaMode(1);
    line->SetTsugiwaColor(0x00FF40);
    for (const char* name : {"市役所前", "県立総合運動公園北口停留所前", "中央駅"}) {
        SCOPED_TRACE(name);
        const int64_t uploads = line->SurfaceUploads();
        const int64_t bytes = line->SurfaceUploadedBytes();
        line->SetChimei(QString::fromUtf8(name));
        ASSERT_TRUE(WaitFor([&] { return line->SurfaceUploads() > uploads; }));
        ExpectServerShowsTheFrame(*line);
        const int64_t pixelBytes = line->DotSurface().sizeInBytes();
        EXPECT_LE(line->SurfaceUploadedBytes() - bytes, pixelBytes / 8 + 256) << "of " << pixelBytes;
    }
}

// A picture of many colours goes as its pixels.
TEST(X11FrameTest, APictureOfManyColoursIsShownAsItIs) {
    if (!TrueColourDisplay()) GTEST_SKIP() << "a 24-bit display draws through the server";
    QWidget window;
    window.setAttribute(Qt::WA_NativeWindow);
    window.setAttribute(Qt::WA_PaintOnScreen);
    window.resize(64, 40);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.isVisible() && window.windowHandle()->isExposed(); }));
    QImage picture(60, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 8, (x + y) % 7 * 30));
    X11Frame frame(window);
    ASSERT_TRUE(frame.Show(picture, QPoint(2, 5), QColor(10, 20, 30)));
    EXPECT_EQ(frame.UploadedBytes(), picture.sizeInBytes());
    QImage expected(window.size(), QImage::Format_RGB32);
    expected.fill(QColor(10, 20, 30));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            expected.setPixel(x + 2, y + 5, picture.pixel(x, y));
    QImage shown;
    ASSERT_TRUE(WaitFor([&] {
        shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return shown == expected;
    })) << "the server shows another picture";
}

TEST_F(ChimeiX11Test, AHiddenLineDrawsNothingUntilShownAgain) {
    line->SetSpeed(200);
    line->SetChimei(QString::fromUtf8("県立総合運動公園北口停留所前"));
    window.hide();
    const int64_t repaints = line->Repaints();
    for (now = 0; now < 500; now += 17)
        line->ScrollTick();
    EXPECT_EQ(line->Repaints(), repaints);
    window.show();
    ASSERT_TRUE(WaitFor([&] { return line->Repaints() > repaints; }));
    ExpectServerShowsTheFrame(*line);
}

TEST_F(ChimeiX11Test, OnADisplayOfOtherPixelsTheLinePaintsAsAnyWidget) {
    if (TrueColourDisplay()) GTEST_SKIP() << "run on a 16-bit display";
    EXPECT_FALSE(line->DrawnByServer());
    line->SetSpeed(200);
    line->SetChimei(QString::fromUtf8("県立総合運動公園北口停留所前"));
    for (now = 0; now < 700; now += 17 * 7) {
        const int64_t repaints = line->Repaints();
        line->ScrollTick();
        ASSERT_TRUE(WaitFor([&] { return line->Repaints() > repaints; }));
        SCOPED_TRACE(now);
        ExpectServerShowsTheFrame(*line);
    }
}

}  // namespace
}  // namespace tenlio
