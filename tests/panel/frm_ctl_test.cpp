// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/frm_ctl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "../core/route_test_files.h"
#include "../temp_folder.h"
#include "components/qt_units.h"
#include "core/route_file.h"
#include "panel/panel_layout.h"
#include "panel/preview_picture.h"
#include "panel/version_text.h"
#include "settings/options_view.h"
#include "settings/plugin_page.h"
#include "support/cp932.h"
#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {
using ::testing::ElementsAre;

// The board as the panel drives it: what each cell and the stop-name line were last given.
class FakeBoard : public BoardPort, public BoardWindowPort {
public:
    // The map holds the last thing given to a cell, value or reset, so a test sees the end state
    // and not how often a cell was written.
    void SetDegitValue(int cell, const DegitValue& value) override { cells[cell] = value; }
    // A reset goes into the same map as a string, "lit" or "dark", so it can never compare equal
    // to a number: a cell reset dark differs from one that shows 0.
    void ResetDegit(int cell, bool lit) override { cells[cell] = std::string(lit ? "lit" : "dark"); }
    int16_t TsugiwaMode() const override { return tsugiwa; }
    void SetTsugiwaMode(int16_t mode) override { tsugiwa = mode; }
    // Kept twice: chimei is the history of the stop-name line alone, while log sets the same call
    // in order among the service calls, which the closing test checks.
    void SetChimei(const std::string& text) override {
        chimei.push_back(text);
        log.push_back("SetChimei(" + text + ")");
    }

    void SetBoardCaption(const std::string& text) override { caption = text; }
    void SetBoardEnabled(bool enabled) override { boardEnabled = enabled; }
    void SetScrollSpeed(int16_t value) override { speed = value; }
    void SetScrollStartWait(int32_t ms) override { startWait = ms; }
    void StopClock() override { clockRunning = false; }
    // Visibility is not modelled here; the flag just tells which of the two clock calls came last.
    void StartClockIfVisible() override { clockRunning = true; }
    void Backlight(int16_t index) override { backlight.push_back(index); }

    // Keyed by the board's cell number, which starts at 1. A cell never written has no entry, so
    // the size of the map counts the cells touched since the last clear().
    std::map<int, DegitValue> cells;
    int16_t tsugiwa = 0;
    std::vector<std::string> chimei, log;
    std::string caption;
    bool boardEnabled = true, clockRunning = false;
    int16_t speed = -1;
    int32_t startWait = -1;
    std::vector<int16_t> backlight;
};

// Plays, waits for and shows nothing, but records what it was asked. One object stands behind
// three ports of the route operation. Now() gives the same value at each call, so two drawings of
// one ticket can be compared pixel by pixel.
class QuietDevices : public SoundPort, public TapePort, public EnvironmentPort {
public:
    void SndPlayFile(const std::string& file, const std::string&, bool, int) override { played.push_back(file); }
    void TapeLoad(const std::string&, const std::string&) override {}
    void ProcessEvents() override {}
    // Returns at once: the 3000 ms wait of a route reset ends up as a number in the list instead
    // of slowing each test that resets.
    void Sleep(int ms) override { sleeps.push_back(ms); }
    LocalTime Now() const override { return {}; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<int> sleeps;
    std::vector<std::string> messages, played;
};

// Answers the next message box with `button` once it is shown.
void AnswerNextMessageBox(QMessageBox::StandardButton button) {
    // Has to be queued before the call that opens the box, because that call blocks until the box
    // is answered. The timer then fires inside the box's own event loop, where the box is the
    // active modal widget. The button is clicked last, after the checks, since that closes the
    // box.
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Tenlioの終了確認");
        EXPECT_EQ(box->text(), "Tenlioを終了しますか？");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        box->button(button)->click();
    });
}

