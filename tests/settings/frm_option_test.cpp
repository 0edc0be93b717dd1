// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/frm_option.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "components/qt_units.h"
#include "components/vk_degit.h"
#include "components/wrap_button.h"
#include "settings/ini_format.h"
#include "settings/option_layout.h"

namespace tenlio {
namespace {

using ::testing::ElementsAre;

// Writes down every call SetProp and SetOptionInfo make, in order.
class RecordingTarget : public OptionsTarget {
public:
    // Each entry is the call's short name and its values in decimal, so a colour given as 0x808080
    // in a test is looked for here as "8421504".
    std::vector<std::string> Calls;
    // What BacklightState() tells the dialog. A test sets it before SetProp or SetOptionInfo;
    // Backlight() below writes down its index but leaves State alone, so the answer stays the same
    // for the whole test.
    int16_t State = 0;

    void SetSeiriNumVisible(bool v) override { Log("visible", v); }
    void SeirikenNumSet(int16_t mode, int16_t pad) override { Log("numbers", mode, pad); }
    void SetSeiriNumColor(int32_t c) override { Log("labelcolor", c); }
    void SetFareCellColors(int32_t b, int32_t u, int32_t l) override { Log("cells", b, u, l); }
    void SetClockCellColors(int32_t b, int32_t u, int32_t l) override { Log("clock", b, u, l); }
    void SetChimeiBackColor(int32_t c) override { Log("back", c); }
    void SetChimeiForeColor(int32_t c) override { Log("fore", c); }
    void SetChimeiFontMode(int16_t m) override { Log("fontmode", m); }
    void SetChimeiFontBold(bool b) override { Log("fontbold", b); }
    void SetTsugiwaMode(int16_t m) override { Log("tsugiwamode", m); }
    void SetTsugiwaColor(int32_t c) override { Log("tsugiwacolor", c); }
    void SetTsugiwaFontMode(int16_t m) override { Log("tsugiwafont", m); }
    void SetTsugiwaBold(bool b) override { Log("tsugiwabold", b); }
    int16_t BacklightState() const override { return State; }
    void Backlight(int16_t i) override { Log("backlight", i); }

private:
    template <typename... T>
    void Log(const char* name, T... values) {
        // The fold over the comma operator appends the values in argument order. std::to_string
        // takes a bool or an int16_t as an int, so true is written "1".
        // SetFareCellColors(0x808080, 0x969696, 0x72D2F8) becomes "cells 8421504 9868950 7525112".
        std::string call = name;
        ((call += " " + std::to_string(values)), ...);
        Calls.push_back(call);
    }
};

TEST(frmOptionStart, FillsTheListsAndDatesLabel10Today) {
    frmOption dialog;
    EXPECT_FALSE(dialog.isVisible());
    const OptionInfo& o = dialog.Options();
    EXPECT_EQ(o.Seiriken.Label10, QDate::currentDate().toString("yyyy/MM/dd").toStdString());
    // Checks the shape by itself, since the line above would pass with any format that both sides
    // shared: months and days must be padded to two digits.
    EXPECT_TRUE(std::regex_match(o.Seiriken.Label10, std::regex(R"(\d{4}/\d{2}/\d{2})")));
    EXPECT_EQ(dialog.ListItems(OptionList::Combo2).size(), 12u);
    EXPECT_EQ(dialog.ListItems(OptionList::Combo2)[0], "1,2,3... 60 （既定の表示）");
    EXPECT_EQ(dialog.ListItems(OptionList::Combo4_3).size(), 60u);
    EXPECT_EQ(dialog.ListItems(OptionList::Combo1).size(), 150u);
    // Index 0 is a list's first entry and -1 is no selection. Both kinds of start value occur in a
    // fresh model, and SetProp must cope with the -1s.
    EXPECT_EQ(o.Panel.Combo2, 0);
    EXPECT_EQ(o.Degit.Combo4[4], 0);
    EXPECT_EQ(o.Chimei.Combo3, -1);
    EXPECT_EQ(o.Chimei.Combo6, -1);
}

// Most runs never open the dialog: its pages are made at the first show, showing the model as
// the settings left it.
// An edit of the model from outside the controls is told, and the controls show it, made or not.
TEST(frmOptionStart, AnEditOfTheModelIsToldAndShown) {
    frmOption dialog;
    int told = 0;
    QObject::connect(&dialog, &frmOption::OptionsChanged, [&told] { ++told; });
    dialog.EditOptions([](OptionInfo& o) { o.Folder.Text2[0] = "/before"; });
    EXPECT_EQ(told, 1);
    // Has to come before the first Control() call: that lookup works on a dialog never shown, so
    // it makes the pages when they are missing, and HasControls() would be true from then on.
    EXPECT_FALSE(dialog.HasControls()) << "an edit makes no controls";
    EXPECT_EQ(dialog.Control<QLineEdit>("Text2(0)")->text(), "/before");
    // Two fields change in one edit, yet the count goes from 1 to 2, not 3: OptionsChanged is told
    // once for an edit, after which the controls show both fields.
    dialog.EditOptions([](OptionInfo& o) {
        o.Folder.Text2[0] = "/routes";
        o.Seiriken.chkUseSeiriPrev = 1;
    });
    EXPECT_EQ(told, 2);
    EXPECT_EQ(dialog.Control<QLineEdit>("Text2(0)")->text(), "/routes");
    EXPECT_EQ(dialog.Control<QCheckBox>("chkUseSeiriPrev")->checkState(), Qt::Checked);
    EXPECT_TRUE(dialog.Control("Frame10")->isEnabled()) << "the rules follow the edit";
}

TEST(frmOptionStart, TheModelWorksBeforeThePagesAreMadeAndTheFirstShowMakesThem) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
    OptionInfo stored;
    stored.Panel.Check1 = 0;
    stored.Folder.Text2[1] = "/routes";
    stored.Chimei.Command9[0] = 0x123456;
    // SetOptionInfo gives an optional failure; an empty one converts to false and means that the
    // whole of the options was taken.
    ASSERT_FALSE(dialog.SetOptionInfo(stored));
    dialog.SetProp();
    EXPECT_FALSE(dialog.HasControls());
    // With no name given, findChild matches any widget below the dialog, so null means that not
    // even an unnamed helper widget was made. Control() would not do here, as it makes the pages
    // itself.
    EXPECT_EQ(dialog.findChild<QWidget*>(), nullptr);
    EXPECT_EQ(dialog.Options().Folder.Text2[1], "/routes");
    // 1193046 is 0x123456 in decimal: the stored colour reaches the target through the model while
    // no control exists.
    EXPECT_THAT(target.Calls, ::testing::Contains("back 1193046"));

