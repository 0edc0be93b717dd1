#include "settings/frm_option.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDate>
#include <regex>
#include <string>
#include <vector>

namespace tenlio {
namespace {

using ::testing::ElementsAre;

// Writes down every call SetProp and SetOptionInfo make, in order.
class RecordingTarget : public OptionsTarget {
public:
    std::vector<std::string> Calls;
    int16_t Backlight = 0;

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
    int16_t BacklightState() const override { return Backlight; }
    void Option4_Click(int16_t i) override { Log("backlight", i); }

private:
    template <typename... T>
    void Log(const char* name, T... values) {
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
    EXPECT_TRUE(std::regex_match(o.Seiriken.Label10, std::regex(R"(\d{4}/\d{2}/\d{2})")));
    EXPECT_EQ(dialog.ListItems(OptionList::Combo2).size(), 12u);
    EXPECT_EQ(dialog.ListItems(OptionList::Combo2)[0], "1,2,3... 60 （既定の表示）");
    EXPECT_EQ(dialog.ListItems(OptionList::Combo4_3).size(), 60u);
    EXPECT_EQ(dialog.ListItems(OptionList::Combo1).size(), 150u);
    EXPECT_EQ(o.Panel.Combo2, 0);
    EXPECT_EQ(o.Degit.Combo4[4], 0);
    EXPECT_EQ(o.Chimei.Combo3, -1);
    EXPECT_EQ(o.Chimei.Combo6, -1);
}

TEST(frmOptionSetProp, AppliesEveryOptionInOrderAndPassesNoSelectionOn) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
    dialog.SetProp();
    EXPECT_THAT(target.Calls,
                ElementsAre("visible 1", "numbers 0 0", "labelcolor 16777215", "cells 8421504 9868950 7525112",
                            "clock 8421504 9868950 7525112", "back 8421504", "fore 65535", "fontmode -1", "fontbold 0",
                            "tsugiwamode -1", "tsugiwacolor 65535", "tsugiwafont -1", "tsugiwabold 0", "backlight 0"));
}

TEST(frmOptionSetProp, OnlyACheckedBoxMakesTheLineBold) {
    frmOption dialog;
    RecordingTarget target;
    dialog.SetTarget(&target);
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
    const Case cases[] = {
        {1, "labelcolor 12648384", "backlight 1"},
        {2, "labelcolor 255", "backlight 2"},
        {-1, "labelcolor 0", "backlight 2"},  // no button selected: black, and the ON2 picture
    };
    for (const Case& c : cases) {
        frmOption dialog;
        RecordingTarget target;
        target.Backlight = c.Backlight;
        dialog.SetTarget(&target);
        dialog.Options().Panel.Command5[2] = 0x0000FF;
        dialog.Options().Panel.Check1 = 0;
        dialog.SetProp();
        EXPECT_EQ(target.Calls.front(), "visible 0");
        EXPECT_EQ(target.Calls[2], c.Color) << c.Backlight;
        EXPECT_EQ(target.Calls.back(), c.Click) << c.Backlight;
    }
}

TEST(frmOptionSetOptionInfo, TakesStoredOptionsAndShowsThePanelForTheBacklight) {
    frmOption dialog;
    RecordingTarget target;
    target.Backlight = 1;
    dialog.SetTarget(&target);
    std::string loaded;
    dialog.SetPluginLoader([&](const std::string& path) { loaded = path; });

    OptionInfo stored;
    stored.Folder.Text2[0] = "/routes";
    stored.Panel.Combo2 = 5;
    stored.SelectOption3(1);
    stored.SelectOption3(2);
    stored.Panel.txtSelectPanel[1] = "/pictures/on1.bmp";
    stored.Degit.Combo4[3] = 59;
    stored.Chimei.Combo6 = 2;
    stored.Sound.txtSelectSound[10] = "三.wav";
    stored.Seiriken.txtSeiriPlgDir = "/tickets/a.4SP";
    stored.Seiriken.Label10 = "2020/01/02";
    ASSERT_FALSE(dialog.SetOptionInfo(stored));
    EXPECT_EQ(dialog.GetOptionInfo(), stored);
    EXPECT_THAT(target.Calls, ElementsAre("backlight 1"));
    EXPECT_EQ(loaded, "/tickets/a.4SP");
}

TEST(frmOptionSetOptionInfo, AListIndexItsListCannotTakeStopsThere) {
    frmOption dialog;
    OptionInfo stored;
    stored.Degit.Command8[0] = 0x123456;
    stored.Degit.Combo4[1] = 60;  // cells 1 to 60: index 60 is past the end
    stored.Chimei.Command9[0] = 0x654321;
    const auto failure = dialog.SetOptionInfo(stored);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code, 380);
    EXPECT_EQ(dialog.Options().Degit.Command8[0], 0x123456) << "set before the failure";
    EXPECT_EQ(dialog.Options().Degit.Combo4[1], 0);
    EXPECT_EQ(dialog.Options().Chimei.Command9[0], 0x808080) << "after the failure";
}

}  // namespace
}  // namespace tenlio