// A real panel wired to the fakes above, with one route file on disk. The tests press its controls
// by object name and then read what reached the board, the devices or the saved state.
class Panel : public ::testing::Test {
protected:
    // The order is forced by the links: the operation needs the panel and its preview picture, so
    // the panel is built first, is then given the operation, and is shown last.
    void SetUp() override {
        // Route 12: ten stops; cell k of stop r holds 100 r + k.
        folder_.Write("12.hy3", SerializeRouteFile(testing::TestRecords(10)));
        // The folder in which the operation looks for 12.hy3. Tests also change options_ after
        // this point, and the running panel follows, since view_ stands on the same object.
        options_.Folder.Text2[0] = folder_.Path();

        PanelServices services;
        services.SndCloseAll = [this] { board_.log.push_back("SndCloseAll"); };
        services.TapeInit = [this] { board_.log.push_back("TapeInit"); };
        services.TapeRelease = [this] { board_.log.push_back("TapeRelease"); };
        // Takes the panel's state at the moment of the call, while the window still exists. saved_
        // stays empty unless this ran, so a test can tell a skipped save from a saved one.
        services.WriteIniInfo = [this] {
            board_.log.push_back("WriteIniInfo");
            saved_ = panel_->GetCtrlDataInfo();
        };
        // Called where the program would show its settings. The entry is the bare "ShowOptions"
        // only when panel and board are both disabled at that moment; if either one is enabled the
        // text differs and an exact match fails.
        services.ShowOptions = [this] {
            board_.log.push_back(std::string("ShowOptions") +
                                 (panel_->isEnabled() || board_.boardEnabled ? " unlocked" : ""));
        };
        // The board is passed twice, once for its cells and stop name and once as a window; both
        // roles are played by the same fake.
        panel_ = std::make_unique<frmCtl>(CtlLinks{board_, board_, services});
        // devices_ fills three places in the ports, and the panel itself is one of them, so calls
        // run both ways between panel and operation.
        operation_ = std::make_unique<RouteOperation>(
            RoutePorts{board_, panel_->picSeirikenPrev(), devices_, devices_, devices_, *panel_, view_});
        panel_->SetOperation(*operation_);
        panel_->Show();
    }

    template <typename W = QWidget>
    W* Control(const char* name) {
        // Matches object name and widget class together: a control that has the name but not the
        // type W gives null and a failed expectation that prints the name.
        W* w = panel_->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QPushButton::click() does nothing on a disabled button, so this obeys the panel's locks as a
    // user's click would, and it also works on a button lying behind.
    void Click(const char* name) { Control<QPushButton>(name)->click(); }
    // A double click sends the clicked panel behind, so to bring one forward the other must get
    // it: Frame1Front(1) double-clicks panel 0.
    void Frame1Front(int index) { panel_->Frame1_DblClick(1 - index); }
    void Select(const char* list, int item) { Control<QListWidget>(list)->setCurrentRow(item); }
    // Route 00012 from section `section` on the list panel.
    void ResetRoute12(int section) {
        // Each list holds one decimal digit, and the row number is the digit. 1 and 2 go into the
        // last two places of the route number; List2(0) to List2(2) are left as they are, and in a
        // fresh panel an unset list counts as 0.
        Select("List2(3)", 1);
        Select("List2(4)", 2);
        // The section is split into hundreds, tens and units: 305 would give 3, 0 and 5.
        Select("List3(0)", section / 100);
        Select("List3(1)", section / 10 % 10);
        Select("List3(2)", section % 10);
        Click("Command1(0)");
    }

    // Members are destroyed from the last to the first, so the operation goes before the panel it
    // refers to, and both go before the options, the fakes and the folder. Keep this order when
    // adding one.
    TempFolder folder_;
    FakeBoard board_;
    QuietDevices devices_;
    OptionInfo options_;
    OptionsViewAdapter view_{options_};
    std::unique_ptr<frmCtl> panel_;
    std::unique_ptr<RouteOperation> operation_;
    // Empty until the WriteIniInfo service runs.
    std::optional<CtrlDataInfo> saved_;
};

// Pins the state before any input: places, sizes, locked controls, captions and which entry panel
// is in front. Later tests build on it, for example on the lists having no digit yet.
TEST_F(Panel, StartsAsLaidOut) {
    EXPECT_EQ(panel_->windowTitle(), "集中操作盤");
    EXPECT_TRUE(panel_->windowFlags() & Qt::Tool);  // kept out of the task bar
    EXPECT_FALSE(panel_->windowFlags() & Qt::WindowMinimizeButtonHint);
    // At 15 twips to the pixel 5385 gives 359, and the 6 pixels of border leave 353.
    EXPECT_EQ(panel_->size(), QSize(353, 173));  // 5385 twips outer width less the border
    EXPECT_EQ(Control("Command2(1)")->geometry(), QRect(182, 33, 46, 50));
    EXPECT_EQ(Control("List2(1)")->geometry(), QRect(19, 61, 31, 21));
    EXPECT_EQ(Control("CommandButton1(0)")->geometry(), QRect(22, 121, 30, 27));  // the tall "0" key
    EXPECT_EQ(Control("CommandButton1(11)")->geometry(), QRect(86, 121, 30, 26));
    // Places as the design gives them, in twips, each in its container.
    const std::pair<const char*, TwipsRect> places[] = {
        {"Frame1(0)", {30, -60, 1995, 2625}},        {"Frame1(1)", {30, -60, 1995, 2625}},
        {"List2(0)", {90, 915, 465, 315}},           {"List3(2)", {1710, 915, 225, 315}},
        {"Command1(0)", {105, 1455, 1845, 315}},     {"Label2(0)", {225, 180, 810, 315}},
        {"CommandButton1(7)", {330, 570, 450, 390}}, {"CommandButton1(3)", {1290, 1395, 450, 390}},
        {"Command1(1)", {330, 2250, 1380, 315}},     {"Check1", {2130, 75, 1275, 375}},
        {"Command2(0)", {2070, 495, 645, 750}},      {"grpVk_Tape", {2085, 1260, 1290, 1275}},
        {"Frame2", {3465, 60, 1695, 720}},           {"Frame6", {3450, 780, 1725, 1410}},
        {"HScroll1(0)", {120, 405, 1440, 180}},      {"Label1(1)", {1050, 615, 570, 240}},
        {"Check2", {105, 1125, 1515, 270}},          {"Command4", {3450, 2250, 840, 300}},
        {"Command8", {4290, 2250, 870, 300}},        {"Check4", {4935, 45, 330, 300}},
        {"Label4", {5370, 135, 1350, 225}},          {"picSeirikenPrev", {5415, 390, 3300, 1395}},
        {"Combo1", {5430, 2160, 3000, 300}},
    };
    // The table stays in the design's unit and is converted here: picSeirikenPrev, 3300 by 1395
    // twips, comes out as 220 by 93 pixels.
    for (const auto& [name, place] : places)
        EXPECT_EQ(Control(name)->geometry(), ToQRect(place)) << name;
    // No route has been reset yet, so there is no stop to step from; the first reset unlocks the
    // first three of these.
    for (const char* name : {"Check1", "Command2(0)", "Command2(1)", "grpVk_Tape", "cmdTapeNext"})
        EXPECT_FALSE(Control(name)->isEnabled()) << name;
    EXPECT_TRUE(Control<QPushButton>("Option4(0)")->isChecked());
    EXPECT_EQ(panel_->BacklightState(), 0);
    EXPECT_TRUE(Control("Frame1(0)")->isVisible());
    EXPECT_FALSE(Control("Frame1(1)")->isVisible());
    // The mode names the panel last sent behind, but 0 is also its starting value, while panel 0
    // is still in front.
    EXPECT_EQ(panel_->EntryMode(), 0);
    EXPECT_EQ(Control<QLabel>("Label1(0)")->text(), "1");
    EXPECT_EQ(Control<QLabel>("Label1(1)")->text(), "0");
    EXPECT_EQ(Control<QGroupBox>("grpVk_Tape")->title(), "音合使用不可");
    for (QListWidget* list : panel_->findChildren<QListWidget*>())
        EXPECT_TRUE(list->selectedItems().isEmpty());
    // Every button can be reached from the keyboard.
    for (QPushButton* button : panel_->findChildren<QPushButton*>())
        EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus) << button->objectName().toStdString();
}