    dialog.show();
    ASSERT_TRUE(dialog.HasControls());
    // findChild looks without making anything, so these lines show that show() made the pages, and
    // made them from the stored options instead of the defaults.
    EXPECT_EQ(dialog.findChild<QCheckBox*>("Check1")->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("Text2(1)")->text(), "/routes");
    EXPECT_TRUE(dialog.findChild<QWidget*>("Frame1(0)")->isVisible());
    EXPECT_FALSE(dialog.findChild<QWidget*>("Frame1(1)")->isVisible());
    dialog.hide();
}

TEST(frmOptionSetProp, AppliesEveryOptionInOrderAndPassesNoSelectionOn) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
    dialog.SetProp();
    // ElementsAre fixes both the calls and their order. The numbers are the defaults in decimal:
    // 16777215 is 0xFFFFFF and 65535 is 0x00FFFF. The two font modes and the tsugiwa mode arrive
    // as -1, a list without a selection, and the target has to accept that value. The label colour
    // is the one for backlight 0, the State of a fresh target.
    EXPECT_THAT(target.Calls,
                ElementsAre("visible 1", "numbers 0 0", "labelcolor 16777215", "cells 8421504 9868950 7525112",
                            "clock 8421504 9868950 7525112", "back 8421504", "fore 65535", "fontmode -1", "fontbold 0",
                            "tsugiwamode -1", "tsugiwacolor 65535", "tsugiwafont -1", "tsugiwabold 0", "backlight 0"));
}

TEST(frmOptionSetProp, OnlyACheckedBoxMakesTheLineBold) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
    // A check box is stored as 0 off, 1 on or 2 greyed. Bold asks for exactly 1, so 2 gives
    // "fontbold 0"; the enabling rules differ, as AGreyedBoxCountsAsOn shows, so the two must not
    // share one test for "checked".
    dialog.Options().Chimei.Check4 = 2;  // greyed
    dialog.Options().Chimei.Check5 = 1;
    dialog.SetProp();
    EXPECT_THAT(target.Calls, testing::Contains("fontbold 0"));
    EXPECT_THAT(target.Calls, testing::Contains("tsugiwabold 1"));
}

TEST(frmOptionSetProp, LabelColourAndPictureFollowTheBacklight) {
    struct Case {
        int16_t Backlight;
        const char* Color;
        const char* Click;
    };
    // The backlight's index picks the label colour from Command5. 12648384 is 0xC0FFC0, the
    // default for index 1, and 255 is the 0x0000FF set below for index 2. An index of -1 has no
    // entry in that table and must not be used to read it.
    const Case cases[] = {
        {1, "labelcolor 12648384", "backlight 1"},
        {2, "labelcolor 255", "backlight 2"},
        {-1, "labelcolor 0", "backlight 2"},  // no button selected: black, and the ON2 picture
    };
    for (const Case& c : cases) {
        // A fresh dialog and target for each case, so that Contains cannot be met by a call left
        // from the case before.
        frmOption dialog;
        RecordingTarget target;
        target.State = c.Backlight;
        dialog.SetTarget(&target);
        dialog.Options().Panel.Command5[2] = 0x0000FF;
        dialog.Options().Panel.Check1 = 0;
        dialog.SetProp();
        // The labels take their colour, and the backlight's picture comes last.
        EXPECT_THAT(target.Calls, testing::Contains("visible 0"));
        EXPECT_THAT(target.Calls, testing::Contains(c.Color)) << c.Backlight;
        EXPECT_EQ(target.Calls.back(), c.Click) << c.Backlight;
    }
}

TEST(frmOptionSetOptionInfo, TakesStoredOptionsAndShowsThePanelForTheBacklight) {
    frmOption dialog;
    RecordingTarget target;
    target.State = 1;
    dialog.SetTarget(&target);
    std::string loaded;
    // Stands in for the loading of a plug-in: it keeps the path it was given, and the test
    // compares that with the stored txtSeiriPlgDir.
    dialog.SetPluginLoader([&](const std::string& path) { loaded = path; });

    OptionInfo stored;
    stored.Folder.Text2[0] = "/routes";
    stored.Panel.Combo2 = 5;
    stored.Select(OptionGroup::Option3, 1);
    stored.Select(OptionGroup::Option3, 2);
    stored.Panel.txtSelectPanel[1] = "/pictures/on1.bmp";
    // The highest index that fits: the list has 60 entries, 0 to 59. The next test stores 60 and
    // is refused.
    stored.Degit.Combo4[3] = 59;
    stored.Chimei.Combo6 = 2;
    stored.Sound.txtSelectSound[10] = "三.wav";
    stored.Seiriken.txtSeiriPlgDir = "/tickets/a.4SP";
    // A stored date replaces today's date that the constructor put in; the comparison of the whole
    // options below would fail if the dialog dated it anew.
    stored.Seiriken.Label10 = "2020/01/02";
    ASSERT_FALSE(dialog.SetOptionInfo(stored));
    EXPECT_EQ(dialog.GetOptionInfo(), stored);
    // Taking the options makes a single call on the target, the backlight's picture for the state
    // it reports. Colours, fonts and visibility reach the board when SetProp runs, so a load needs
    // both calls.
    EXPECT_THAT(target.Calls, ElementsAre("backlight 1"));
    EXPECT_EQ(loaded, "/tickets/a.4SP");
}

TEST(frmOptionSetOptionInfo, AListIndexItsListCannotTakeStopsThere) {
    frmOption dialog;
    OptionInfo stored;
    stored.Degit.Command8[0] = 0x123456;
    stored.Degit.Combo4[1] = 60;  // cells 1 to 60: index 60 is past the end
    stored.Chimei.Command9[0] = 0x654321;
    // The options are taken field by field and the first one refused ends it, with nothing rolled
    // back. Here Command8[0] is already taken, Combo4[1] keeps its former 0, and Command9[0],
    // which comes later, keeps its default. A caller that gets a failure therefore holds a mix of
    // old and new options.
    const auto failure = dialog.SetOptionInfo(stored);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code, 380);
    EXPECT_EQ(dialog.Options().Degit.Command8[0], 0x123456) << "set before the failure";
    EXPECT_EQ(dialog.Options().Degit.Combo4[1], 0);
    EXPECT_EQ(dialog.Options().Chimei.Command9[0], 0x808080) << "after the failure";
}

// ---- the pages -------------------------------------------------------------------------------

QString Caption(const QWidget* w) {
    // The three kinds name their caption differently, and a group box is not an abstract button,
    // so each needs its own cast. Other widgets give a null QString, which compares equal to an
    // empty one: that is how the "" expected of Combo4(4) below is met.
    if (auto* frame = qobject_cast<const QGroupBox*>(w)) return frame->title();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    return {};
}

