// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/form1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSpinBox>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

#include "../digit_dialog_answer.h"
#include "../temp_folder.h"
#include "board/board_layout.h"
#include "board/board_options.h"
#include "board/builtin_panel.h"
#include "board/mdl_q58_000.h"
#include "board/seiri_label.h"
#include "board/seiriken_num.h"
#include "components/chimei_ctl.h"
#include "components/qt_units.h"
#include "components/vk_degit.h"
#include "settings/option_info.h"
#include "support/dialogs/call_dlg100.h"
#include "support/typeface/typeface.h"

namespace tenlio {
namespace {

// Runs the board window against fake collaborators and checks what it shows, moves, logs and
// reports. The fixture ties a Form1 to an OptionInfo, a logging panel and a BoardOptions, and
// collects error messages in a list. Tests change the options, drive the board through StartUp,
// ApplyDefaults, Backlight or mouse events, then read back state or compare rendered pixels with a
// picture built separately. Where a picture file matters, its path has to be in the options before
// they are applied, since applying them already loads the picture for the off state.
const QColor kWhite(255, 255, 255);
const QColor kLightGreen(192, 255, 192);

// Reads the palette role that QLabel paints its text with, so a colour can be checked without
// rendering the label.
QColor LabelColor(Form1& board, int i) { return board.lblSeiriNum(i).palette().color(QPalette::WindowText); }

// Turns panel calls into words in a log it holds by reference. The log must outlive the panel, and
// other callbacks can write to the same log, which makes the order between them comparable.
class FakePanel : public PanelWindowPort {
public:
    explicit FakePanel(std::vector<std::string>& log) : log_(log) {}
    void Show() override { log_.push_back("Show"); }
    void Raise() override { log_.push_back("Raise"); }
    void MoveToBottomRight() override { log_.push_back("MoveToBottomRight"); }
    void SetEnabled(bool enabled) override { log_.push_back(enabled ? "Enable" : "Disable"); }
    int16_t BacklightState() const override { return Backlight; }
    // Tests set this before start-up to pose as a panel whose backlight is already in a given
    // state.
    int16_t Backlight = 0;

private:
    std::vector<std::string>& log_;
};

// Runs a callback at the moment start-up reads its settings, so a test can inspect the
// half-started board or act on it from there.
class FakeSettings : public SettingsReaderPort {
public:
    explicit FakeSettings(std::function<void()> read) : read_(std::move(read)) {}
    void ReadIniInfo() override { read_(); }

private:
    std::function<void()> read_;
};

// Members are built in the order declared, and later ones refer to earlier ones: the board takes
// the options, the panel takes the log, and the target takes both board and panel. Reordering them
// would pass on objects not yet constructed.
struct BoardFixture : testing::Test {
    OptionInfo options;
    Form1 board{options};
    std::vector<std::string> log;
    FakePanel panel{log};
    BoardOptions target{board, &panel};
    std::vector<QString> errors;

