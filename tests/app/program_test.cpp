// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole program offscreen: the start-up with and without a settings file, and a run whose
// close writes the file that the next start restores.
#include "app/program.h"
#include "app/window_placement.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../temp_folder.h"
#include "board/form1.h"
#include "components/chimei_ctl.h"
#include "components/vk_degit.h"
#include "panel/frm_ctl.h"
#include "panel/preview_picture.h"
#include "settings/frm_option.h"
#include "settings/ini_format.h"
#include "sound/engine_libraries.h"
#include "support/dialogs/call_dlg100.h"
#include "support/file_io.h"

namespace tenlio {
namespace {
namespace fs = std::filesystem;

// Answers every message box shown while it lives, noting its text and whether the windows behind
// it paint.
class MessageBoxes {
public:
    explicit MessageBoxes(QMessageBox::StandardButton answer) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->isVisible() && !window->updatesEnabled()) windowsNotPainting = true;
                (box->button(answer) ? box->button(answer) : box->button(QMessageBox::Ok))->click();
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;
    bool windowsNotPainting = false;

private:
    QTimer timer_;
};

class WholeProgram : public ::testing::Test {
protected:
    void SetUp() override { qputenv("SDL_AUDIODRIVER", "dummy"); }

    TempFolder folder_;
    const fs::path dir_{folder_.Path()}, file_{dir_ / "Q58.in4"};
};

TEST_F(WholeProgram, StartsWithTheDefaultsWithoutASettingsFile) {
    MessageBoxes boxes(QMessageBox::Ok);
    Program program(file_);
    program.Start();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(program.Board().windowTitle(), "Tenlio - 型番:Q58");
    EXPECT_TRUE(program.Board().isVisible());
    EXPECT_TRUE(program.Panel().isVisible());
    EXPECT_TRUE(program.Panel().findChild<QFrame*>("Frame1(0)")->isVisible());
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(WholeProgram, QtsOwnButtonsSpeakJapanese) {
    Program program(file_);
    QMessageBox question(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(question.button(QMessageBox::Yes)->text().startsWith("はい"));
    EXPECT_TRUE(question.button(QMessageBox::No)->text().startsWith("いいえ"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Cancel)->text().startsWith("キャンセル"));
    EXPECT_TRUE(buttons.button(QDialogButtonBox::Close)->text().startsWith("閉じる"));
}

// The speech component is made beside the start-up; the tape frame tells once it is ready.
TEST_F(WholeProgram, TheTapeFrameBecomesUsableOnceSpeechIsReady) {
    Program program(file_);
    program.Start();
    auto* frame = program.Panel().findChild<QGroupBox*>("grpVk_Tape");
    for (int i = 0; i < 500 && frame->title() != "音合使用可"; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(frame->title(), "音合使用可");
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_FALSE(program.Panel().findChild<QPushButton*>("cmdTapeNext")->isEnabled());
}

// What a window manager sends for Alt+F4 or a task-bar close: the platform window's close
// request, which a window that a modal dialog blocks does not hear.
void CloseRequest(QWidget& window) { window.windowHandle()->close(); }

// Processes events until `done` holds, at most 20 s.
template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

bool Loaded(const std::string& library) {
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The sound libraries and the speech component wait until both windows are drawn; a sound or
// announcement asked for before then loads what it needs at once (see the reset below).
TEST_F(WholeProgram, TheSoundLibrariesLoadOnceBothWindowsAreDrawn) {
    Program program(file_);
    program.Start();
    const std::string sdl = EngineLibraryNames().Sdl;
    EXPECT_FALSE(Loaded(sdl));
    EXPECT_EQ(program.Panel().findChild<QGroupBox*>("grpVk_Tape")->title(), "音合使用不可");
    bool drawnFirst = false;
    ASSERT_TRUE(WaitFor([&] {
        drawnFirst = program.Board().windowHandle()->isExposed() && program.Panel().windowHandle()->isExposed();
        return Loaded(sdl);
    }));
    EXPECT_TRUE(drawnFirst);
    EXPECT_TRUE(WaitFor([&] { return program.Panel().findChild<QGroupBox*>("grpVk_Tape")->title() == "音合使用可"; }));
}

TEST_F(WholeProgram, TheBoardRefusesEveryCloseAndOnlyThePanelEndsTheRun) {
    Program program(file_);
    program.Start();
    MessageBoxes boxes(QMessageBox::Yes);
    CloseRequest(program.Board());
    EXPECT_FALSE(program.Board().close());
    QApplication::processEvents();
    EXPECT_TRUE(program.Board().isVisible());
    EXPECT_TRUE(boxes.texts.empty());

    // The run goes on until the panel's close is confirmed, and then ends.
    QTimer::singleShot(0, [&] { CloseRequest(program.Panel()); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Tenlioを終了しますか？"});
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(WholeProgram, ACloseAskedForDuringTheDigitDialogIsAskedAfterIt) {
    Program program(file_);
    program.Start();
    MessageBoxes boxes(QMessageBox::No);
    bool askedDuringTheDialog = true;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dlg100*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        CloseRequest(program.Panel());
        QApplication::processEvents();
        askedDuringTheDialog = !boxes.texts.empty();
        dialog->reject();
    });
    program.Board().Degit_DblClick(7);
    EXPECT_FALSE(askedDuringTheDialog);
    EXPECT_TRUE(WaitFor([&] { return !boxes.texts.empty(); }));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"Tenlioを終了しますか？"});
    EXPECT_TRUE(program.Panel().isVisible());  // answered No
}

TEST_F(WholeProgram, AResetRightAfterTheStartStillLoadsTheTape) {
    Program program(file_);
    program.Options().Options().Folder.Text2[0] = TENLIO_SAMPLE_DIR;
    program.Options().Options().Folder.Text2[1] = TENLIO_SAMPLE_DIR;
    program.Start();
    MessageBoxes boxes(QMessageBox::Ok);
    program.Panel().Command1_Click(0);  // route 0, before any event has run
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(program.Panel().findChild<QGroupBox*>("grpVk_Tape")->title(), "音合使用可");
    EXPECT_TRUE(program.Panel().findChild<QGroupBox*>("grpVk_Tape")->isEnabled());
    EXPECT_TRUE(program.Panel().findChild<QPushButton*>("cmdTapeNext")->isEnabled());
}

TEST_F(WholeProgram, TheNextStartFindsEverythingAsItWasLeft) {
    {
        Program program(file_);
        program.Start();
        program.Options().Options().Folder.Text2[0] = "/運賃データ/路線";
        program.Options().Options().Chimei.Combo6 = 2;
        DegitSetTable cells = program.Board().FareCellSettings();
        cells[6].ZeroMode = 1;  // fare cell 7
        cells[6].Shift = 2;
        program.Board().SetFareCellSettings(cells);
        frmCtl& panel = program.Panel();
        panel.SetHScroll1(0, 300);
        panel.SetHScroll1(1, 1200);
        panel.Frame1_DblClick(0);  // the keypad to the front
        panel.findChild<QPushButton*>("Check4")->click();
        panel.move(30, 45);
        program.Board().move(60, 75);

        MessageBoxes boxes(QMessageBox::Yes);
        EXPECT_TRUE(panel.close());
        ASSERT_EQ(boxes.texts, std::vector<std::string>{"Tenlioを終了しますか？"});
    }
    ASSERT_TRUE(fs::exists(file_));

    MessageBoxes boxes(QMessageBox::Ok);
    Program program(file_);
    program.Start();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(program.Options().Options().Folder.Text2[0], "/運賃データ/路線");
    EXPECT_EQ(program.Options().Options().Chimei.Combo6, 2);
    EXPECT_EQ(program.Board().ChimeiCtl().TsugiwaMode(), 2);
    EXPECT_EQ(program.Board().Degit(7).ZeroMode(), 1);
    EXPECT_EQ(program.Board().Degit(7).Shift(), 2);
    EXPECT_EQ(program.Board().Degit(8).ZeroMode(), 0);
    frmCtl& panel = program.Panel();
    EXPECT_EQ(panel.pos(), QPoint(30, 45));
    EXPECT_EQ(program.Board().pos(), QPoint(60, 75));
    EXPECT_EQ(panel.HScroll1(0), 300);
    EXPECT_EQ(panel.HScroll1(1), 1200);
    EXPECT_EQ(program.Board().ChimeiCtl().Speed(), 300);
    EXPECT_EQ(program.Board().ChimeiCtl().ScrollStartWait(), 1200);
    EXPECT_EQ(panel.width(), 594);  // the preview open
    EXPECT_TRUE(panel.findChild<QFrame*>("Frame1(1)")->isVisible());
    EXPECT_EQ(panel.EntryMode(), 0);
}

TEST_F(WholeProgram, ASaveIntoAReadOnlyFolderReportsAndStillEnds) {
    IniInfo stored;
    stored.CtrlData.ScrollSpeed = 1;  // the speed bar's right end
    const std::string previous = std::get<std::string>(SerializeIniInfo(stored));
    std::ofstream(file_, std::ios::binary) << previous;
    Program program(file_);
    program.Start();
    program.Panel().move(300, 300);
    fs::permissions(dir_,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root may write anywhere; the save runs as an ordinary user.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    MessageBoxes boxes(QMessageBox::Yes);
    const bool closed = program.Panel().close();
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    fs::permissions(dir_, fs::perms::owner_all);

    EXPECT_TRUE(closed);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[1], "エラー Code:75\r\n内容:パス名が無効です。");
    std::ifstream in(file_, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), previous);
}

TEST(ReachablePlace, KeepsAGrabbableWindowAndBringsOthersOntoTheNearestScreen) {
    const QList<QRect> screens{QRect(0, 0, 1024, 768), QRect(1024, 0, 800, 600)};
    const struct {
        QRect Frame;
        QPoint Place;
    } cases[] = {
        {{100, 100, 624, 425}, {100, 100}},                          // on the first screen
        {{984, 728, 624, 425}, {984, 728}},                          // 40 x 40 of its top band show
        {{985, 729, 624, 425}, {400, 343}},                          // 39 x 39: into the screen
        {{-600, 20, 624, 425}, {0, 20}},                             // 24 px across are too few
        {{-584, 20, 624, 425}, {-584, 20}},                          // 40 are enough
        {{1700, 590, 624, 425}, {1200, 175}},                        // onto the nearer screen
        {{-2000000000 / 15, 100, 624, 425}, {0, 100}},               // stored far to the left
        {{2000000000 / 15, 2000000000 / 15, 353, 173}, {671, 595}},  // far to the lower right
        {{1200, -30, 353, 173}, {1200, 0}},                          // its top above the screens
        {{-5000, -5000, 2000, 2000}, {0, 0}},                        // larger than any screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReachablePlace(c.Frame, screens), c.Place) << c.Frame.x() << "," << c.Frame.y();
}

TEST_F(WholeProgram, WindowsStoredOffTheScreenComeBackWithinReach) {
    IniInfo info;
    info.CtrlData = {0, 1, 0, 0, 0, -2000000000, 2000000000};
    info.Form = {2000000000, -2000000000};
    std::ofstream(file_, std::ios::binary) << std::get<std::string>(SerializeIniInfo(info));
    Program program(file_);
    program.Start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* window : {static_cast<QWidget*>(&program.Board()), static_cast<QWidget*>(&program.Panel())})
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->objectName().toStdString();
    EXPECT_EQ(program.Board().pos(), QPoint(screen.right() + 1 - program.Board().width(), screen.top()));
}

// Cut inside its last record (627 of 812 bytes), the file still gives its folders, sounds,
// colours and places, and the exit writes them back.
TEST_F(WholeProgram, ATruncatedSettingsFileLosesNothingItHolds) {
    IniInfo info;
    info.Options.Folder.Text2[0] = "/運賃データ/路線";
    info.Options.Sound.txtSelectSound[7] = std::string(188, 's');
    info.Options.Chimei.Command9[1] = 0x00FF00;
    info.CtrlData = {1, 500, 0, 0, 0, 1500, 1500};
    info.Form = {150, 300};
    const std::string bytes = std::get<std::string>(SerializeIniInfo(info));
    ASSERT_EQ(bytes.size(), 812u);
    std::ofstream(file_, std::ios::binary) << bytes.substr(0, 627);

    MessageBoxes boxes(QMessageBox::Yes);
    {
        Program program(file_);
        program.Start();
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_EQ(program.Options().Options().Folder.Text2[0], "/運賃データ/路線");
        EXPECT_EQ(program.Board().ChimeiCtl().ForeColor(), 0x00FF00u);
        EXPECT_EQ(program.Panel().geometry().topLeft(), QPoint(100, 100));
        EXPECT_EQ(program.Board().pos(), QPoint(10, 20));
        EXPECT_TRUE(program.Panel().close());
    }
    const IniInfo saved = std::get<IniInfo>(ParseIniInfo(ReadWholeFile(file_.string(), SIZE_MAX).value_or("")));
    EXPECT_EQ(saved.Options.Folder.Text2[0], "/運賃データ/路線");
    EXPECT_EQ(saved.Options.Sound.txtSelectSound[7], info.Options.Sound.txtSelectSound[7]);
    EXPECT_EQ(saved.Form, info.Form);
}

TEST_F(WholeProgram, ADamagedPanelPictureIsReportedOnceAtTheStart) {
    const fs::path picture = dir_ / "panel.bmp";
    std::ofstream(picture) << "this is a text file";
    IniInfo info;
    info.CtrlData = {1, 500, 0, 0, 0, 1500, 1500};
    int16_t* buttons = info.Options.Panel.Option3;  // per state; OFF from the user file
    buttons[0] = kCleared, buttons[1] = kSelected, buttons[7] = kCleared, buttons[6] = kSelected;
    info.Options.Panel.txtSelectPanel[0] = picture.string();
    std::ofstream(file_, std::ios::binary) << std::get<std::string>(SerializeIniInfo(info));

    // The options are applied twice at the start: the message comes once, over a panel that
    // paints (it waits for the settings to paint only while no other window shows).
    MessageBoxes boxes(QMessageBox::Ok);
    Program program(file_);
    program.Start();
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts.at(0).find("481"), std::string::npos);
    EXPECT_FALSE(boxes.windowsNotPainting);
    EXPECT_TRUE(program.Panel().updatesEnabled());
}

TEST_F(WholeProgram, AStoredListIndexTheListCannotTakeStopsTheLoad) {
    IniInfo info;
    info.Options.Degit.Command8[0] = 0x0000FF;  // the cells' background
    info.Options.Panel.Combo2 = 40;             // the list has twelve entries
    info.CtrlData = {1, 500, 0, 0, 0, 1500, 1500};
    std::ofstream(file_, std::ios::binary) << std::get<std::string>(SerializeIniInfo(info));

    MessageBoxes boxes(QMessageBox::Ok);
    Program program(file_);
    program.Start();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0],
              "エラー Code:380\r\n内容:プロパティの値が不正です。\r\n"
              "読めなかった設定ファイルは、終了時に上書きする前に「" +
                  file_.string() + ".bad」として残します。");
    EXPECT_EQ(program.Board().Degit(1).BackColor(), 0x0000FFu);         // applied before the options
    EXPECT_NE(program.Panel().geometry().topLeft(), QPoint(100, 100));  // the panel state is not
    EXPECT_EQ(program.Panel().HScroll1(0), 1);
}