TEST(frmOptionPages, ControlsStandInTheirContainersWithTheirKindsCaptionsAndPlaces) {
    frmOption dialog;
    // Needed before findChildren: unlike Control(), it does not make the pages, and the loop would
    // have nothing to go through.
    dialog.MakeControls();
    // Every control is found by its name: no two share one.
    std::set<QString> names;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Leaves out unnamed widgets and those whose names begin with "qt_", the prefix Qt gives
        // to the inner parts of its own widgets, such as a list's viewport. Those repeat from one
        // list to the next. insert() gives false in `second` when the name was there already.
        if (!name.isEmpty() && !name.startsWith("qt_")) {
            EXPECT_TRUE(names.insert(name).second) << name.toStdString();
        }
    }
    // Keeps the uniqueness check from passing on an empty or half-made dialog.
    EXPECT_GT(names.size(), 150u);

    // Places, kinds and captions as the design gives them, one or more of each kind and page.
    struct Spot {
        const char* Name;
        // Compared with inherits(), so a subclass passes for its base: a WrapCheckBox counts as a
        // QCheckBox. A class inside a namespace needs its full name, as "tenlio::Vk_Degit" has.
        const char* Class;
        const char* Container;
        // In twips and relative to Container, just as QWidget::geometry() is relative to the
        // parent. ToQRect turns it into pixels before the two are compared.
        TwipsRect Rect;
        // nullptr leaves the caption unchecked; "" is checked and demands that there be none.
        const char* Caption;
    };
    const Spot spots[] = {
        {"Option1(0)", "QPushButton", "frmOption", {90, 45, 1250, 833}, "運賃データと\u3000放送用データ"},
        {"Option1(5)",
         "QPushButton",
         "frmOption",
         {90, 4260, 1250, 833},
         "\u3000\u3000整理券\u3000\u3000\u3000プレビュー"},
        {"Frame1(4)",
         "QGroupBox",
         "frmOption",
         {1455, 75, 8000, 5000},
         "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"},
        {"Command4", "QPushButton", "frmOption", {7995, 5145, 1380, 375}, "OK"},
        {"Text2(0)", "QLineEdit", "Frame1(0)", {465, 795, 6645, 315}, nullptr},
        {"Check1", "QCheckBox", "Frame1(1)", {285, 315, 2835, 210}, "整理券番号自動表示機能を使用"},
        {"Command5(1)", "QPushButton", "Frame3", {1215, 1455, 960, 270}, nullptr},
        {"Combo2", "QComboBox", "Frame3", {135, 2130, 3270, 300}, nullptr},
        {"Option3(6)", "QRadioButton", "Frame6(0)", {1635, 225, 1560, 195}, "ユーザーパネル"},
        {"Combo4(4)", "QComboBox", "Frame5(1)", {1410, 1875, 825, 300}, ""},
        {"Vk_Degit1", "tenlio::Vk_Degit", "Frame5(0)", {6795, 390, 780, 300}, nullptr},
        {"Label1(10)", "QLabel", "Frame2(0)", {105, 2235, 855, 270}, "「2」の場合"},
        {"Option7(1)", "QRadioButton", "Frame9", {4005, 225, 3135, 420}, "非同期再生(サウンドを再生しながら放送開始)"},
        {"chkUseSeiriPrev", "QCheckBox", "Frame1(5)", {330, 225, 3210, 285}, "整理券プレビュー機能を使用する"},
        {"List1", "QListWidget", "Frame10", {90, 1020, 4515, 1500}, nullptr},
        {"txtPlginComment", "QPlainTextEdit", "Frame10", {4665, 1005, 2955, 1515}, nullptr},
        {"Label10", "QLabel", "Frame7", {2235, 1260, 1335, 285}, nullptr},
        {"Option4(2)", "QRadioButton", "Frame7", {240, 1275, 1995, 240}, "右記の日付に固定"},
        {"Command7", "QPushButton", "Frame7", {3630, 1245, 1170, 315}, "日付選択..."},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.Name);
        QWidget* w = dialog.Control(spot.Name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(spot.Class)) << w->metaObject()->className();
        EXPECT_EQ(w->parentWidget()->objectName(), spot.Container);
        EXPECT_EQ(w->geometry(), ToQRect(spot.Rect));
        if (spot.Caption) {
            EXPECT_EQ(Caption(w), QString::fromUtf8(spot.Caption));
        }
    }
}

TEST(frmOptionPages, TheWindowAndWhatLiesInFront) {
    frmOption dialog;
    EXPECT_EQ(dialog.windowTitle(), "オプション");
    EXPECT_EQ(dialog.size(), QSize(632, 374));
    const Qt::WindowFlags flags = dialog.windowFlags();
    for (Qt::WindowType box : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(flags.testFlag(box)) << box;
    // Colours are stored with red in the lowest byte, the reverse of the usual RGB notation:
    // 0x00FFFF on the next line is red and green, that is yellow. A grey such as 0xC0C0C0 reads
    // the same either way.
    EXPECT_EQ(dialog.palette().color(QPalette::Window), ColorFromBgr(0xC0C0C0));
    EXPECT_EQ(dialog.Control("Label12")->palette().color(QPalette::Window), ColorFromBgr(0x00FFFF));

    // Later controls lie in front of earlier ones of the same container.
    const auto inFront = [&](const char* upper, const char* lower) {
        // Qt paints siblings in the order of their parent's child list, later ones on top, so a
        // higher index is further in front. Both names must belong to one container, because
        // indexOf gives -1 for a widget that is not in the list.
        const QObjectList& siblings = dialog.Control(upper)->parent()->children();
        return siblings.indexOf(dialog.Control(upper)) > siblings.indexOf(dialog.Control(lower));
    };
    EXPECT_TRUE(inFront("Check1", "Frame3"));
    EXPECT_TRUE(inFront("Label5(1)", "Label12"));
    for (auto [list, box] : {std::pair{"Combo4(0)", "Check3(0)"},
                             {"Combo4(1)", "Check3(1)"},
                             {"Combo4(2)", "Check3(2)"},
                             {"Combo4(4)", "Check3(3)"},
                             {"Combo4(3)", "Check3(3)"}}) {
        // Each list lies over the check box whose sentence it completes, and Check3(3) carries two
        // of them. Stacked behind, a list would be covered by its box and get no clicks; the next
        // line makes sure that the two do overlap, without which the order would mean nothing.
        EXPECT_TRUE(inFront(list, box)) << list;
        EXPECT_TRUE(dialog.Control(box)->geometry().contains(dialog.Control(list)->geometry().center())) << list;
    }

    auto* digit = dialog.Control<Vk_Degit>("Vk_Degit1");
    EXPECT_EQ(digit->Value(), DegitValue(std::string("123")));
    EXPECT_FALSE(digit->UserSet());
    EXPECT_EQ(digit->DegitSize(), 0);

    // The lists hold the entries the dialog's start filled, Combo3, 5 and 6 without a selection.
    EXPECT_EQ(dialog.Control<QComboBox>("Combo2")->count(), 12);
    EXPECT_EQ(dialog.Control<QComboBox>("Combo2")->currentText(), "1,2,3... 60 （既定の表示）");
    // The entries count from 1 and the indexes from 0, so the last of the 150 entries sits at 149.
    EXPECT_EQ(dialog.Control<QComboBox>("Combo1")->itemText(149), "150");
    EXPECT_EQ(dialog.Control<QComboBox>("Combo4(3)")->count(), 60);
    EXPECT_EQ(dialog.Control<QComboBox>("Combo4(3)")->currentIndex(), 0);
    for (const char* list : {"Combo3", "Combo5", "Combo6"})
        EXPECT_EQ(dialog.Control<QComboBox>(list)->currentIndex(), -1) << list;
    EXPECT_EQ(dialog.Control<QLabel>("Label10")->text().toStdString(), frmOption::TodayText());
}

// Whether the picture has dark (text) pixels in columns [from, to).
bool DarkIn(const QImage& image, int from, int to) {
    // The range is cut to the picture, so a caller may pass columns beyond either edge; one that
    // lies wholly outside gives false. The upper bound is exclusive, so that neighbouring ranges
    // such as [40, 43) and [43, 55) share no column.
    for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).lightness() < 100) return true;
    return false;
}