    BoardFixture() {
        // Failures land in a list instead of a message box. Title and text are joined by a bar,
        // which is the form the expected strings use.
        board.SetErrorBox([this](const QString& title, const QString& text) { errors.push_back(title + "|" + text); });
    }
    // Returns a reference, so a test can change a colour or path after the defaults are applied
    // and the next Backlight call sees it.
    PanelInfo& Panel() { return options.Panel; }
};

TEST_F(BoardFixture, StartUpRunsItsStepsInOrder) {
    // Black here must not reach the labels: with Check1 at 0 they are expected to be white once
    // start-up is done.
    Panel().Command5[0] = 0x000000;
    Panel().Check1 = 0;
    // Moved off the origin first, so finding the board at (0, 0) later proves that start-up placed
    // it.
    board.move(50, 60);
    FakeSettings settings([&] {
        log.push_back("ReadIniInfo");
        EXPECT_EQ(board.pos(), QPoint(0, 0)) << "placed before the settings are read";
        EXPECT_FALSE(board.mask().isEmpty()) << "shaped before the settings are read";
        EXPECT_FALSE(board.isVisible()) << "shown only when the load ends";
    });
    StartUpParts parts;
    parts.SndCloseAll = [&] {
        log.push_back("SndCloseAll");
        // Cell 7 gets a value during the first step. The check that each cell reads 0 afterwards
        // therefore shows that the cells are cleared after this call, not before it.
        board.SetDegitValue(7, int16_t{120});
    };
    parts.Panel = &panel;
    parts.Options = &target;
    parts.Settings = &settings;
    board.StartUp(parts);

    EXPECT_EQ(log, (std::vector<std::string>{"SndCloseAll", "Show", "Raise", "MoveToBottomRight", "ReadIniInfo"}));
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    EXPECT_EQ(board.size(), QSize(624, 425));
    EXPECT_TRUE(board.windowFlags() & Qt::FramelessWindowHint);
    // Cells and labels count from 1 to kFareCells. The elements with index 0 are expected to stay
    // hidden, as checked after the loop.
    for (int i = 1; i <= kFareCells; ++i) {
        EXPECT_EQ(board.Degit(i).Value(), DegitValue(int16_t{0})) << i;
        EXPECT_TRUE(board.lblSeiriNum(i).isVisible()) << i;
        EXPECT_EQ(LabelColor(board, i), kWhite) << i;
        EXPECT_EQ(board.lblSeiriNum(i).text().toStdString(), SeiriNumberText(i, false));
    }
    EXPECT_FALSE(board.lblSeiriNum(0).isVisible());
    EXPECT_FALSE(board.Degit(0).isVisible());
    EXPECT_FALSE(board.TimeDegit(0).isVisible());
    EXPECT_FALSE(board.Timer1().isActive());
    // Each pixel is compared with the top left one, so a single lit dot anywhere would make the
    // count non-zero without the test knowing the background colour.
    const QImage line = board.ChimeiCtl().FrameImage();
    int lit = 0;
    for (int y = 0; y < line.height(); ++y)
        for (int x = 0; x < line.width(); ++x)
            lit += line.pixel(x, y) != line.pixel(0, 0);
    EXPECT_EQ(lit, 0) << "the stop-name line is empty";
    EXPECT_EQ(board.Picture().toImage(), DrawBuiltInPanel());
    EXPECT_EQ(board.imgRes(2).toImage(), DrawBuiltInPanel());
}

// The built-in picture is drawn beside the board's construction; whoever looks first waits for it.
TEST_F(BoardFixture, TheBuiltInPictureShowsUntilAnotherIsSetEvenAnEmptyOne) {
    EXPECT_EQ(board.Picture().toImage(), DrawBuiltInPanel());
    EXPECT_EQ(board.imgRes(0).toImage(), DrawBuiltInPanel());
    EXPECT_TRUE(board.imgRes(1).isNull()) << "the others are set with the defaults";
    // Valid indices are 0 to 2, and the first one past them throws rather than returning an empty
    // picture.
    EXPECT_THROW(board.imgRes(3), std::out_of_range);
    // An empty pixmap counts as a picture that was set. Falling back to the built-in one whenever
    // the current picture is null would break this.
    board.SetPicture(QPixmap());
    EXPECT_TRUE(board.Picture().isNull());
}

// The start-up, the options' picture choices among it, leaves the built-in picture to the board's
// first paint, which shows it; the other built-in pictures are it.
TEST(BuiltInPicture, TheFirstPaintShowsIt) {
    OptionInfo options;
    Form1 board(options);
    std::vector<std::string> log;
    FakePanel panel{log};
    // The panel reports state 1 and the settings callback asks for state 2, so picture choices are
    // made during start-up, before anything has been painted.
    panel.Backlight = 1;
    BoardOptions target{board, &panel};
    FakeSettings settings([&] { target.Backlight(2); });
    StartUpParts parts;
    parts.Panel = &panel;
    parts.Options = &target;
    parts.Settings = &settings;
    board.StartUp(parts);
    // The board alone, within its rounded shape.
    QImage painted(board.size(), QImage::Format_RGB32);
    // Render leaves pixels outside the window's mask untouched, so they keep this black. The
    // expected picture is blackened at the same places below.
    painted.fill(Qt::black);
    board.render(&painted, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QImage picture = CarriedBuiltInPanel();
    // The picture is 427 rows high and the window 425, so the last two rows are cropped before
    // comparing.
    QImage expected = picture.copy(board.rect());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (!board.mask().contains(QPoint(x, y))) expected.setPixelColor(x, y, Qt::black);
    EXPECT_EQ(painted, expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(board.imgRes(i).toImage().convertToFormat(QImage::Format_RGB32), picture) << i;
}

TEST_F(BoardFixture, APaintThroughARegionWithHolesShowsThePictureInItAndNothingElse) {
    board.StartUp({});
    QImage picture(kPanelPictureWidth, kPanelPictureHeight, QImage::Format_RGB32);
    // Neighbouring pixels differ in colour, so a picture drawn even one pixel out of place fails
    // the comparison.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    board.SetPicture(QPixmap::fromImage(picture));
    QRegion region(10, 10, 400, 300);
    // Cuts twelve separate holes of 17 x 23 along a diagonal, from (20, 15) to (361, 224), all
    // within the 400 x 300 block.
    for (int i = 0; i < 12; ++i)
        region -= QRect(20 + i * 31, 15 + i * 19, 17, 23);
    region += QRect(600, 200, 30, 30);  // partly outside the board
    QImage painted(board.size(), QImage::Format_RGB32);
    painted.fill(Qt::black);
    // The region's top left corner goes where it is on the board.
    board.render(&painted, region.boundingRect().topLeft(), region, QWidget::DrawWindowBackground);
    int inside = 0;
    // The loop covers the board's own pixels, so of the square at x 600 to 629 only the columns up
    // to 623 are visited.
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const bool in = region.contains(QPoint(x, y));
            inside += in;
            ASSERT_EQ(painted.pixel(x, y), in ? picture.pixel(x, y) : qRgb(0, 0, 0)) << x << "," << y;
        }
    // Guards against passing on an almost empty region. The block has 120000 pixels, the holes
    // take 12 x 391 = 4692, and the visible part of the square adds 24 x 30 = 720, which makes
    // 116028.
    EXPECT_GT(inside, 100000);
}

TEST_F(BoardFixture, StartUpRunsWithoutPanelOrSettingsFile) {
    // No panel is given here, and StartUp also gets neither panel, settings nor a sound callback.
    // Each of these parts may be left unset.
    BoardOptions withoutPanel(board);
    StartUpParts parts;
    parts.Options = &withoutPanel;
    board.StartUp(parts);
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.pos(), QPoint(0, 0));
    EXPECT_EQ(board.lblSeiriNum(60).text(), QString::fromUtf8("６０"));
}

TEST_F(BoardFixture, CornersAreCutByThreeByThreeEllipses) {
    board.StartUp({});
    const QRegion shape = board.mask();
    // The window is 624 x 425, so its last pixel is (623, 424). The rounding takes away just the
    // corner pixel, and its direct neighbours checked below remain.
    for (QPoint corner : {QPoint(0, 0), QPoint(623, 0), QPoint(0, 424), QPoint(623, 424)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(622, 424), QPoint(623, 423), QPoint(300, 200)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
}

TEST_F(BoardFixture, SetPropPassesNoSelectionOnToTheStopNameLine) {
    board.ApplyDefaults(&target);
    // No selection travels as -1 and has to arrive as -1, not be raised to 0.
    EXPECT_EQ(board.ChimeiCtl().FontMode(), -1);
    EXPECT_EQ(board.ChimeiCtl().TsugiwaFontMode(), -1);
    EXPECT_EQ(board.ChimeiCtl().BackColor(), 0x808080u);
    EXPECT_EQ(board.Degit(33).DegitForeColor(), 0x72D2F8u);
    EXPECT_EQ(board.TimeDegit(1).BaseForeColor(), 0x969696u);
}

TEST_F(BoardFixture, BuiltInPanelsOnlyRecolourTheLabels) {
    board.ApplyDefaults(&target);
    const QImage builtIn = DrawBuiltInPanel();
    const QColor expected[3] = {kWhite, kLightGreen, kLightGreen};
    // The state returns to 0 at the end, so white must be restored after green and not merely be
    // the starting colour. Labels 1 and 60 stand for both ends of the range.
    for (int16_t state : {0, 1, 2, 0}) {
        board.Backlight(state);
        EXPECT_EQ(board.Picture().toImage(), builtIn) << state;
        EXPECT_EQ(LabelColor(board, 1), expected[state]) << state;
        EXPECT_EQ(LabelColor(board, 60), expected[state]) << state;
    }
    EXPECT_TRUE(errors.empty());
}

// Adds a temporary folder and helpers for choosing picture files as panels. The folder is
// destroyed before the fixture's board, so the board may outlive the files it was shown.
struct UserPanels : BoardFixture {
    TempFolder dir;
    std::string Path(const char* name) { return dir / name; }
    // Writes a plain one-colour picture and returns its path for the options. The format is passed
    // explicitly, so the file's suffix does not decide the encoding.
    std::string SavePicture(const char* name, QColor color, QSize size, const char* format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(QString::fromStdString(Path(name)), format));
        return Path(name);
    }
    // Switches the options from the built-in panels to files and applies them. Fill txtSelectPanel
    // before calling this: the off picture, index 0, is loaded here, and a bad one is reported at
    // once.
    void UseUserPanels() {
        options.Select(OptionGroup::Option3, 1);
        for (int button : {6, 2, 5})
            options.Select(OptionGroup::Option3, button);
        board.ApplyDefaults(&target);
    }
};

TEST_F(UserPanels, ADeletedFileKeepsThePictureAndStillRecolours) {
    Panel().txtSelectPanel[1] = SavePicture("on1.bmp", Qt::red, QSize(100, 80), "BMP");
    Panel().txtSelectPanel[2] = SavePicture("on2.bmp", Qt::blue, QSize(100, 80), "BMP");
    UseUserPanels();
    // The lowest byte is red, so 0x0000FF is expected as QColor(255, 0, 0). It is set after the
    // options were applied and still takes effect at Backlight(2).
    Panel().Command5[2] = 0x0000FF;
    board.Backlight(1);
    EXPECT_EQ(board.Picture().toImage().pixelColor(10, 10), QColor(Qt::red));

    // Removed after the options were applied, so the file goes missing between being chosen and
    // being shown.
    QFile::remove(QString::fromStdString(Panel().txtSelectPanel[2]));
    board.Backlight(2);
    EXPECT_EQ(board.Picture().toImage().pixelColor(10, 10), QColor(Qt::red)) << "the ON1 picture stays";
    EXPECT_EQ(LabelColor(board, 30), QColor(255, 0, 0));
    EXPECT_TRUE(errors.empty()) << "a missing file is not reported";
}

TEST_F(UserPanels, AHiddenFileCountsAsMissing) {
    // The leading dot makes the file hidden on Unix systems. It exists and holds a valid picture,
    // yet it must be passed over silently like a missing one.
    Panel().txtSelectPanel[1] = SavePicture(".on1.bmp", Qt::red, QSize(100, 80), "BMP");
    UseUserPanels();
    const QImage before = board.Picture().toImage();
    board.Backlight(1);
    EXPECT_EQ(board.Picture().toImage(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(UserPanels, ASmallPictureLeavesTheWindowsGreyAndJpegLoads) {
    Panel().txtSelectPanel[0] = SavePicture("off.jpg", QColor(0, 0, 255), QSize(200, 150), "JPEG");
    UseUserPanels();
    board.Backlight(0);
    EXPECT_EQ(board.Picture().size(), QSize(200, 150));
    const QImage shown = board.grab().toImage();
    // The picture covers 200 x 150 pixels at the top left. Row 300 is below it and shows the
    // window's grey, while row 100 in the next check is inside it.
    EXPECT_EQ(shown.pixelColor(5, 300), QColor(192, 192, 192));
    // JPEG is lossy, so the blue is checked against a lower bound and not for equality.
    EXPECT_GT(shown.pixelColor(5, 100).blue(), 200);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BoardFixture, ThePicturesClearPixelsShowTheWindowsGrey) {
    QImage picture(kPanelPictureWidth, kPanelPictureHeight, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is turned into a pixmap. Just the top left 100 x 100 pixels become opaque.
    QPainter(&picture).fillRect(0, 0, 100, 100, Qt::red);
    board.SetPicture(QPixmap::fromImage(picture));
    const QImage shown = board.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 300), QColor(192, 192, 192));
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::red));
}

TEST_F(UserPanels, AFileThatIsNoPictureGivesTheMessageWith481) {
    // The suffix says BMP but the content is text, so a check of the name alone would accept it.
    const std::string bad = dir.Write("notes.bmp", "this is a text file\n");
    Panel().txtSelectPanel[1] = bad;
    // This is a proper picture in a format that panels do not accept, so it must fail with the
    // same code as the text file.
    Panel().txtSelectPanel[2] = SavePicture("on2.png", Qt::green, QSize(20, 20), "PNG");
    UseUserPanels();
    Panel().Command5[1] = 0x00FF00;

    board.Backlight(1);
    // Exactly one message also shows that applying the options with no off file chosen reported
    // nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(
        errors[0],
        QString::fromUtf8(
            "エラー|エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"));
    EXPECT_EQ(board.Picture().toImage(), DrawBuiltInPanel()) << "the picture is kept";
    EXPECT_EQ(LabelColor(board, 1), QColor(0, 255, 0)) << "the labels take the colour after a failure too";

    board.Backlight(2);
    ASSERT_EQ(errors.size(), 2u) << "only BMP, GIF and JPEG pictures are panels";
    EXPECT_TRUE(errors[1].contains("481"));
}

TEST_F(UserPanels, AFailingFileIsReportedOnceUntilAnotherPictureShowsOrItChanges) {
    const std::string bad = dir.Write("off.bmp", "this is a text file\n");
    Panel().txtSelectPanel[0] = bad;
    Panel().txtSelectPanel[1] = SavePicture("on1.bmp", Qt::red, QSize(20, 20), "BMP");
    UseUserPanels();  // applies the options, OFF among them: the first message
    ASSERT_EQ(errors.size(), 1u);
    // The same unchanged file fails again, but no second message may appear. Otherwise each new
    // application of the options would repeat it.
    board.Backlight(0);  // the options applied again, as at start-up
    EXPECT_EQ(errors.size(), 1u);
    // Showing the red picture successfully ends the silence, so the next failure of the same file
    // counts as new.
    board.Backlight(1);
    board.Backlight(0);
    EXPECT_EQ(errors.size(), 2u) << "reported again after another picture was shown";
    // The new text is 32 bytes long where the old one was 20, so the change can be seen even if
    // both writes carry the same time stamp.
    dir.Write("off.bmp", "another text, no picture either\n");
    board.Backlight(0);
    EXPECT_EQ(errors.size(), 3u) << "reported again once the file changed";
}

TEST_F(UserPanels, APictureTooLargeToHoldIsSaidToBeTooLarge) {
    // The limit belongs to the whole process, so it is saved here to be put back for the tests
    // that follow.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);  // MB: the board's reader takes no more than this
    // At four bytes a pixel the picture needs 600 x 600 x 4 = 1440000 bytes, more than the 1048576
    // of one megabyte.
    Panel().txtSelectPanel[1] = SavePicture("on1.bmp", Qt::red, QSize(600, 600), "BMP");
    UseUserPanels();
    board.Backlight(1);
    // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and would
    // keep the low limit in force.
    QImageReader::setAllocationLimit(limit);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QString::fromUtf8("エラー|エラーです。\r\n\r\nエラーコード：7"
                                           "　画像が大きすぎます（600 × 600 ピクセル）。この部分では扱えません。"));
    EXPECT_EQ(board.Picture().toImage(), DrawBuiltInPanel());
}

TEST(LoadPanelPicture, PathsThatCannotBeOpenedFailWithTheirCodes) {
    TempFolder dir;
    QPixmap picture;
    // The result is empty on success and otherwise carries the code. Each one is asserted before
    // its code is read, since an empty result must not be dereferenced.
    const auto missing = LoadPanelPicture(dir / "none.bmp", picture);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Code, 53);
    const auto folder = LoadPanelPicture(dir.Path(), picture);  // there, but no file
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Code, 75);
}

