// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick for the stop-name line's scroll: the described scroll loop run literally, on a
// frame of the line's size with a dot surface twice as wide, at Speed 200 and no pause. Each
// step processes pending events, moves the surface, sleeps 1 ms and repaints it, as long as the
// window is open. bench/compare.sh measures its processor time beside that of Q58.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <thread>

namespace {

constexpr int kFrameWidth = 432;
constexpr int kFrameHeight = 56;
constexpr int kSpeed = 200;

// The dot surface: lit 2 x 2 dots at a 3-pixel pitch in a pattern, drawn once.
class Surface : public QWidget {
public:
    explicit Surface(QWidget* parent) : QWidget(parent), dots_(kFrameWidth * 2, kFrameHeight, QImage::Format_RGB32) {
        dots_.fill(Qt::black);
        QPainter painter(&dots_);
        for (int x = 0; x < dots_.width(); x += 3)
            for (int y = 0; y < dots_.height(); y += 3)
                if ((x / 3 * 7 + y / 3 * 3) % 5 < 2) painter.fillRect(x, y, 2, 2, QColor(255, 160, 0));
        resize(dots_.size());
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, dots_); }

private:
    QImage dots_;
};

class Window : public QWidget {
public:
    bool closed = false;

protected:
    void closeEvent(QCloseEvent*) override { closed = true; }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle("scroll loop");
    window.resize(624, 425);
    QWidget frame(&window);
    frame.setGeometry(140, 26, kFrameWidth, kFrameHeight);
    frame.setAutoFillBackground(true);
    Surface picture(&frame);
    window.show();

    // ScrollChimei of the line with the prefix: a whole-pixel move, then a fractional one.
    double pos = kFrameWidth;
    QApplication::processEvents();
    while (!window.closed) {
        QApplication::processEvents();
        pos -= kSpeed / 200;
        picture.move(int(pos), -1);
        if (picture.x() <= -picture.width()) {
            pos = kFrameWidth;
            picture.move(int(pos), -1);
            QApplication::processEvents();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            picture.repaint();
            QApplication::processEvents();
        }
        QApplication::processEvents();
        pos -= kSpeed / 200.0;
    }
    return 0;
}