TEST(frmOptionPages, TheWordsAfterEachListFollowIt) {
    frmOption dialog;
    auto* box = dialog.Control<WrapCheckBox>("Check3(3)");
    const QRect column = dialog.Control("Combo4(4)")->geometry(), cell = dialog.Control("Combo4(3)")->geometry();
    // QRect::right() is the last column inside, hence the + 1 for the first free one; subtracting
    // the box's x turns the container's coordinates into the box's own. A list at x 100 that is 50
    // wide has right() 149, so for a box at x 20 the words could start at column 130, and the
    // stop, 3 pixels further, is 133.
    const int afterColumn = column.right() + 1 - box->x(), afterCell = cell.right() + 1 - box->x();
    EXPECT_EQ(box->CaptionStops(), std::vector<int>({afterColumn + 3, afterCell + 3}));
    EXPECT_EQ(dialog.Control<WrapCheckBox>("Check3(4)")->CaptionStops(), std::vector<int>{}) << "no list over it";

    box->resize(box->size());
    // grab() draws the box and its children but not its siblings, so the lists lying over it are
    // absent from the picture and the dark pixels found are those of the caption alone.
    const QImage picture = box->grab().toImage();
    EXPECT_FALSE(DarkIn(picture, afterColumn, afterColumn + 3)) << "the gap after the list";
    EXPECT_TRUE(DarkIn(picture, afterColumn + 3, afterColumn + 15)) << "列目 right after the column list";
    EXPECT_TRUE(DarkIn(picture, afterCell + 3, afterCell + 15)) << "コマ目 right after the cell list";
    EXPECT_TRUE(DarkIn(picture, afterCell + 80, afterCell + 100)) << "the sentence runs on to its end";
}

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    // Each channel is first freed of the sRGB curve, then weighted by how bright the eye finds it;
    // the weights add up to 1, so white has luminance 1 and black 0.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger over the smaller makes the order of the arguments irrelevant, and 0.05
    // keeps black from dividing by zero. White against black is 1.05 / 0.05 = 21; 0x808080 on
    // 0xC0C0C0, with luminances of about 0.22 and 0.53, gives about 2.2, less than the 3 asked for
    // below.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(frmOptionPages, DisabledCaptionsStandClearOfTheirFrames) {
    frmOption dialog;
    OptionInfo stored;
    stored.Panel.Check1 = 0;  // Frame3 and all it holds disabled; Check3(4) is, with Check3(0) off
    ASSERT_FALSE(dialog.SetOptionInfo(stored));
    dialog.show();
    for (const char* name : {"Label4(1)", "Label4(2)", "Label4(5)", "Check2", "Check3(4)"}) {
        SCOPED_TRACE(name);
        QWidget* caption = dialog.Control(name);
        ASSERT_FALSE(caption->isEnabled());
        // As the frame shows it: the text's pixel that stands out most from the frame's grey (right
        // of a box's square).
        QWidget* frame = caption->parentWidget();
        // Grabs the piece of the frame where the caption lies, not the caption itself, so the text
        // is seen on the ground it really has. geometry() fits as the area because it is in the
        // parent's coordinates.
        const QImage picture = frame->grab(caption->geometry()).toImage();
        // The ground is read close to the frame's lower left corner, 2 pixels in from the side and
        // above the bottom edge, a spot that has to stay free of captions and border for the
        // measurement to hold.
        const QColor back = frame->grab().toImage().pixelColor(2, frame->height() - 3);
        // Starting from the ground itself gives a contrast of 1, so a caption that is not painted
        // at all fails the check below. The loop then keeps the pixel with the highest contrast,
        // since the smoothed edges of the letters are blends of text and ground and would make the
        // text look paler than it is.
        QColor text = back;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = qobject_cast<QAbstractButton*>(caption) ? 18 : 0; x < picture.width(); ++x)
                if (Contrast(picture.pixelColor(x, y), back) > Contrast(text, back)) text = picture.pixelColor(x, y);
        // Together with the lightness check after it this bounds the disabled colour from both
        // sides: dark enough to read on the frame, yet not so dark that it passes for an enabled
        // caption.
        EXPECT_GE(Contrast(text, back), 3.0) << text.name().toStdString() << " on " << back.name().toStdString();
        // Still told apart from an enabled caption's black.
        EXPECT_GT(text.lightness(), 60) << text.name().toStdString();
    }
}