// The columns of a label that hold ink, drawn white on black.
std::vector<bool> InkColumns(const QLabel& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    // Render is not const, hence the cast. DrawChildren without the window background leaves the
    // black fill in place around the digits.
    const_cast<QLabel&>(label).render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // A column counts as inked once one of its pixels is brighter than 96, so the faint edges of
    // smoothed glyphs are ignored.
    std::vector<bool> ink(size_t(image.width()), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 96) ink[size_t(x)] = true;
    return ink;
}

TEST_F(BoardFixture, ATwoDigitTicketNumberReadsAsOneNumber) {
    board.ApplyDefaults(&target);
    target.SeirikenNumSet(0, 0);
    const QLabel& label = board.lblSeiriNum(11);
    ASSERT_EQ(label.text(), QString::fromUtf8("１１"));
    // The limits on gap and width below are meant for this face, so a substituted font is caught
    // here first.
    EXPECT_EQ(QFontInfo(label.font()).family().toStdString(), ResolveTypeface(kVkNumC2).Family);
    const std::vector<bool> ink = InkColumns(label);
    const auto first = std::find(ink.begin(), ink.end(), true);
    // Searching backwards and taking the base gives the position just past the last inked column,
    // so last minus first is the width of the whole number.
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    // Without any ink, first would be the end and last the beginning, and the loop below would run
    // out of bounds.
    ASSERT_LT(first, last);
    int widestGap = 0, gap = 0;
    for (auto it = first; it != last; ++it) {
        // Counts blank columns in a row and starts over at ink. Columns of ink, blank, blank, ink
        // give 0, 1, 2, 0, so the widest gap is 2.
        gap = *it ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    EXPECT_LE(widestGap, 3) << "the two ones stand apart";
    EXPECT_LE(last - first, 14);
}

// A label as drawn on black, and as drawText puts its text there with the digits made ASCII.
QImage Drawn(const QLabel& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    const_cast<QLabel&>(label).render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
QImage DrawnByText(const QLabel& label) {
    // Builds the reference with QPainter alone, taking font, colour, alignment and contents
    // rectangle from the label, so it shares nothing with the label's own way of drawing.
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QString digits = label.text();
    // Maps full-width digits to ASCII by their distance from U+FF10: U+FF11 is 1 further, so it
    // becomes '1'. The label must hold digits alone, as other characters would turn into unrelated
    // ones.
    for (QChar& c : digits)
        c = QChar(u'0' + (c.unicode() - 0xFF10));
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(QPalette::WindowText));
    painter.drawText(label.contentsRect(), int(label.alignment()), digits);
    return image;
}

TEST_F(BoardFixture, TicketNumbersDrawAsTheirTextWouldAfterEveryChange) {
    board.ApplyDefaults(&target);
    // Fetched by object name because the test has to change the label.
    QLabel& label = *board.findChild<QLabel*>("lblSeiriNum(11)");
    // Each state is drawn twice, so that a text laid out for the state before would show.
    struct Case {
        const char* Text;
        Qt::Alignment Align;
        bool ZeroFace;
    };
    // The cases run in order on one label, each starting from what the last one left. Consecutive
    // cases change the text, then just the face, then just the alignment, so each kind of change
    // has to refresh the drawing.
    const Case cases[] = {
        {"１１", Qt::AlignCenter, false},
        {"１", Qt::AlignCenter, false},
        {"６０", Qt::AlignCenter, false},
        {"６０", Qt::AlignCenter, true},
        {"６０", Qt::AlignRight | Qt::AlignBottom, true},
        {"１２３", Qt::AlignLeft | Qt::AlignTop, false},
    };
    // Labels of one face share its digits; what one of them is changed to leaves the others.
    for (int i = 1; i <= kFareCells; ++i)
        EXPECT_EQ(Drawn(board.lblSeiriNum(i)), DrawnByText(board.lblSeiriNum(i))) << i;
    for (const Case& c : cases) {
        label.setText(QString::fromUtf8(c.Text));
        label.setAlignment(c.Align);
        label.setFont(c.ZeroFace ? SeiriZeroFont() : SeiriNumberFont());
        for (int pass = 0; pass < 2; ++pass)
            EXPECT_EQ(Drawn(label), DrawnByText(label)) << c.Text << " pass " << pass;
    }
    // Repeated after the changes to label 11, to show that the labels sharing its digits still
    // draw correctly.
    for (int i = 1; i <= kFareCells; ++i) {
        const QLabel& each = board.lblSeiriNum(i);
        EXPECT_EQ(Drawn(each), DrawnByText(each)) << i;
    }
}

// A label repainted a row at a time (as a cell's repaint below reaches its bottom row) comes out
// as drawn whole: a row the digits leave without ink may be skipped, no other.
TEST_F(BoardFixture, ALabelRepaintedRowByRowIsDrawnWhole) {
    board.ApplyDefaults(&target);
    // Covers numbers with one and two digits, including both ends of the range and the steps from
    // 9 to 10 and 59 to 60.
    for (int i : {1, 9, 10, 11, 59, 60}) {
        QLabel& label = *board.findChild<QLabel*>(IndexedName("lblSeiriNum", i));
        QImage rows(label.size(), QImage::Format_RGB32);
        rows.fill(Qt::black);
        // Each pass renders a strip one pixel high to its own row, so the strips add up to the
        // full label. A row wrongly skipped stays black and fails the comparison.
        for (int y = 0; y < label.height(); ++y)
            label.render(&rows, QPoint(0, y), QRegion(0, y, label.width(), 1), QWidget::DrawChildren);
        EXPECT_EQ(rows, Drawn(label)) << i;
    }
}

TEST_F(BoardFixture, LabelModesSwitchLabelOnesFace) {
    board.ApplyDefaults(&target);
    // In this mode label 1 carries the word and the numbers move on by one, so label 2 shows 1.
    target.SeirikenNumSet(4, 0);
    EXPECT_EQ(board.lblSeiriNum(1).text(), QString::fromUtf8("無 券"));
    EXPECT_EQ(board.lblSeiriNum(1).font().family(), SeiriWordFont().family());
    EXPECT_EQ(board.lblSeiriNum(2).text(), QString::fromUtf8("１"));
    target.SeirikenNumSet(0, 0);
    EXPECT_EQ(board.lblSeiriNum(1).text(), QString::fromUtf8("１"));
    EXPECT_EQ(board.lblSeiriNum(1).font().family(), SeiriNumberFont().family());
    // The order matters: mode 0 just before left label 2 showing 2. Mode 12 blanks label 1 and
    // must not touch that text.
    target.SeirikenNumSet(12, 0);
    EXPECT_EQ(board.lblSeiriNum(1).text(), QString());
    EXPECT_EQ(board.lblSeiriNum(2).text(), QString::fromUtf8("２")) << "labels the mode does not name keep their text";
}

TEST_F(BoardFixture, DoubleClickCopiesOneCellsSettingsToAllKeepingValues) {
    StartUpParts parts;
    parts.Panel = &panel;
    board.StartUp(parts);
    // Drops the entries start-up made, so the log holds just what the double click causes.
    log.clear();
    // Each cell gets a different value, so copying a value along with the settings would be
    // noticed.
    for (int i = 1; i <= kFareCells; ++i)
        board.SetDegitValue(i, int16_t(i * 10));

    // The answer has to be prepared before the double click, which opens the dialog and returns
    // after it has closed.
    AnswerDigitDialog(2, 1, 3, true, true);
    board.Degit_DblClick(7);
    // The panel is disabled while the dialog is open and enabled again afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"Disable", "Enable"}));
    for (int i = 1; i <= kFareCells; ++i) {
        EXPECT_EQ(board.Degit(i).ZeroMode(), 2) << i;
        EXPECT_EQ(board.Degit(i).Shift(), 1) << i;
        EXPECT_EQ(board.Degit(i).FillZero(), 3) << i;
        EXPECT_EQ(board.Degit(i).Value(), DegitValue(int16_t(i * 10))) << i;
    }

    // The last argument is false for a cancelled dialog. Cell 9 must keep zero mode 2 from the
    // first round and not take the 1 offered here.
    AnswerDigitDialog(1, 0, 0, true, false);
    board.Degit_DblClick(8);
    EXPECT_EQ(board.Degit(9).ZeroMode(), 2) << "a cancelled dialog changes no other cell";

    log.clear();
    // With this off the log stays empty, so the double click is ignored before the panel is even
    // disabled.
    board.findChild<Vk_Degit*>("Degit(9)")->SetUserSet(false);
    board.Degit_DblClick(9);
    EXPECT_TRUE(log.empty()) << "a cell without UserSet opens nothing";
}

TEST_F(BoardFixture, DraggingTheSurfaceMovesTheBoardButNotAPressOnACell) {
    board.StartUp({});
    board.move(100, 100);
    // Sends a mouse event with its global position worked out from where the widget stands at that
    // moment. As Qt reports it, a move names no changed button but has the left one held, and a
    // release has none held any more.
    auto send = [&](QWidget& target, QEvent::Type type, QPoint local) {
        const QPoint global = target.mapToGlobal(local);
        QMouseEvent event(type, QPointF(local), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    };

    Vk_Degit& cell = *board.findChild<Vk_Degit*>("Degit(15)");
    send(cell, QEvent::MouseButtonPress, QPoint(5, 5));
    // The press went to a cell, so the board has no drag under way and must ignore this move.
    send(board, QEvent::MouseMove, QPoint(300, 300));
    send(board, QEvent::MouseButtonRelease, QPoint(300, 300));
    EXPECT_EQ(board.pos(), QPoint(100, 100));

    send(board, QEvent::MouseButtonPress, QPoint(5, 200));
    // The pointer goes from (5, 200) to (35, 230), 30 pixels each way, so the board moves from
    // (100, 100) to (130, 130). The release that follows must not move it again.
    send(board, QEvent::MouseMove, QPoint(35, 230));
    send(board, QEvent::MouseButtonRelease, QPoint(35, 230));
    EXPECT_EQ(board.pos(), QPoint(130, 130));

    // The ticket numbers are printed on the surface: a press there drags too.
    QLabel& label = *board.findChild<QLabel*>("lblSeiriNum(15)");
    send(label, QEvent::MouseButtonPress, QPoint(3, 3));
    // Given in the board's coordinates, hence the label's position is added. The press was at x 3
    // and this is at x 13, so the board moves 10 pixels right and none down.
    send(board, QEvent::MouseMove, label.pos() + QPoint(13, 3));
    send(board, QEvent::MouseButtonRelease, label.pos() + QPoint(13, 3));
    EXPECT_EQ(board.pos(), QPoint(140, 130));
}

TEST_F(BoardFixture, PositionRecordIsInTwips) {
    // A twip record uses 15 twips to a pixel here: 1500 / 15 = 100 and 3000 / 15 = 200. Reading it
    // back must give the same record.
    board.SetFormInfo({1500, 3000});
    EXPECT_EQ(board.pos(), QPoint(100, 200));
    EXPECT_EQ(board.GetFormInfo(), (FormInfo{1500, 3000}));
}

TEST_F(BoardFixture, ClockTickShowsHoursAndMinutes) {
    // The time is taken on both sides of the tick, so the test also passes when the minute or hour
    // changes in between.
    const QTime before = QTime::currentTime();
    board.Timer1_Timer();
    const QTime after = QTime::currentTime();
    const double hours = std::get<double>(board.TimeDegit(0).Value());
    const double minutes = std::get<double>(board.TimeDegit(1).Value());
    EXPECT_TRUE(hours == before.hour() || hours == after.hour());
    EXPECT_TRUE(minutes == before.minute() || minutes == after.minute());
}

TEST_F(BoardFixture, BoardPortWritesCellsAndTheLine) {
    board.SetDegitValue(12, int16_t{230});
    // Comparing variants compares the held type too, so the cell must have kept an int16_t and not
    // a double of 230.
    EXPECT_EQ(board.Degit(12).Value(), DegitValue(int16_t{230}));
    board.SetTsugiwaMode(2);
    EXPECT_EQ(board.TsugiwaMode(), 2);
}

// The pixels the board's widgets repaint, in the board's coordinates.
struct RepaintedOnBoard : QObject {
    QWidget& board;
    QRegion region;
    // Filtering on the application sees the events of each widget, so children need no filter of
    // their own.
    explicit RepaintedOnBoard(QWidget& b) : board(b) { qApp->installEventFilter(this); }
    ~RepaintedOnBoard() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        // Windows that are not widgets get paint events as well. The type check has to come first,
        // or the cast below would be invalid.
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget == &board || board.isAncestorOf(widget))
                region += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&board, QPoint(0, 0)));
        }
        // Returning false lets the paint go on, so recording does not change what is drawn.
        return false;
    }
};