// The stored plug-in is loaded with the settings: its list, remarks, preview size and companies;
// a stored file that is no plug-in stays in its box, without a message.
TEST_F(WholeProgram, TheStoredPluginIsLoadedWithoutAMessage) {
    IniInfo info;
    info.Options.Seiriken.chkUseSeiriPrev = 1;
    info.Options.Seiriken.txtSeiriPlgDir = TENLIO_SAMPLE_PLUGINS "/barcode.4SP";
    info.CtrlData = {1, 500, 0, 0, 0, 1500, 1500};
    std::ofstream(file_, std::ios::binary) << std::get<std::string>(SerializeIniInfo(info));
    {
        MessageBoxes boxes(QMessageBox::Ok);
        Program program(file_);
        program.Start();
        EXPECT_EQ(boxes.texts, std::vector<std::string>{});
        EXPECT_EQ(program.Options().Control<QListWidget>("List1")->count(), 10);
        EXPECT_FALSE(program.Options().Control<QPlainTextEdit>("txtPlginComment")->toPlainText().isEmpty());
        EXPECT_EQ(program.Panel().picSeirikenPrev().size(), QSize(220, 118));
        EXPECT_EQ(program.Panel().Combo1().count(), 2);
    }

    info.Options.Seiriken.txtSeiriPlgDir = TENLIO_SAMPLE_DIR "/0.csv";
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << std::get<std::string>(SerializeIniInfo(info));
    MessageBoxes boxes(QMessageBox::Ok);
    Program program(file_);
    program.Start();
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(program.Options().Control<QLineEdit>("txtSeiriPlgDir")->text(), TENLIO_SAMPLE_DIR "/0.csv");
    EXPECT_EQ(program.Options().Control<QListWidget>("List1")->count(), 0);
    EXPECT_EQ(program.Panel().Combo1().count(), 0);
}

}  // namespace
}  // namespace tenlio