// How far a caption's ink reaches when its control is given room to spare on the side it could run
// out of: right for a caption on one line, down for one that wraps. The ink is what the caption adds
// to the control drawn without it.
QRect InkWithRoom(QWidget* control, bool wraps) {
    const QSize designed = control->size();
    // The extra room lets a caption that is too long be drawn in full, so its ink can be measured
    // beyond the designed edge. One that wraps gets room downwards only, because a greater width
    // would change where its lines break.
    control->resize(designed + (wraps ? QSize(0, 60) : QSize(200, 0)));
    // The control must be a button or a label: one of the two casts gives null, and the code below
    // goes to the label whenever there is no button.
    auto* button = qobject_cast<QAbstractButton*>(control);
    auto* label = qobject_cast<QLabel*>(control);
    const QString caption = button ? button->text() : label->text();
    const QImage with = control->grab().toImage();
    button ? button->setText("") : label->setText("");
    // Drawn at the same enlarged size as the first picture, so frames, check squares and
    // backgrounds cancel out and the pixels that differ belong to the caption.
    const QImage without = control->grab().toImage();
    button ? button->setText(caption) : label->setText(caption);
    // The caller compares the ink with the designed size, so both the caption and the size are put
    // back before returning.
    control->resize(designed);
    QRect ink;
    // Joins the differing pixels into their bounding rectangle. The union with a null rectangle is
    // the other rectangle, so the first pixel needs no special case, and with no difference the
    // result stays empty.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST(frmOptionPages, EveryCaptionFitsItsControl) {
    frmOption dialog;
    dialog.show();
    int looked = 0;
    for (int table = 0; table < kOptionTables; ++table)
        for (const OptionControl& c : OptionPlaces(table)) {
            // Controls without a caption have no ink to measure, and a frame's title belongs to a
            // group box, which InkWithRoom cannot take as it is neither button nor label.
            if (!*c.Caption || c.Kind == ControlKind::Frame) continue;
            SCOPED_TRACE(c.Name);
            QWidget* control = dialog.Control(c.Name);
            // A check box or option button lower than one and a half lines of its font is taken to
            // hold one line; the comparison is doubled to stay in whole numbers. With a font 16
            // pixels high, a box of 23 is one line (46 < 48) and one of 24 is not (48 < 48 fails).
            // Labels and push buttons are measured as wrapping.
            const bool oneLine = (c.Kind == ControlKind::CheckBox || c.Kind == ControlKind::OptionButton) &&
                                 2 * control->height() < 3 * control->fontMetrics().height();
            const QRect ink = InkWithRoom(control, !oneLine);
            EXPECT_FALSE(ink.isEmpty());
            // right() is the last inked column, so it may be at most width - 1. This decides for
            // captions on one line, which were given room to the right; those that wrap are
            // decided by the bottom or height checks below.
            EXPECT_LE(ink.right(), control->width() - 1) << "the caption's end is cut";
            // A label's lines run down from its top; other captions are centred in their height.
            if (c.Kind == ControlKind::Label)
                EXPECT_LE(ink.bottom(), control->height() - 1) << "the caption's last line is cut";
            else
                EXPECT_LE(ink.height(), control->height()) << "the caption's lines are cut";
            ++looked;
        }
    // Guards against a table walk that skips too much and so passes after looking at next to
    // nothing.
    EXPECT_GT(looked, 60);
}

TEST(frmOptionPages, PageButtonsBringTheirPageToTheFrontAndItStaysThere) {
    frmOption dialog;
    // Gives the index of the one frame not hidden, -1 when there is none and -2 when there are
    // several: with frames 1 and 3 showing, `shown` goes -1, 1, -2, and a further frame leaves it
    // at -2. isHidden() is asked because isVisible() is also false when merely the dialog or a
    // page around the frame is not showing.
    const auto front = [&](const char* frame, int count) {
        int shown = -1;
        for (int i = 0; i < count; ++i)
            if (!dialog.Control(QString("%1(%2)").arg(frame).arg(i))->isHidden()) shown = shown == -1 ? i : -2;
        return shown;
    };
    EXPECT_EQ(front("Frame1", 6), 0);
    EXPECT_EQ(front("Frame2", 2), 1) << "the step sounds first";
    dialog.show();
    QTest::mouseClick(dialog.Control("Option1(4)"), Qt::LeftButton);
    QTest::mouseClick(dialog.Control("Option5(0)"), Qt::LeftButton);
    EXPECT_EQ(front("Frame1", 6), 4);
    EXPECT_EQ(front("Frame2", 2), 0);
    EXPECT_TRUE(dialog.Control<QAbstractButton>("Option1(4)")->isChecked());
    EXPECT_FALSE(dialog.Control<QAbstractButton>("Option1(0)")->isChecked());
    EXPECT_TRUE(dialog.Control<QAbstractButton>("Option1(4)")->isChecked()) << "the sub-page buttons are a group apart";
    // The pages are made at the first show; a second one must leave the chosen page and sub-page
    // as they were.
    dialog.hide();
    dialog.show();
    EXPECT_EQ(front("Frame1", 6), 4);
    EXPECT_EQ(front("Frame2", 2), 0);
}