// A data step that changes one fare repaints that cell's changed digits alone: no label, no other
// cell and none of the panel picture, so the backing store sends the window system only those.
TEST_F(BoardFixture, AChangedFareRepaintsOnlyItsChangedDigits) {
    board.ApplyDefaults(&target);
    board.SetSeiriNumVisible(true);
    // Cell 25 starts at 100 + 10 x 25 = 350.
    for (int i = 1; i <= kFareCells; ++i)
        board.SetDegitValue(i, int16_t(100 + 10 * i));
    board.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board));
    // Lets paints still pending from showing the window finish, so they are not recorded as caused
    // by the changed fare.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Grabbing paints the widgets itself, so it has to happen before the recorder is installed.
    const QImage before = board.grab().toImage();
    RepaintedOnBoard repainted(board);
    // Each cell is written again but just cell 25 gets a new value. Setting an equal value must
    // not cause a repaint.
    for (int i = 1; i <= kFareCells; ++i)
        board.SetDegitValue(i, i == 25 ? DegitValue(int16_t{358}) : DegitValue(int16_t(100 + 10 * i)));
    QTRY_VERIFY(!repainted.region.isEmpty());
    // Handles further events after the first repaint, so that a late and larger one would still be
    // recorded.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QRect cell = board.Degit(25).geometry();
    // 350 to 358: the last digit, and of it only the segments that change.
    const QRect lastDigit(cell.right() - 12, cell.top(), 13, cell.height());
    EXPECT_TRUE(lastDigit.contains(repainted.region.boundingRect()))
        << repainted.region.boundingRect().x() << "," << repainted.region.boundingRect().y() << " "
        << repainted.region.boundingRect().width() << "x" << repainted.region.boundingRect().height();
    // The board shows what it would have shown with the value drawn afresh.
    QImage expected = before;
    // A cell made from scratch draws 358 over the old grab. Partial repainting must lead to the
    // same picture, with nothing left over from the 0.
    QPainter(&expected).drawImage(cell.topLeft(), [] {
        Vk_Degit fresh;
        fresh.SetDegitStyle(1);
        fresh.SetValue(int16_t{358});
        return fresh.Surface();
    }());
    EXPECT_EQ(board.grab().toImage(), expected);
}