// Covers what happens before the user does anything. The exact match on the log also shows that
// the stop-name line was not written during the load.
TEST_F(Panel, TheLoadCaptionsTheBoardShapesTheKeysAndStartsTheTape) {
    EXPECT_EQ(board_.caption, "Tenlio - 型番:Q58");
    EXPECT_THAT(board_.log, ElementsAre("TapeInit"));
    for (int i = 0; i < 12; ++i) {
        const QRegion& shape = panel_->KeyRegions()[i];
        // The rectangle spans x 2 to 27 and y 2 to 24, which makes (2, 2) its outermost corner and
        // puts (28, 10) just past its right edge.
        EXPECT_EQ(shape.boundingRect(), QRect(2, 2, 26, 23));
        EXPECT_FALSE(shape.contains(QPoint(2, 2)));  // the corners are rounded off
        EXPECT_TRUE(shape.contains(QPoint(3, 2)));
        EXPECT_TRUE(shape.contains(QPoint(27, 23)));
        EXPECT_FALSE(shape.contains(QPoint(28, 10)));
    }
    // The region is not merely computed but set as the button's mask, which is what gives the key
    // its shape.
    EXPECT_EQ(Control(("CommandButton1(10)"))->mask(), panel_->KeyRegions()[10]);
}

TEST_F(Panel, ADoubleClickSendsThatEntryPanelBehind) {
    // The point must hit the frame itself and not a control in it. In pixels Command1(0) ends at y
    // 118, and Command1(1) starts at x 22, so (5, 150) misses both.
    QTest::mouseDClick(Control("Frame1(0)"), Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_EQ(panel_->EntryMode(), 0);
    EXPECT_TRUE(Control("Frame1(1)")->isVisible());
    EXPECT_FALSE(Control("Frame1(0)")->isVisible());

    QTest::mouseDClick(Control("Frame1(1)"), Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_EQ(panel_->EntryMode(), 1);
    EXPECT_TRUE(Control("Frame1(0)")->isVisible());
    EXPECT_FALSE(Control("Frame1(1)")->isVisible());
}

// Qt hands a mouse event that a label ignores on to the parent, which here is the panel that
// switches on a double click; the labels must therefore keep it from getting there.
TEST_F(Panel, ADoubleClickOnALabelInsideAPanelSwitchesNothing) {
    for (const char* label : {"Label5", "Label6", "Label7"}) {
        QTest::mouseDClick(Control(label), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_TRUE(Control("Frame1(0)")->isVisible()) << label;
    }
    Frame1Front(1);
    for (const char* label : {"Label9", "Label2(0)", "Label2(1)"})
        QTest::mouseDClick(Control(label), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(Control("Frame1(1)")->isVisible());
    // Still the 0 set by Frame1Front(1), which sent panel 0 behind; a switch by one of the labels
    // would have made it 1.
    EXPECT_EQ(panel_->EntryMode(), 0);
}

// Every click on a digit plays its sound, also on the digit already selected, and no click or
// key takes a list's digit away once it has one.
TEST_F(Panel, DigitListsSoundOnEveryClickAndKeepTheirDigit) {
    // Entry 0 is the sound of the section lists and entry 1 that of the route lists. Two different
    // names let the record show which kind of list was clicked.
    options_.Sound.txtSelectSound[0] = "section.wav";
    options_.Sound.txtSelectSound[1] = "route.wav";
    auto* route = Control<QListWidget>("List2(4)");
    auto* section = Control<QListWidget>("List3(2)");
    // Clicks digit 0, the row in sight as long as the list has not been moved.
    const auto clickOn = [](QListWidget* list, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, list->visualItemRect(list->item(0)).center());
    };
    clickOn(route);
    clickOn(route);
    clickOn(section);
    EXPECT_THAT(devices_.played, ElementsAre("route.wav", "route.wav", "section.wav"));

    devices_.played.clear();
    // In a Qt list Ctrl with a click or with Space may toggle the current item off. Here the click
    // sounds and the key does not, and both lists still have their digit afterwards.
    clickOn(route, Qt::ControlModifier);
    QTest::keyClick(section->viewport(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_THAT(devices_.played, ElementsAre("route.wav"));
    ASSERT_EQ(route->selectedItems().size(), 1);
    EXPECT_EQ(section->selectedItems().size(), 1);

    // Keys that move the selection sound as a click does.
    devices_.played.clear();
    // Both lists stand on 0, so two steps down take each to 2. With the 1 chosen next in List2(3),
    // the lists then read route 12, section 2.
    for (QListWidget* list : {route, route, section, section})
        QTest::keyClick(list, Qt::Key_Down);
    EXPECT_THAT(devices_.played, ElementsAre("route.wav", "route.wav", "section.wav", "section.wav"));
    Select("List2(3)", 1);
    Click("Command1(0)");
    EXPECT_EQ(board_.chimei.back(), "停留所2");  // route 12 from section 2
}

TEST_F(Panel, TheListPanelResetsTheRouteItsListsShow) {
    ResetRoute12(3);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(devices_.messages.empty()) << devices_.messages.front();
    EXPECT_THAT(devices_.sleeps, ElementsAre(3000));
    // The first text is the notice put up while the reset waits, the last one the stop it arrives
    // at.
    EXPECT_EQ(board_.chimei.front(), "系統選別中");
    EXPECT_EQ(board_.chimei.back(), "停留所3");
    // Cell 3 of stop 3 in the test file is 100 * 3 + 3 = 303.
    EXPECT_EQ(board_.cells[3], DegitValue(int16_t{303}));
    EXPECT_EQ(board_.cells[2], DegitValue(int16_t{0}));  // below the section: the reset's 0
    for (const char* name : {"Check1", "Command2(0)", "Command2(1)"})
        EXPECT_TRUE(Control(name)->isEnabled()) << name;

    // One step on from 3 gives 4, and two steps back give 2: stepping back may pass the section
    // the reset started from.
    Click("Command2(1)");
    EXPECT_EQ(board_.chimei.back(), "停留所4");
    Click("Command2(0)");
    Click("Command2(0)");
    EXPECT_EQ(board_.chimei.back(), "停留所2");
}

// The lists lay out their digits late (when drawn or asked); a digit chosen while the list
// panel lies behind is the one in sight once it comes to the front, and one chosen with the panel
// in front is in sight at once.
TEST_F(Panel, ADigitListShowsItsCurrentDigitWhereverItWasChosen) {
    // One list from behind and one from the front. itemAt(3, 3) asks what is drawn near the top
    // left corner, which is the digit in sight, whereas the current row could be right while
    // another digit shows.
    auto* hidden = Control<QListWidget>("List3(2)");
    auto* shown = Control<QListWidget>("List2(0)");
    Frame1Front(1);
    Select("List3(2)", 7);
    Frame1Front(0);
    ASSERT_TRUE(hidden->isVisible());
    ASSERT_NE(hidden->itemAt(3, 3), nullptr);
    EXPECT_EQ(hidden->itemAt(3, 3)->text(), "7");
    EXPECT_EQ(shown->itemAt(3, 3)->text(), "0") << "no digit yet: the first in sight";
    Select("List2(0)", 4);
    EXPECT_EQ(shown->itemAt(3, 3)->text(), "4");
    // Drawn as laid out: the digit's row at the top of the picture.
    const QImage picture = shown->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // The row sits exactly at the top edge, so no part of the digit before it shows.
    EXPECT_EQ(shown->visualItemRect(shown->item(4)).top(), 0);
}

// The first panel has the image format plug-ins loaded on a thread of its own; pictures of the
// plug-ins' formats still read and write on the main thread, in the style's frames too.
TEST_F(Panel, PicturesOfThePlugInFormatsReadAfterThePanelLoadedThem) {
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A format that cannot be written here is skipped, not failed, because the plug-ins differ
    // between installations.
    for (const char* format : {"jpeg", "ico"}) {
        SCOPED_TRACE(format);
        if (!QImageWriter::supportedImageFormats().contains(format)) continue;  // not installed, or read only
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QImageWriter(&buffer, format).write(picture));
        // Closed and opened again so that reading starts at the first byte; the bytes themselves
        // stay in the array.
        buffer.close();
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QImageReader reader(&buffer, format);
        // Size alone is compared, as JPEG does not keep pixel values exactly.
        EXPECT_EQ(reader.read().size(), picture.size());
    }
    EXPECT_FALSE(Control<QGroupBox>("Frame2")->grab().isNull());
}

// Starts with no digit selected. The first notch counts from the 0 in sight, so three notches down
// and one up run 1, 2, 3, 2.
TEST_F(Panel, TheWheelOnADigitListSelectsTheDigitInSight) {
    auto* list = Control<QListWidget>("List3(2)");
    // A delta of 120 is one notch of a usual wheel, and a negative one turns towards the user. The
    // event goes to the viewport, where a list receives its wheel input.
    const auto wheel = [list](int delta) {
        QWheelEvent event(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
    };
    wheel(-120);
    wheel(-120);
    wheel(-120);
    wheel(120);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0]->text(), "2");
    EXPECT_EQ(list->itemAt(3, 3), list->selectedItems()[0]);  // the selected digit is the one shown
    Select("List2(3)", 1);
    Select("List2(4)", 2);
    Click("Command1(0)");
    EXPECT_EQ(board_.chimei.back(), "停留所2");
}

TEST_F(Panel, TheKeypadFillsItsDisplaysAndResetsFromThem) {
    // The 1 and 2 typed before key 10 are dropped, so the display ends as 12 and not 1212. Key 11
    // moves the entry on to the section display, which takes the 4.
    for (int key : {1, 2, 10, 1, 2, 11, 4})
        QTest::mouseClick(Control<QPushButton>(("CommandButton1(" + std::to_string(key) + ")").c_str()), Qt::LeftButton,
                          {}, QPoint(15, 13));
    EXPECT_EQ(Control<QLabel>("Label2(0)")->text(), "12");
    EXPECT_EQ(Control<QLabel>("Label2(2)")->text(), "4");
    Click("Command1(1)");
    EXPECT_EQ(board_.chimei.back(), "停留所4");
    // A missing route shows its message and leaves the board alone.
    Click("CommandButton1(10)");
    Click("Command1(1)");
    // Exactly one message in the whole test: the earlier reset to route 12 gave none.
    EXPECT_THAT(devices_.messages, ElementsAre("指定した系統のデータがありません..."));
}

TEST_F(Panel, KeysPressTheMostUsedButtonsFromEitherWindow) {
    const std::pair<const char*, const char*> tips[] = {{"Command2(1)", "データ送り（PgDown）"},
                                                        {"Command2(0)", "データ戻し（PgUp）"},
                                                        {"Command1(0)", "リセット（F5）"},
                                                        {"Command1(1)", "リセット（F5）"},
                                                        {"cmdTapeNext", "送り（F7）"},
                                                        {"cmdTapeBack", "戻し（F6）"},
                                                        {"Check1", "表示消去（F8）"}};
    for (const auto& [name, tip] : tips)
        EXPECT_EQ(Control(name)->toolTip(), QString::fromUtf8(tip)) << name;

    // A bare widget that knows nothing of the panel. Keys typed into it can reach the panel's
    // buttons only if the shortcuts hold for the whole application.
    QWidget board;  // the program's other window
    // Qt matches shortcuts against the active window, so the keys must wait until the window
    // system has really activated it; the limit is 10 seconds.
    const auto activate = [](QWidget* window) {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window, 10000);
    };
    ASSERT_TRUE(activate(panel_.get()));
    Select("List2(3)", 1);
    Select("List2(4)", 2);
    Select("List3(2)", 3);
    QTest::keyClick(panel_.get(), Qt::Key_F5);
    EXPECT_EQ(board_.chimei.back(), "停留所3");

    ASSERT_TRUE(activate(&board));
    // From stop 3 one step on gives 4, and the two steps back that follow give 2, the stop on show
    // when F8 is pressed.
    QTest::keyClick(&board, Qt::Key_PageDown);
    EXPECT_EQ(board_.chimei.back(), "停留所4");
    QTest::keyClick(&board, Qt::Key_PageUp);
    QTest::keyClick(&board, Qt::Key_PageUp);
    EXPECT_EQ(board_.chimei.back(), "停留所2");
    QTest::keyClick(&board, Qt::Key_F8);
    EXPECT_TRUE(Control<QPushButton>("Check1")->isChecked());
    QTest::keyClick(&board, Qt::Key_PageDown);  // locked, as the button is
    QTest::keyClick(&board, Qt::Key_F5);
    // Still the empty text of the display clear: neither the step nor the reset got through.
    EXPECT_EQ(board_.chimei.back(), "");
    QTest::keyClick(&board, Qt::Key_F8);
    EXPECT_EQ(board_.chimei.back(), "停留所2");

    // The reset of the keypad panel once it is in front.
    panel_->Frame1_DblClick(0);
    // The lists still stand at section 3, so arriving at stop 5 proves that F5 took its numbers
    // from the keypad.
    for (int key : {10, 1, 2, 11, 5})
        Click(("CommandButton1(" + std::to_string(key) + ")").c_str());
    QTest::keyClick(&board, Qt::Key_F5);
    EXPECT_EQ(board_.chimei.back(), "停留所5");
}

TEST_F(Panel, DisplayClearBlanksAndLocksUntilReleased) {
    ResetRoute12(5);
    // Emptied so that the counts below cover just what the display clear does, and not the reset
    // before it.
    board_.cells.clear();
    board_.chimei.clear();
    board_.clockRunning = true;

    Click("Check1");
    EXPECT_THAT(board_.chimei, ElementsAre(""));
    // Every cell must be named by the clear itself, since the map was empty before the click.
    ASSERT_EQ(board_.cells.size(), 60u);
    for (auto& [cell, value] : board_.cells)
        EXPECT_EQ(value, DegitValue(std::string("dark"))) << cell;
    EXPECT_FALSE(board_.clockRunning);
    for (const char* name : {"Frame1(0)", "Frame1(1)", "Command2(0)", "Command2(1)", "grpVk_Tape", "Frame6"})
        EXPECT_FALSE(Control(name)->isEnabled()) << name;
    // These stay usable during the lock. Check1 has to, as it is the button that releases it.
    for (const char* name : {"Option4(1)", "Command4", "Command8", "Check4", "Check1"})
        EXPECT_TRUE(Control(name)->isEnabled()) << name;

    Click("Check1");
    for (const char* name : {"Frame1(0)", "Command2(0)", "Command2(1)", "Frame6"})
        EXPECT_TRUE(Control(name)->isEnabled()) << name;
    EXPECT_FALSE(Control("grpVk_Tape")->isEnabled());  // no speech component
    EXPECT_TRUE(board_.clockRunning);
    EXPECT_EQ(board_.chimei.back(), "停留所5");
    // The release shows the current stop again without running a new reset, so cells below section
    // 5 stay dark and do not return to the 0 a reset gives them.
    for (int cell = 1; cell <= 4; ++cell)
        EXPECT_EQ(board_.cells[cell], DegitValue(std::string("dark"))) << cell;
    // 100 * 5 + 5 for the first cell shown; the last cell, 60, holds 560.
    EXPECT_EQ(board_.cells[5], DegitValue(int16_t{505}));
    EXPECT_EQ(board_.cells[60], DegitValue(int16_t{560}));
}

TEST_F(Panel, TheScrollBarsFeedTheStopNameLine) {
    auto* speed = Control<QScrollBar>("HScroll1(0)");
    EXPECT_EQ(panel_->HScroll1(0), 1);
    EXPECT_EQ(panel_->HScroll1(1), 0);

    // Setting a value from code runs the same handler as moving the bar: both the label and the
    // board follow.
    panel_->SetHScroll1(1, 1500);
    EXPECT_EQ(Control<QLabel>("Label1(1)")->text(), "1500");
    EXPECT_EQ(board_.startWait, 1500);
    EXPECT_EQ(board_.speed, 1);            // both every time
    // The speed bar runs backwards: its left end is 2000 and its right end 1, so a step to the
    // right lowers the value to 1999.
    QTest::keyClick(speed, Qt::Key_Home);  // the left end
    EXPECT_EQ(Control<QLabel>("Label1(0)")->text(), "2000");
    EXPECT_EQ(board_.speed, 2000);
    QTest::keyClick(speed, Qt::Key_Right);
    EXPECT_EQ(board_.speed, 1999);
    QTest::keyClick(speed, Qt::Key_End);  // the right end
    EXPECT_EQ(board_.speed, 1);
}

TEST_F(Panel, ThePreviewFoldsOutAndCopiesItsPicture) {
    auto* toggle = Control<QPushButton>("Check4");
    toggle->click();
    // 9000 twips are 600 pixels, less the same 6 of border.
    EXPECT_EQ(panel_->width(), 594);  // 9000 twips outer width less the border
    EXPECT_EQ(toggle->text(), "<<");
    EXPECT_EQ(toggle->toolTip(), "整理券プレビューを隠します");
    toggle->click();
    EXPECT_EQ(panel_->width(), 353);
    EXPECT_EQ(toggle->text(), ">>");
    EXPECT_EQ(toggle->toolTip(), "整理券プレビューを開きます");

    PreviewPicture& preview = panel_->picSeirikenPrev();
    EXPECT_EQ(preview.size(), QSize(220, 93));
    // Some text is put there first, so that the empty text at the end proves the copy replaced the
    // clipboard's contents.
    QGuiApplication::clipboard()->setText("old");
    // Queued before the right click, because the press does not return while the menu is open; the
    // answer has to come from inside the menu's event loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "コピー(&C)");
        // trigger() runs the action but leaves the menu open, so the menu is closed separately to
        // let the press return.
        menu->actions()[0]->trigger();
        menu->close();
    });
    QTest::mousePress(&preview, Qt::RightButton, {}, QPoint(10, 10));
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(220, 93));
    EXPECT_EQ(copied.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(Panel, TheSettingsButtonLocksBothWindowsAndShowsTheStopAgain) {
    ResetRoute12(1);
    board_.chimei.clear();
    Click("Command4");
    // The match is on the whole entry, so one with " unlocked" added would not satisfy it.
    EXPECT_THAT(board_.log, ::testing::Contains("ShowOptions"));  // shown with both windows locked
    EXPECT_TRUE(panel_->isEnabled());
    EXPECT_TRUE(board_.boardEnabled);
    // The line is blanked once and then shows the current stop again, without a new reset and its
    // notice.
    EXPECT_THAT(board_.chimei, ElementsAre("", "停留所1"));
}

TEST_F(Panel, BacklightButtonsRunTheBacklightHandler) {
    Click("Option4(2)");
    Click("Option4(2)");  // already selected: no change, no handler
    Click("Option4(0)");
    // Button 0 is selected from the start, so 2 is the first change and the way back to 0 the
    // second.
    EXPECT_THAT(board_.backlight, ElementsAre(2, 0));
    EXPECT_EQ(panel_->BacklightState(), 0);
}

TEST_F(Panel, CloseAnsweredNoKeepsRunning) {
    // Drops the TapeInit of the load, so that an empty log at the end means the refused close
    // released and saved nothing.
    board_.log.clear();
    AnswerNextMessageBox(QMessageBox::No);
    EXPECT_FALSE(panel_->close());
    EXPECT_TRUE(panel_->isVisible());
    EXPECT_TRUE(board_.log.empty());
}

TEST_F(Panel, CloseAnsweredYesSavesThePanelAndEnds) {
    // From here the log holds the closing steps alone, and their order is part of the check: sound
    // and tape are shut down before the state is written.
    board_.log.clear();
    panel_->SetHScroll1(0, 700);
    panel_->SetHScroll1(1, 2500);
    Control<QCheckBox>("Check2")->setChecked(true);
    Click("Check4");
    // Sends panel 0 behind, which is the entry mode 0 expected in the saved data.
    QTest::mouseDClick(Control("Frame1(0)"), Qt::LeftButton, {}, QPoint(5, 150));
    panel_->move(45, 30);

    AnswerNextMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(panel_->close());
    EXPECT_THAT(board_.log, ElementsAre("SetChimei()", "SndCloseAll", "TapeRelease", "WriteIniInfo"));
    ASSERT_TRUE(saved_);
    // The place saved is the window's own, inside whatever frame surrounds it.
    const QPoint place = panel_->geometry().topLeft();
    // Entry mode, speed and wait come first, then the two switches, then the place in twips, hence
    // the factor 15.
    EXPECT_EQ(*saved_, (CtrlDataInfo{0, 700, 2500, 1, 1, 15 * place.x(), 15 * place.y()}));
}

TEST_F(Panel, TheSavedStateIsAppliedThroughTheHandlers) {
    const CtrlDataInfo info{1, 40, 900, 1, 1, 1500, 750};
    // An empty result means success. The place is converted back from twips: 1500 / 15 = 100 and
    // 750 / 15 = 50.
    EXPECT_FALSE(panel_->SetCtrlDataInfo(info));
    EXPECT_EQ(panel_->geometry().topLeft(), QPoint(100, 50));
    EXPECT_EQ(Control<QLabel>("Label1(0)")->text(), "40");
    EXPECT_EQ(board_.startWait, 900);
    EXPECT_EQ(panel_->width(), 594);
    EXPECT_TRUE(panel_->LateNight());
    // EntryMode 1 sends the keypad behind: the lists are in front.
    EXPECT_TRUE(Control("Frame1(0)")->isVisible());
    // What was applied reads back unchanged, so saving and loading in turn does not drift.
    EXPECT_EQ(panel_->GetCtrlDataInfo(), info);

    EXPECT_FALSE(panel_->SetCtrlDataInfo(CtrlDataInfo{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Control("Frame1(1)")->isVisible());  // the keypad in front, as it was at the close

    // Values the bars cannot take fail; what came before stays applied.
    EXPECT_EQ(panel_->SetCtrlDataInfo(CtrlDataInfo{0, 2001, 0, 0, 0, 30, 0})->Code, kErrInvalidProperty);
    EXPECT_EQ(panel_->geometry().topLeft(), QPoint(2, 0));
    // 70000 does not fit a 16-bit number, so this fails with an overflow and not as a value
    // outside the bar's range.
    EXPECT_EQ(panel_->SetCtrlDataInfo(CtrlDataInfo{0, 70000, 0, 0, 0, 0, 0})->Code, kErrOverflow);
    // An entry mode without its panel fails last, once the preview and the late-night fare are set.
    EXPECT_EQ(panel_->SetCtrlDataInfo(CtrlDataInfo{2, 5, 5, 1, 1, 0, 0})->Code, kErrNoSuchElement);
    EXPECT_EQ(Control<QLabel>("Label1(1)")->text(), "5");
    EXPECT_TRUE(Control<QPushButton>("Check4")->isChecked());
    EXPECT_TRUE(panel_->LateNight());
    EXPECT_TRUE(Control("Frame1(1)")->isVisible());
}

TEST(VersionText, NamesTheModelTheVersionAndTheYear) {
    const std::string text = VersionText(1, 2, 3, 2027);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(text.rfind("機種：Q58\r\nバージョン：1.2.3  ServiceRelease 1\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("2027\r\n"), std::string::npos);
    // Three line ends belong to the prefix above, which leaves two for the rest of the text.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

// The ticket of stop `row` of route 12 as the plug-in draws it, with the devices' clock.
QImage TicketOfStop(const std::string& plugin, QSize size, int16_t row, int32_t company) {
    // Filled white first, since a new QImage has undefined pixels and two tickets must agree
    // wherever the plug-in draws nothing.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The preview equals this picture only if the panel passes on the same stop name, time, route,
    // row and company, so the comparison checks the arguments as well as the drawing.
    Kest4_DrawSeiriken(plugin, picture, "停留所" + std::to_string(row), "01-01-2000", "00:00:00", 12, row, row,
                       company);
    return picture;
}

TEST_F(Panel, ThePreviewTakesThePluginsSizeAndShowsTheTicketOfEachStop) {
    const std::string plugin = std::string(TENLIO_SAMPLE_PLUGINS) + "/barcode.4SP";
    PreviewPicture& preview = panel_->picSeirikenPrev();
    // Loading the plug-in resizes the preview from 93 to 118 pixels in height and fills the combo
    // box with two entries.
    ASSERT_NE(SetPlgin(plugin, {nullptr, nullptr, panel_.get()}), 0);
    EXPECT_EQ(preview.size(), QSize(220, 118));
    ASSERT_EQ(panel_->Combo1().count(), 2);
    panel_->Combo1().setCurrentIndex(1);

    // Set after the panel is already up; the row display picks up both the plug-in's path and the
    // switch.
    options_.Seiriken.txtSeiriPlgDir = plugin;
    options_.Seiriken.chkUseSeiriPrev = 1;
    ResetRoute12(1);
    // Company 1 matches the combo box index chosen above.
    const QImage first = TicketOfStop(plugin, preview.size(), 1, 1);
    EXPECT_EQ(preview.Picture(), first);
    EXPECT_EQ(preview.Picture().pixelColor(10, 30), QColor(Qt::black));  // the heading's band
    Click("Command2(1)");
    EXPECT_EQ(preview.Picture(), TicketOfStop(plugin, preview.size(), 2, 1));
    // Guards the comparisons: if the plug-in drew the same ticket for both stops, they would pass
    // without proving that the preview follows the stop.
    EXPECT_NE(preview.Picture(), first);

    // Switched off, each row display leaves the preview blank.
    options_.Seiriken.chkUseSeiriPrev = 0;
    // Back to stop 1, whose ticket was drawn before; the white picture shows that the old one is
    // wiped and not left standing.
    Click("Command2(0)");
    QImage blank(preview.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(preview.Picture(), blank);
}

}  // namespace
}  // namespace tenlio