TEST(frmOptionPages, OnlyOkLeavesAndItAppliesTheOptions) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
    dialog.show();
    // A QDialog normally closes on Escape and on close(). Here both must leave it open, and
    // nothing may reach the target, since the options are applied by OK alone.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(target.Calls.empty());
    QTest::mouseClick(dialog.Control("Command4"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(target.Calls.back(), "backlight 0") << "SetProp ran";
}

// The state of every dependant: enabled, and shown within its page.
std::map<std::string, std::pair<bool, bool>> Dependants(frmOption& dialog) {
    // Notes two things for each name, because the rules use both: some dependants are merely
    // greyed and others vanish as well. isEnabled() is also false when a container is disabled;
    // isHidden() is the widget's own flag and can be read while its page is behind another.
    std::map<std::string, std::pair<bool, bool>> states;
    for (const char* name : {"Frame3", "Combo4(0)", "Check3(4)", "Combo4(1)", "Combo4(2)", "Combo4(3)", "Combo4(4)",
                             "Frame6(0)", "Frame6(1)", "Frame6(2)", "Frame10", "Frame7"}) {
        QWidget* w = dialog.Control(name);
        states[name] = {w->isEnabled(), !w->isHidden()};
    }
    return states;
}

TEST(frmOptionEnabling, TheUsersChangeAndStoredOptionsGiveTheSameStates) {
    struct Case {
        const char* Control;
        int Value;                         // what one click from the start gives, and what the stored options hold
        std::vector<std::string> Changed;  // the dependants that differ from the start
    };
    // In the last column are the dependants expected to change. Check3(4) has none, and it is
    // itself disabled while Check3(0) is off, so click() does nothing to it; its stored value of 1
    // is then tried through SetOptionInfo. The -1 for Option3(1) marks the one radio button of the
    // list, which is stored through Select().
    const Case cases[] = {
        {"Check1", 0, {"Frame3"}},
        {"Check3(0)", 1, {"Combo4(0)", "Check3(4)"}},
        {"Check3(1)", 1, {"Combo4(1)"}},
        {"Check3(2)", 1, {"Combo4(2)"}},
        {"Check3(3)", 1, {"Combo4(3)", "Combo4(4)"}},
        {"Check3(4)", 1, {}},
        {"Option3(1)", -1, {"Frame6(0)", "Frame6(1)", "Frame6(2)"}},
        {"chkUseSeiriPrev", 1, {"Frame10", "Frame7"}},
    };
    // The state of a fresh dialog serves as the base from which each case's expectation is built;
    // the four checks after it pin down one example of each kind, so a wrong base cannot pass
    // unseen.
    const auto start = [] {
        frmOption dialog;
        return Dependants(dialog);
    }();
    EXPECT_EQ(start.at("Frame3"), std::pair(true, true));
    EXPECT_EQ(start.at("Combo4(3)"), std::pair(false, true));
    EXPECT_EQ(start.at("Frame6(1)"), std::pair(false, false));
    EXPECT_EQ(start.at("Frame7"), std::pair(false, false));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control);
        auto flipped = start;
        for (const std::string& name : c.Changed) {
            auto& [enabled, shown] = flipped.at(name);
            // Frames other than Frame3 are hidden when off, the rest stay in sight greyed. So
            // Frame7 goes from (false, false) to (true, true), Combo4(0) from (false, true) to
            // (true, true), and Frame3 from (true, true) to (false, true).
            const bool hides = !shown || (name.rfind("Frame", 0) == 0 && name != "Frame3");
            enabled = !enabled;
            if (hides) shown = enabled;
        }

        frmOption clicked;
        clicked.show();
        clicked.Control<QAbstractButton>(c.Control)->click();
        EXPECT_EQ(Dependants(clicked), flipped) << "by a click";
        clicked.Control<QAbstractButton>(c.Control)->click();
        // A second click turns a check box back, but a selected radio button stays selected. The
        // way back for Option3 is to select another of its group, which the end of this test does.
        if (std::string(c.Control) != "Option3(1)") {
            EXPECT_EQ(Dependants(clicked), start) << "clicked again";
        }

        frmOption loaded;
        OptionInfo stored;
        // Stores by hand what the click gave. For the Check3 boxes the index is character 7 of the
        // name, the digit between the parentheses: "Check3(2)" gives '2' - '0' = 2.
        if (c.Value == -1)
            stored.Select(OptionGroup::Option3, 1);
        else if (std::string(c.Control) == "Check1")
            stored.Panel.Check1 = 0;
        else if (std::string(c.Control) == "chkUseSeiriPrev")
            stored.Seiriken.chkUseSeiriPrev = 1;
        else
            stored.Degit.Check3[c.Control[7] - '0'] = 1;
        ASSERT_FALSE(loaded.SetOptionInfo(stored));
        EXPECT_EQ(Dependants(loaded), flipped) << "by SetOptionInfo";
    }

    frmOption dialog;
    dialog.Control<QAbstractButton>("Option3(1)")->click();
    dialog.Control<QAbstractButton>("Option3(0)")->click();
    EXPECT_EQ(Dependants(dialog), start) << "Option3(0) hides the three frames again";
}

TEST(frmOptionEnabling, AGreyedBoxCountsAsOn) {
    frmOption dialog;
    OptionInfo stored;
    // The model's numbers are not Qt's: greyed is 2 here but Qt::PartiallyChecked is 1, and on is
    // 1 here but Qt::Checked is 2. A plain cast between them would swap the two states.
    stored.Panel.Check1 = 2;
    stored.Degit.Check3[3] = 2;
    ASSERT_FALSE(dialog.SetOptionInfo(stored));
    EXPECT_EQ(dialog.Control<QCheckBox>("Check3(3)")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(dialog.Control("Combo4(3)")->isEnabled());
    EXPECT_TRUE(dialog.Control("Frame3")->isEnabled());
    dialog.Control<QAbstractButton>("Check3(3)")->click();  // greyed to on
    EXPECT_EQ(dialog.Options().Degit.Check3[3], 1);
    dialog.Control<QAbstractButton>("Check3(3)")->click();
    EXPECT_EQ(dialog.Options().Degit.Check3[3], 0);
    EXPECT_FALSE(dialog.Control("Combo4(3)")->isEnabled());
}

TEST(frmOptionSetOptionInfo, TheControlsShowWhatWasTakenAndKeepTheRest) {
    frmOption dialog;
    OptionInfo stored;
    stored.Folder.Text2[0] = "/routes";
    // Both buttons of an exclusive pair are stored as selected, which the controls cannot show.
    // They are set in order and the later one wins, so Option6(1) ends up checked and Option6(0)
    // not.
    stored.Sound.Option6[0] = stored.Sound.Option6[1] = -1;
    stored.Sound.txtSelectSound[7] = "/sounds/step.wav";
    // One past the end, as the 150 entries have the indexes 0 to 149, so this is where the taking
    // stops. Text2, Option6 and txtSelectSound(7) come before it and are shown; txtSelectSound(8)
    // and Option2 come after it and keep what they had.
    stored.Sound.Combo1 = 150;
    stored.Sound.txtSelectSound[8] = "/sounds/one.wav";
    stored.Select(OptionGroup::Option2, 3);
    const auto failure = dialog.SetOptionInfo(stored);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code, 380);
    EXPECT_EQ(dialog.Control<QLineEdit>("Text2(0)")->text(), "/routes");
    EXPECT_FALSE(dialog.Control<QRadioButton>("Option6(0)")->isChecked());
    EXPECT_TRUE(dialog.Control<QRadioButton>("Option6(1)")->isChecked());
    EXPECT_EQ(dialog.Control<QLineEdit>("txtSelectSound(7)")->text(), "/sounds/step.wav");
    EXPECT_EQ(dialog.Control<QComboBox>("Combo1")->currentIndex(), 0);
    EXPECT_EQ(dialog.Control<QLineEdit>("txtSelectSound(8)")->text(), "");
    EXPECT_TRUE(dialog.Control<QRadioButton>("Option2(2)")->isChecked());
    EXPECT_FALSE(dialog.Control<QRadioButton>("Option2(3)")->isChecked());

    // A frame whose stored buttons are all 0 shows none selected.
    stored = OptionInfo{};
    stored.Sound.Option7[0] = 0;
    ASSERT_FALSE(dialog.SetOptionInfo(stored));
    // Qt does not let the checked button of an exclusive group be unchecked on its own, so
    // setChecked(false) is not enough to show an empty selection; the dialog has to get round the
    // exclusiveness for this case.
    EXPECT_FALSE(dialog.Control<QRadioButton>("Option7(0)")->isChecked());
    EXPECT_FALSE(dialog.Control<QRadioButton>("Option7(1)")->isChecked());
}