// The built-in picture under the board: every fare cell and its label inside its white-ruled box,
// and the dim digit bed exactly under the cell.
TEST_F(BoardFixture, EveryFareCellLiesOverItsGridBox) {
    const QImage picture = DrawBuiltInPanel();
    // One pixel beside the grid serves as the plain panel colour that the box contents are
    // compared with.
    const QRgb panel = picture.pixel(5, 100);
    auto isRule = [&](int x, int y) { return qGray(picture.pixel(x, y)) > 200; };
    for (int n = 1; n <= kFareCells; ++n) {
        SCOPED_TRACE(n);
        const QRect cell = board.Degit(n).geometry();
        const QRect label = board.lblSeiriNum(n).geometry();
        const PixelRect box = GridBox(n);
        // Leaves out the rules themselves. With X 10 and Width 50 the inner columns run from 11 to
        // 59, the last one before X + Width.
        const QRect inner(box.X + 1, box.Y + 1, box.Width - 1, box.Height - 1);
        ASSERT_TRUE(inner.contains(cell)) << "cell inside its box";
        ASSERT_TRUE(inner.contains(label)) << "label inside its box";
        // Rules are checked pixel by pixel along the cell, so a gap in one of them is found too.
        for (int x = cell.left(); x <= cell.right(); ++x) {
            EXPECT_TRUE(isRule(x, box.Y));
            EXPECT_TRUE(isRule(x, box.Bottom()));
        }
        for (int y = label.top(); y <= cell.bottom(); ++y) {
            EXPECT_TRUE(isRule(box.X, y));
            EXPECT_TRUE(isRule(box.Right(), y));
        }
        // The cell stands centred between the rules.
        EXPECT_EQ(cell.left() - box.X, box.Right() - cell.right());
        // What the box holds besides the panel colour is the digit bed, and it covers the cell.
        QRect drawn;
        // Uniting each differing pixel's rectangle gives the bounding box of what is drawn, which
        // has to equal the cell to the pixel.
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                if (picture.pixel(x, y) != panel) drawn |= QRect(x, y, 1, 1);
        EXPECT_EQ(drawn, cell);
    }
}