TEST(frmOptionControls, EveryChangeEditsTheModelAtOnce) {
    frmOption dialog;
    dialog.show();
    const std::string path = "/home/driver/Documents/バス/運賃データ/とても長いフォルダーの名前/系統/2024年度版";
    auto* text = dialog.Control<QLineEdit>("Text2(1)");
    // Sends the text as one committed string, the way an input method does, where keyClicks below
    // sends single key presses. Both routes must reach the model.
    QInputMethodEvent typed;  // Japanese arrives through the input method
    typed.setCommitString(QString::fromStdString(path));
    QApplication::sendEvent(text, &typed);
    EXPECT_EQ(dialog.Options().Folder.Text2[1], path);
    EXPECT_EQ(text->toolTip().toStdString(), path);
    QTest::keyClicks(dialog.Control<QLineEdit>("txtSelectSound(10)"), "x.wav");
    EXPECT_EQ(dialog.View().txtSelectSound(10), "x.wav");

    dialog.Control<QComboBox>("Combo6")->setCurrentIndex(2);
    EXPECT_EQ(dialog.View().Combo6(), 2);
    dialog.Control<QAbstractButton>("Option2(1)")->click();
    EXPECT_TRUE(dialog.View().Option2(1));
    EXPECT_FALSE(dialog.View().Option2(0));
    // click() does nothing on a disabled button, and Frame7, which holds this one, is off until
    // chkUseSeiriPrev is on. The same click after that box is checked selects it.
    dialog.Control<QAbstractButton>("Option4(2)")->click();
    EXPECT_FALSE(dialog.View().Option4(2)) << "in a frame that is off";
    dialog.Control<QAbstractButton>("chkUseSeiriPrev")->click();
    dialog.Control<QAbstractButton>("Option4(2)")->click();
    EXPECT_TRUE(dialog.View().Option4(2));
    dialog.Control<QAbstractButton>("Check5")->click();
    EXPECT_EQ(dialog.Options().Chimei.Check5, 1);

    // A path set from elsewhere shows its end, with all of it in the tooltip.
    dialog.Options().Sound.txtSelectSound[0] = path + "/route.wav";
    // Options() hands out the model itself, and a write through a reference cannot be noticed, so
    // the controls have to be told to show it. EditOptions does that by itself.
    dialog.ShowOptions();
    auto* sound = dialog.Control<QLineEdit>("txtSelectSound(0)");
    EXPECT_EQ(sound->cursorPosition(), sound->text().size());
    EXPECT_EQ(sound->toolTip().toStdString(), path + "/route.wav");
}

// Pickers that record their calls and answer as told.
struct FakePickers {
    std::vector<std::string> Calls;
    int32_t Colour = 0;  // 0: cancel
    std::string Answer;  // empty: cancel
    // The pickers hold a pointer to this struct, so it must stay where it is for as long as the
    // dialog may call them.
    OptionPickers Make() {
        OptionPickers p;
        p.ChooseColor = [this](QWidget* owner, int32_t& colour, CustomColourTable& custom) {
            // Written before the answer replaces it, so the entry holds the colour the dialog
            // passed in, the one the picker is to start from.
            Calls.push_back("colour " + std::to_string(colour) + (owner ? "" : " without owner"));
            // Returning 0 leaves both the colour and the custom table untouched, as a cancelled
            // picker must. Since 0 is also black, this fake cannot answer with black.
            if (Colour == 0) return 0;
            colour = Colour;
            custom[0] = Colour;
            return 1;
        };
        p.FileDlg = [this](QWidget*, int32_t flags, const std::string& filter, const std::string& text,
                           const std::string& title) {
            // The filter contains NULs, so the entry takes just its length, and LastFilter keeps
            // the bytes for tests that compare them.
            Calls.push_back("file " + std::to_string(flags) + " " + title + " [" + text + "] " +
                            std::to_string(filter.size()));
            LastFilter = filter;
            return Answer;
        };
        p.FolderDlg = [this](QWidget*, const std::string& prompt) {
            Calls.push_back("folder " + prompt);
            return Answer;
        };
        p.OpenFolder = [this](const std::string& folder) { Calls.push_back("open " + folder); };
        return p;
    }
    std::string LastFilter;
};

// A literal with its NULs.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    // A string made from the pointer alone would end at the first NUL. N counts the terminator the
    // compiler adds, so N - 1 drops that one and keeps those written out: Bytes("a\0b") has N = 4
    // and gives 3 bytes.
    return std::string(literal, N - 1);
}

std::vector<QString> PickerButtons() {
    std::vector<QString> buttons;
    for (const char* name : {"Command3", "Command10"})
        for (int i = 0; i < 2; ++i)
            buttons.push_back(QString("%1(%2)").arg(name).arg(i));
    for (const char* name : {"Command5", "Command6", "Command8", "Command9"})
        for (int i = 0; i < 3; ++i)
            buttons.push_back(QString("%1(%2)").arg(name).arg(i));
    // Ten sound buttons; index 2 is not among them. With the four Command3 and Command10 buttons
    // and the twelve of the other names, the list has 26.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        buttons.push_back(QString("cmdSelectSound(%1)").arg(i));
    return buttons;
}

TEST(frmOptionPickers, CancellingAnyPickerChangesNothing) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
    CustomColourTable custom{};
    // The seventeenth entry, for which Qt's colour dialog has no place among its 16 custom
    // colours. It must come through a cancelled picker unchanged as well.
    custom[16] = 77;
    dialog.SetCustColors(&custom);
    FakePickers pickers;
    dialog.SetPickers(pickers.Make());
    OptionInfo before;
    before.Folder.Text2[0] = "/routes";
    before.Sound.txtSelectSound[7] = "/sounds/step.wav";
    before.Select(OptionGroup::Option3, 1);  // the picture pickers are in sight
    ASSERT_FALSE(dialog.SetOptionInfo(before));
    before = dialog.GetOptionInfo();
    // SetOptionInfo has just shown the backlight's picture on the target; without the clearing,
    // the check at the end that nothing was called would fail on that entry.
    target.Calls.clear();

    dialog.show();
    const std::vector<QString> buttons = PickerButtons();
    for (const QString& name : buttons)
        dialog.Control<QAbstractButton>(name)->click();
    // Every button must have asked exactly once. One that was disabled would ignore click() and
    // leave the count short, which is why Option3(1) is selected above.
    EXPECT_EQ(pickers.Calls.size(), buttons.size());
    EXPECT_EQ(dialog.GetOptionInfo(), before);
    CustomColourTable untouched{};
    untouched[16] = 77;
    EXPECT_EQ(custom, untouched);
    EXPECT_TRUE(target.Calls.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message";
    EXPECT_EQ(dialog.Control<QLineEdit>("txtSelectSound(7)")->text(), "/sounds/step.wav");
}