TEST(BuiltInPanel, TheCarriedPictureIsTheOneDrawnWithTheseFonts) {
    // The build drew it with the same code and faces as this test draws it now.
    const QImage carried = CarriedBuiltInPanel();
    // Images of different formats do not compare equal, so the carried one must be RGB32 itself
    // and the drawn one is converted.
    EXPECT_EQ(carried.format(), QImage::Format_RGB32);
    EXPECT_EQ(carried, DrawBuiltInPanel().convertToFormat(QImage::Format_RGB32));
}

TEST(BuiltInPanel, HasTheBandsTheHeadingTheLegendAndTheNote) {
    const QImage picture = DrawBuiltInPanel();
    EXPECT_EQ(picture.size(), QSize(624, 427));
    // Counts bright pixels in an area. The checks use lower bounds, so they ask for enough
    // lettering in the right place without fixing the glyph shapes.
    auto whiteIn = [&](QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(picture.pixel(x, y)) > 200;
        return count;
    };
    // Samples every seventh column of one row in the top band and one in the bottom band.
    for (int x = 0; x < 624; x += 7) {
        EXPECT_EQ(picture.pixelColor(x, 2), QColor(Qt::black));
        EXPECT_EQ(picture.pixelColor(x, 420), QColor(Qt::black));
    }
    EXPECT_GT(whiteIn(QRect(16, 24, 118, 70)), 600) << "large 次は";
    EXPECT_GT(whiteIn(QRect(12, 110, 24, 240)), 300) << "vertical legend";
    EXPECT_GT(whiteIn(QRect(360, 358, 244, 30)), 150) << "fare note";
    // Ten pixels inside the line's rectangle. Equal red and blue above 50 tell a grey from the
    // black of the bands.
    const QColor window = picture.pixelColor(ToPixels(kChimeiCtlRect).X + 10, ToPixels(kChimeiCtlRect).Y + 10);
    EXPECT_EQ(window.red(), window.blue());
    EXPECT_GT(window.red(), 50) << "grey window of the stop-name line";
}

}  // namespace
}  // namespace tenlio