TEST(frmOptionPickers, EachPickerIsAskedAsTheDesignSaysAndItsAnswerTaken) {
    frmOption dialog;
    FakePickers pickers;
    dialog.SetPickers(pickers.Make());
    dialog.Options().Sound.txtSelectSound[9] = "/sounds/two.wav";

    pickers.Answer = "/data/broadcast";
    dialog.Control<QAbstractButton>("Command3(1)")->click();
    EXPECT_EQ(pickers.Calls.back(), "folder フォルダーを選択してください");
    EXPECT_EQ(dialog.View().Text2(1), "/data/broadcast");
    EXPECT_EQ(dialog.Control<QLineEdit>("Text2(1)")->text(), "/data/broadcast");
    // Opens the folder that was chosen a moment ago, which shows that the button reads the current
    // option and not the value the dialog began with.
    dialog.Control<QAbstractButton>("Command10(1)")->click();
    EXPECT_EQ(pickers.Calls.back(), "open /data/broadcast");

    pickers.Answer = "/sounds/KEY.WAV";
    dialog.Control<QAbstractButton>("cmdSelectSound(9)")->click();
    // The present file stands in the brackets, so the picker can start from it; it came from the
    // model, which was written directly above.
    EXPECT_EQ(pickers.Calls.back(),
              "file 0 サウンドの選択 [/sounds/two.wav] " + std::to_string(pickers.LastFilter.size()));
    EXPECT_EQ(pickers.LastFilter, Bytes("Waveサウンド(*.wav)\0*.wav\0MIDIサウンド(*.mid)\0*.mid\0\0"));
    EXPECT_EQ(dialog.View().txtSelectSound(9), "/sounds/KEY.WAV");

    // The picture buttons are in frames that are off until the user panel choice is made by
    // Option3, and a click on them would otherwise do nothing.
    dialog.Control<QAbstractButton>("Option3(1)")->click();
    pickers.Answer = "/pictures/on2.jpg";
    dialog.Control<QAbstractButton>("Command6(2)")->click();
    EXPECT_THAT(pickers.Calls.back(), testing::StartsWith("file 0 パネル画像の選択 [] "));
    EXPECT_EQ(pickers.LastFilter,
              Bytes("ビットマップ(*.bmp)\0*.bmp\0GIF画像(*.gif)\0*.gif\0JPEG画像(*.jpg)\0*.jpg\0\0"));
    EXPECT_EQ(dialog.Options().Panel.txtSelectPanel[2], "/pictures/on2.jpg");
}

TEST(frmOptionPickers, ADigitColourShowsInThePreviewAtOnceAndOnTheBoardAtOk) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
    FakePickers pickers;
    pickers.Colour = 0x123456;
    dialog.SetPickers(pickers.Make());
    dialog.show();

    dialog.Control<QAbstractButton>("Command8(1)")->click();
    EXPECT_EQ(pickers.Calls.back(), "colour " + std::to_string(0x969696)) << "starts at the button's colour";
    auto* digit = dialog.Control<Vk_Degit>("Vk_Degit1");
    // Button 1 feeds the digit's base colour. The two checks after it make sure that the other two
    // colours of the preview kept their defaults.
    EXPECT_EQ(digit->BaseForeColor(), 0x123456u);
    EXPECT_EQ(digit->BackColor(), 0x808080u);
    EXPECT_EQ(digit->DegitForeColor(), 0x72D2F8u);
    EXPECT_EQ(dialog.Options().Degit.Command8[1], 0x123456);
    EXPECT_TRUE(target.Calls.empty()) << "the board waits for OK";

    QTest::mouseClick(dialog.Control("Command4"), Qt::LeftButton);
    // 1193046 is 0x123456, the new colour, in the middle place; 8421504 and 7525112 are the
    // unchanged 0x808080 and 0x72D2F8. SetProp gives the fare cells and the clock the same three.
    EXPECT_THAT(target.Calls, testing::Contains("cells 8421504 1193046 7525112"));
    EXPECT_THAT(target.Calls, testing::Contains("clock 8421504 1193046 7525112"));
}

// Answers the colour picker the next modal call opens.
void AnswerColourPicker(std::function<void(QColorDialog&)> answer) {
    // Must be called before the click that opens the picker: click() does not return until the
    // picker closes, and the timer fires inside the picker's own event loop, where it is the
    // active modal widget. Called afterwards, it would come too late and the test would wait for
    // ever.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* picker = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        answer(*picker);
    });
}

TEST(frmOptionPickers, CustomColoursSurviveAPickerRoundTripAndARestart) {
    CustomColourTable custom{};
    custom[1] = 0x0000FF;  // red
    custom[16] = 77;
    {
        frmOption dialog;
        dialog.SetCustColors(&custom);
        AnswerColourPicker([](QColorDialog& picker) {
            EXPECT_EQ(picker.currentColor(), ColorFromBgr(0x00FFFF)) << "starts at the button's colour";
            EXPECT_EQ(QColorDialog::customColor(1), QColor(255, 0, 0));
            // Qt keeps its custom colours in one table for the whole process, so this stands for
            // the user defining one in the picker. Accepting must copy it back into the dialog's
            // table, entry 5.
            QColorDialog::setCustomColor(5, QColor(0, 255, 0));
            picker.setCurrentColor(QColor(0, 0, 255));
            picker.accept();
        });
        dialog.Control<QAbstractButton>("Command9(1)")->click();
        // Pure blue is QColor(0, 0, 255) in Qt but 0xFF0000 in the stored form, where blue is the
        // highest byte.
        EXPECT_EQ(dialog.Options().Chimei.Command9[1], 0xFF0000);
        EXPECT_EQ(custom[5], 0x00FF00);
        EXPECT_EQ(custom[1], 0x0000FF);
        EXPECT_EQ(custom[16], 77) << "the seventeenth is kept as read";
    }

    // The settings file keeps the table; the next run's picker starts with it.
    IniInfo saved;
    saved.CustColors = custom;
    const auto bytes = SerializeIniInfo(saved);
    const auto read = ParseIniInfo(std::get<std::string>(bytes));
    CustomColourTable restarted = std::get<IniInfo>(read).CustColors;
    EXPECT_EQ(restarted, custom);
    // Spoils Qt's process-wide table, which still holds the green from the first half. The picker
    // below can then find green at 5 only if the dialog puts its own table in before opening, as
    // it must after a real restart.
    QColorDialog::setCustomColor(5, Qt::white);
    frmOption dialog;
    dialog.SetCustColors(&restarted);
    AnswerColourPicker([](QColorDialog& picker) {
        EXPECT_EQ(QColorDialog::customColor(5), QColor(0, 255, 0));
        // Changes Qt's table and then cancels, so the comparison below fails if the dialog copies
        // the table back without looking at the picker's result.
        QColorDialog::setCustomColor(5, Qt::black);
        picker.reject();
    });
    dialog.Control<QAbstractButton>("Command5(0)")->click();
    EXPECT_EQ(restarted, custom) << "a cancelled picker gives nothing back";
    EXPECT_EQ(dialog.Options().Panel.Command5[0], 0xFFFFFF);
}

}  // namespace
}  // namespace tenlio
