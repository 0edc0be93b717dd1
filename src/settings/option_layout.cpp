// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/option_layout.h"

namespace tenlio {
namespace {

using K = ControlKind;

// The runs of ideographic spaces (U+3000) in several captions are written out, being invisible.
#define IDSP "\u3000"

// Describes the options dialog as compile-time data: each row gives a control's name, kind,
// caption, container and place in twips. One table holds the page buttons, page frames and OK
// button, and one further table per page holds what stands inside that page's frame. Rows are tied
// together by text, since a Container spells the Name of a row that came earlier, in the same
// table or in the common one. Tables are therefore meant to be read from index 0 up and rows from
// first to last. OptionPlaces hands out a view of one table, picked by its position in kTables.
constexpr const char* kPage0 = "Frame1(0)";
// The page constants must spell the Name of the matching Frame1 row in kCommon letter for letter,
// because that text is the only link between a control and its page. Compare them as text and not
// by address: C++ does not promise that two equal string literals share one.
constexpr const char* kPage1 = "Frame1(1)";
constexpr const char* kPage2 = "Frame1(2)";
constexpr const char* kPage3 = "Frame1(3)";
constexpr const char* kPage4 = "Frame1(4)";
constexpr const char* kPage5 = "Frame1(5)";
// The numbers are left, top, width and height. Only the top differs between the six buttons. With
// a height of 833, the button at 45 ends at 878, 22 twips above the next one at 900; from there on
// the step is 840, which leaves 7. A taller button would overlap its neighbour.
constexpr TwipsRect kPageButton(int top) { return {90, top, 1250, 833}; }
// One place shared by all six page frames, so they cover each other exactly and only one can be
// seen properly at a time. The frame starts at 1455, right of the page buttons (90 + 1250 = 1340),
// and ends at 75 + 5000 = 5075, above the OK button at 5145. Its right edge, 9455, stays inside
// kOptionInnerWidth (9480).
constexpr TwipsRect kPage{1455, 75, 8000, 5000};

// These rows have no container, so their places count from the window's inner area. Option1(n) and
// Frame1(n) carry the same number, which pairs a button with its page. The frames have to be in
// this first table because the page tables name them as containers.
constexpr OptionControl kCommon[] = {
    {"Option1(0)", K::PageButton, "運賃データと" IDSP "放送用データ", nullptr, kPageButton(45)},
    {"Option1(1)", K::PageButton, "パネルと整理券番号表示", nullptr, kPageButton(900)},
    {"Option1(2)", K::PageButton, "デジタル部品と情報用数字", nullptr, kPageButton(1740)},
    {"Option1(3)", K::PageButton, "停名の設定", nullptr, kPageButton(2580)},
    {"Option1(4)", K::PageButton, "サウンド", nullptr, kPageButton(3420)},
    {"Option1(5)", K::PageButton, IDSP IDSP "整理券" IDSP IDSP IDSP "プレビュー", nullptr, kPageButton(4260)},
    {"Frame1(0)", K::Frame, "運賃データと放送用データ", nullptr, kPage},
    {"Frame1(1)", K::Frame, "パネルと整理券番号表示", nullptr, kPage},
    {"Frame1(2)", K::Frame, "デジタル部品と情報用数字", nullptr, kPage},
    {"Frame1(3)", K::Frame, "停名の設定", nullptr, kPage},
    {"Frame1(4)", K::Frame, "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）", nullptr, kPage},
    {"Frame1(5)", K::Frame, "整理券プレビュー", nullptr, kPage},
    {"Command4", K::Button, "OK", nullptr, {7995, 5145, 1380, 375}},
};

// Two groups of the same four controls, index 0 for the fare data folder and index 1 for the
// announcement data folder. Places count from the corner of Frame1(0): the first label at 270, 495
// stands at 1455 + 270 = 1725 and 75 + 495 = 570 in the window. The text boxes start without text,
// as the empty caption says.
constexpr OptionControl kFolders[] = {
    {"Label3(0)", K::Label, "運賃データ(*.hy3)のあるフォルダー：", kPage0, {270, 495, 2850, 300}},
    {"Text2(0)", K::TextBox, "", kPage0, {465, 795, 6645, 315}},
    {"Command3(0)", K::Button, "...", kPage0, {7140, 780, 735, 360}},
    {"Command10(0)", K::Button, "上記運賃データの場所をエクスプローラで開く", kPage0, {495, 1200, 4425, 390}},
    {"Label3(1)", K::Label, "放送用データ(*****Tp.csv)のあるフォルダー：", kPage0, {285, 1875, 3765, 300}},
    {"Text2(1)", K::TextBox, "", kPage0, {480, 2130, 6645, 315}},
    {"Command3(1)", K::Button, "...", kPage0, {7155, 2115, 735, 360}},
    {"Command10(1)", K::Button, "上記放送用データの場所をエクスプローラで開く", kPage0, {525, 2535, 4425, 390}},
};

// Check1 belongs to the page and not to Frame3, although it is drawn over that frame.
// DependantStates disables Frame3 when Check1 is off, and a box inside a disabled frame could not
// be ticked again. It also has to follow Frame3 here to lie in front of it. The Option3 buttons
// form four pairs, each in its own container: 0 and 1 in Frame4, then 7 and 6, 3 and 2, 4 and 5 in
// the Frame6 frames. The numbers do not rise evenly: the built-in choice is 7, 3 and 4, the user
// panel 6, 2 and 5.
constexpr OptionControl kPanel[] = {
    {"Frame3", K::Frame, "", kPage1, {135, 300, 3495, 3885}},
    {"Check1", K::CheckBox, "整理券番号自動表示機能を使用", kPage1, {285, 315, 2835, 210}},  // over Frame3's edge
    {"Label15",
     K::Label,
     "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。",
     "Frame3",
     {105, 300, 3255, 570}},
    {"Label4(1)", K::Label, "整理券番号のバックライトカラー(文字色)", "Frame3", {150, 990, 3150, 255}},
    {"Label4(2)", K::Label, "OFF：", "Frame3", {255, 1260, 480, 255}},
    {"Label4(3)", K::Label, "ON1：", "Frame3", {1245, 1275, 480, 255}},
    {"Label4(4)", K::Label, "ON2：", "Frame3", {2310, 1275, 480, 255}},
    {"Command5(0)", K::ColourButton, "", "Frame3", {165, 1455, 960, 270}},
    {"Command5(1)", K::ColourButton, "", "Frame3", {1215, 1455, 960, 270}},
    {"Command5(2)", K::ColourButton, "", "Frame3", {2250, 1455, 960, 270}},
    {"Label4(5)", K::Label, "整理券番号表示設定", "Frame3", {105, 1845, 1965, 225}},
    {"Combo2", K::DropDownList, "", "Frame3", {135, 2130, 3270, 300}},
    {"Check2", K::CheckBox, "数字が1桁の番号は頭に0を付け足す", "Frame3", {165, 2670, 3210, 210}},
    {"Frame4", K::Frame, "本体パネル", kPage1, {3720, 285, 4185, 3900}},
    {"Option3(0)", K::OptionButton, "内蔵しているパネルを自動で割り当てる", "Frame4", {210, 225, 3420, 195}},
    {"Option3(1)", K::OptionButton, "個別に設定する", "Frame4", {210, 510, 1560, 195}},
    {"Frame6(0)", K::Frame, "バックライトOFF時の画像：", "Frame4", {150, 840, 3915, 885}},
    {"Option3(7)", K::OptionButton, "内蔵", "Frame6(0)", {225, 225, 1020, 195}},
    {"Option3(6)", K::OptionButton, "ユーザーパネル", "Frame6(0)", {1635, 225, 1560, 195}},
    {"txtSelectPanel(0)", K::TextBox, "", "Frame6(0)", {105, 480, 3225, 285}},
    {"Command6(0)", K::Button, "...", "Frame6(0)", {3405, 465, 420, 300}},
    {"Frame6(1)", K::Frame, "ON1の画像：", "Frame4", {150, 1815, 3915, 945}},
    {"Option3(3)", K::OptionButton, "内蔵", "Frame6(1)", {240, 270, 780, 195}},
    {"Option3(2)", K::OptionButton, "ユーザーパネル", "Frame6(1)", {1650, 270, 1560, 195}},
    {"txtSelectPanel(1)", K::TextBox, "", "Frame6(1)", {105, 510, 3255, 285}},
    {"Command6(1)", K::Button, "...", "Frame6(1)", {3420, 495, 420, 300}},
    {"Frame6(2)", K::Frame, "ON2の画像：", "Frame4", {150, 2880, 3930, 900}},
    {"Option3(4)", K::OptionButton, "内蔵", "Frame6(2)", {255, 240, 780, 195}},
    {"Option3(5)", K::OptionButton, "ユーザーパネル", "Frame6(2)", {1650, 225, 1875, 195}},
    {"txtSelectPanel(2)", K::TextBox, "", "Frame6(2)", {105, 480, 3240, 285}},
    {"Command6(2)", K::Button, "...", "Frame6(2)", {3405, 480, 420, 300}},
    {"Label12", K::Label, "", kPage1, {420, 4305, 5040, 195}},  // yellow, behind the note's first line
    {"Label5(1)",
     K::Label,
     "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出た部分（右・下）が切り取ら"
     "れま"
     "す。逆に小さいパネルの場合は左上から表示され、余白部分はグレーになりますのでご注意ください。",
     kPage1,
     {270, 4320, 7470, 525}},
};

// The lists of Frame5(1) lie over the runs of spaces in the check boxes' captions.
constexpr OptionControl kDigits[] = {
    {"Frame5(0)",
     K::Frame,
     "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）",
     kPage2,
     {150, 285, 7710, 825}},
    {"Label6(0)", K::Label, "背景色：", "Frame5(0)", {75, 450, 675, 225}},
    {"Command8(0)", K::ColourButton, "", "Frame5(0)", {705, 390, 975, 285}},
    {"Label6(1)", K::Label, "未発光時の文字色：", "Frame5(0)", {1740, 465, 1575, 225}},
    {"Command8(1)", K::ColourButton, "", "Frame5(0)", {3270, 375, 975, 285}},
    {"Label6(2)", K::Label, "発光時の文字色：", "Frame5(0)", {4335, 465, 1380, 225}},
    {"Command8(2)", K::ColourButton, "", "Frame5(0)", {5700, 405, 975, 285}},
    {"Label6(3)", K::Label, "プレビュー", "Frame5(0)", {6780, 165, 855, 225}},
    {"Vk_Degit1", K::Digit, "", "Frame5(0)", {6795, 390, 780, 300}},
    {"Frame5(1)", K::Frame, "情報用数字の設定", kPage2, {150, 1245, 7755, 3060}},
    {"Check3(0)",
     K::CheckBox,
     "停留所の順番（区間・個数）を、" IDSP IDSP IDSP IDSP IDSP IDSP "  コマ目に表示する。",
     "Frame5(1)",
     {285, 435, 5100, 285}},
    {"Combo4(0)", K::DropDownList, "", "Frame5(1)", {2865, 405, 825, 300}},
    {"Check3(4)", K::CheckBox, "0から数える", "Frame5(1)", {5595, 450, 1245, 285}},
    {"Check3(1)",
     K::CheckBox,
     "整理券番号を、  " IDSP IDSP IDSP IDSP IDSP IDSP "コマ目に表示する。",
     "Frame5(1)",
     {285, 915, 4410, 285}},
    {"Combo4(1)", K::DropDownList, "", "Frame5(1)", {1695, 900, 825, 300}},
    {"Check3(2)",
     K::CheckBox,
     "系統番号を、  " IDSP IDSP IDSP IDSP IDSP IDSP "コマ目に表示する。",
     "Frame5(1)",
     {285, 1380, 4410, 285}},
    {"Combo4(2)", K::DropDownList, "", "Frame5(1)", {1530, 1380, 825, 300}},
    {"Check3(3)",
     K::CheckBox,
     "データの" IDSP IDSP IDSP "  " IDSP IDSP IDSP IDSP IDSP "列目の値を、  " IDSP IDSP IDSP IDSP IDSP IDSP
     "コマ目に表示する。",
     "Frame5(1)",
     {285, 1890, 5415, 285}},
    {"Combo4(4)", K::DropDownList, "", "Frame5(1)", {1410, 1875, 825, 300}},
    {"Combo4(3)", K::DropDownList, "", "Frame5(1)", {3270, 1860, 825, 300}},
    {"Label7",
     K::Label,
     "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、これら情報用数字は運賃"
     "の表示"
     "よりも優先されます。",
     "Frame5(1)",
     {270, 2505, 6825, 390}},
};

// The Label8 and Command9 numbers run on across both frames: 0 and 1 are the background and text
// colours in Frame11, 2 is the colour of 「次は」 in Frame12. They are the same indices as in
// Chimei.Command9, which LoadStoredOptions and SetProp use, so renumbering a button here would
// separate it from its stored colour. Frame11 ends at 360 + 1800 = 2160, which leaves 210 twips
// before Frame12.
constexpr OptionControl kStopName[] = {
    {"Frame11", K::Frame, "停名部分の設定", kPage3, {330, 360, 7470, 1800}},
    {"Label8(0)", K::Label, "背景色：", "Frame11", {495, 330, 720, 240}},
    {"Command9(0)", K::ColourButton, "", "Frame11", {1155, 270, 1275, 300}},
    {"Label8(1)", K::Label, "文字色：", "Frame11", {2610, 315, 720, 240}},
    {"Command9(1)", K::ColourButton, "", "Frame11", {3285, 255, 1275, 300}},
    {"Label9", K::Label, "フォントオプション：", "Frame11", {525, 930, 1425, 255}},
    {"Combo3", K::DropDownList, "", "Frame11", {2055, 885, 3765, 300}},
    {"Check4", K::CheckBox, "太字（表示の不具合はサポート対象外）", "Frame11", {2175, 1320, 3600, 210}},
    {"Frame12",
     K::Frame,
     "「次は」の表示設定(データの最初は「次は」は表示されません)",
     kPage3,
     {330, 2370, 7485, 2040}},
    {"Label17", K::Label, "「次は」表示オプション：", "Frame12", {330, 330, 1800, 255}},
    {"Combo6", K::DropDownList, "", "Frame12", {2160, 300, 4095, 300}},
    {"Label8(2)", K::Label, "「次は」の文字色：", "Frame12", {2160, 810, 1380, 240}},
    {"Command9(2)", K::ColourButton, "", "Frame12", {3570, 750, 1275, 300}},
    {"Label16", K::Label, "フォントオプション：", "Frame12", {615, 1215, 1425, 255}},
    {"Combo5", K::DropDownList, "", "Frame12", {2145, 1170, 3765, 300}},
    {"Check5", K::CheckBox, "太字（表示の不具合はサポート対象外）", "Frame12", {2175, 1605, 3600, 210}},
};

// The two sub-pages are numbered against their order on the page: 1 is the sub-page for stepping
// forward and back, whose button stands on the left, and 0 is the one played before an
// announcement. Option5 uses the same numbers for its buttons, so Option5(n) goes with Frame2(n).
constexpr const char* kSteps = "Frame2(1)";
constexpr const char* kBefore = "Frame2(0)";
// Shared by both sub-page frames, which therefore lie on top of each other, with Frame2(0) in
// front because its row comes later. The top at 1530 clears the Option5 buttons, which end at 1080
// + 375 = 1455, and the bottom at 1530 + 2925 = 4455 clears the note at 4500.
constexpr TwipsRect kSubPage{180, 1530, 7725, 2925};

// A sound's text box and its "..." button carry the same number, which is also the index into
// Sound.txtSelectSound. Numbers 0 and 1 stand on the page itself, 7 to 10 in the stepping sub-page
// and 3 to 6 in the announcement sub-page; no row has number 2. Option2 is likewise split, with 0
// and 1 in the first sub-page and 2 and 3 in the second. Within a sub-page the first sound is the
// constant one, and the next three belong to the data values 1, 2 and 3.
constexpr OptionControl kSounds[] = {
    {"Label1(0)", K::Label, "系統設定時のサウンド：", kPage4, {225, 315, 1815, 270}},
    {"txtSelectSound(0)", K::TextBox, "", kPage4, {2070, 285, 5385, 285}},
    {"cmdSelectSound(0)", K::Button, "...", kPage4, {7500, 270, 435, 330}},
    {"Label1(1)", K::Label, "リセット時のサウンド：", kPage4, {255, 720, 1815, 270}},
    {"txtSelectSound(1)", K::TextBox, "", kPage4, {2070, 675, 5385, 285}},
    {"cmdSelectSound(1)", K::Button, "...", kPage4, {7500, 660, 435, 330}},
    {"Option5(1)", K::PageButton, "送り・戻し時のサウンド...", kPage4, {210, 1080, 2655, 375}},
    {"Option5(0)", K::PageButton, "放送前のサウンド...", kPage4, {2865, 1080, 2655, 375}},

    {"Frame2(1)", K::Frame, "送り・戻し時のサウンド", kPage4, kSubPage},
    {"Frame8", K::Frame, "再生方法", kSteps, {165, 225, 7380, 660}},
    {"Option6(0)",
     K::OptionButton,
     "同期再生(サウンドが完全に再生された後で運賃切り替え)",
     "Frame8",
     {180, 210, 3690, 405}},
    {"Option6(1)", K::OptionButton, "非同期再生(サウンドを再生しながら運賃切り替え)", "Frame8", {4065, 210, 3120, 390}},
    {"Option2(0)", K::OptionButton, "常に右記のサウンドを鳴らす", kSteps, {165, 1020, 2520, 210}},
    {"txtSelectSound(7)", K::TextBox, "", kSteps, {2625, 945, 4575, 285}},
    {"cmdSelectSound(7)", K::Button, "...", kSteps, {7230, 930, 435, 330}},
    {"Option2(1)",
     K::OptionButton,
     "運賃データ(*.hy3)"
     "の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した列のデータの内容が1～3以外の"
     "場合はサウンドは鳴りません）",
     kSteps,
     {165, 1275, 7335, 450}},
    // Three lines; the list stands in the gap of the second, before "列目".
    {"Label1(2)",
     K::Label,
     "運賃データの\n\n" IDSP IDSP IDSP IDSP IDSP " 列目\n\nのデータが、",
     kSteps,
     {165, 1800, 1320, 975}},
    {"Combo1", K::DropDownList, "", kSteps, {240, 2115, 840, 300}},
    {"Label1(3)", K::Label, "「1」の場合", kSteps, {1605, 1815, 870, 270}},
    {"txtSelectSound(8)", K::TextBox, "", kSteps, {2505, 1770, 4635, 285}},
    {"cmdSelectSound(8)", K::Button, "...", kSteps, {7185, 1755, 435, 330}},
    {"Label1(4)", K::Label, "「2」の場合", kSteps, {1605, 2190, 855, 270}},
    {"txtSelectSound(9)", K::TextBox, "", kSteps, {2505, 2145, 4635, 285}},
    {"cmdSelectSound(9)", K::Button, "...", kSteps, {7185, 2145, 435, 330}},
    {"Label1(5)", K::Label, "「3」の場合", kSteps, {1605, 2550, 885, 270}},
    {"txtSelectSound(10)", K::TextBox, "", kSteps, {2520, 2520, 4620, 285}},
    {"cmdSelectSound(10)", K::Button, "...", kSteps, {7185, 2520, 435, 330}},

    {"Frame2(0)", K::Frame, "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。",
     kPage4, kSubPage},
    {"Frame9", K::Frame, "再生方法", kBefore, {255, 240, 7290, 720}},
    {"Option7(0)",
     K::OptionButton,
     "同期再生(サウンドが完全に再生された後で放送開始)",
     "Frame9",
     {195, 225, 3600, 405}},
    {"Option7(1)", K::OptionButton, "非同期再生(サウンドを再生しながら放送開始)", "Frame9", {4005, 225, 3135, 420}},
    {"Option2(2)", K::OptionButton, "常に右記のサウンドを鳴らす", kBefore, {120, 1095, 2520, 210}},
    {"txtSelectSound(3)", K::TextBox, "", kBefore, {2580, 1020, 4575, 285}},
    {"cmdSelectSound(3)", K::Button, "...", kBefore, {7185, 1005, 435, 330}},
    {"Option2(3)",
     K::OptionButton,
     "放送データ(*.Tp.csv)"
     "内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1～3以外の場合はサウンドは"
     "鳴りません）",
     kBefore,
     {120, 1395, 7410, 375}},
    {"Label1(9)", K::Label, "「1」の場合", kBefore, {105, 1905, 915, 270}},
    {"txtSelectSound(4)", K::TextBox, "", kBefore, {1005, 1845, 6135, 285}},
    {"cmdSelectSound(4)", K::Button, "...", kBefore, {7185, 1800, 435, 330}},
    {"Label1(10)", K::Label, "「2」の場合", kBefore, {105, 2505 - 270, 855, 270}},  // placed by its bottom edge
    {"txtSelectSound(5)", K::TextBox, "", kBefore, {1005, 2175, 6135, 285}},
    {"cmdSelectSound(5)", K::Button, "...", kBefore, {7185, 2145, 435, 330}},
    {"Label1(11)", K::Label, "「3」の場合", kBefore, {105, 2565, 885, 270}},
    {"txtSelectSound(6)", K::TextBox, "", kBefore, {1005, 2520, 6135, 285}},
    {"cmdSelectSound(6)", K::Button, "...", kBefore, {7185, 2490, 435, 330}},

    {"Label1(7)",
     K::Label,
     "「放送前のサウンド」再生時は、停名のスクロールが停止することがありますので、あらかじめご了承ください。",
     kPage4,
     {255, 4500, 6240, 450}},
};

// chkUseSeiriPrev stands on the page, outside Frame10 and Frame7, because DependantStates hides
// both frames while it is off; inside either one it would vanish with no way to turn it back on.
// Label10 starts empty and shares its name with the option that holds the fixed date. Its left
// edge is 3570 - 1335 = 2235, so it ends 60 twips before Command7 at 3630.
constexpr OptionControl kTicket[] = {
    {"chkUseSeiriPrev", K::CheckBox, "整理券プレビュー機能を使用する", kPage5, {330, 225, 3210, 285}},
    {"Frame10", K::Frame, "整理券プラグイン設定", kPage5, {150, 540, 7740, 2640}},
    {"Label2",
     K::Label,
     "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：",
     "Frame10",
     {210, 270, 6345, 210}},
    {"txtSeiriPlgDir", K::TextBox, "", "Frame10", {225, 465, 6225, 300}},
    {"Command1", K::Button, "...", "Frame10", {6465, 465, 525, 300}},
    {"Command11", K::Button, "✕", "Frame10", {7035, 465, 525, 300}},  // clears the plug-in
    {"Label11", K::Label, "上記プラグインのプロパティ：", "Frame10", {195, 810, 2730, 210}},
    {"List1", K::ListBox, "", "Frame10", {90, 1020, 4515, 1500}},
    {"Label13", K::Label, "上記プラグインの特記事項：", "Frame10", {4665, 810, 2820, 210}},
    {"txtPlginComment", K::NoteBox, "", "Frame10", {4665, 1005, 2955, 1515}},
    {"Frame7",
     K::Frame,
     "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）",
     kPage5,
     {150, 3285, 7740, 1635}},
    {"Option4(0)",
     K::OptionButton,
     "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）",
     "Frame7",
     {240, 240, 5850, 240}},
    {"Option4(1)",
     K::OptionButton,
     "システムの日付を使用（系統設定した時点の日付を保持）",
     "Frame7",
     {240, 555, 5655, 240}},
    {"Label14",
     K::Label,
     "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。",
     "Frame7",
     {540, 810, 6945, 375}},
    {"Option4(2)", K::OptionButton, "右記の日付に固定", "Frame7", {240, 1275, 1995, 240}},
    {"Label10", K::Label, "", "Frame7", {3570 - 1335, 1260, 1335, 285}},  // placed by its right edge
    {"Command7", K::Button, "日付選択...", "Frame7", {3630, 1245, 1170, 315}},
};

#undef IDSP

// The position in this list is the table number: 0 is the common part and page p is table p + 1,
// so kSounds, for page 4, is table 5. Each span takes its length from its array, so adding a row
// needs no other change. Adding a table means raising kOptionTables too; if the count were larger
// than the list, the code would still compile and the last spans would be empty.
constexpr std::span<const OptionControl> kTables[kOptionTables] = {kCommon,   kFolders, kPanel, kDigits,
                                                                   kStopName, kSounds,  kTicket};

}  // namespace

// The table number is used directly as an index, so it must be from 0 to kOptionTables - 1. No
// rows are copied: the span points into constant arrays that last as long as the program, so
// callers may keep it.
std::span<const OptionControl> OptionPlaces(int table) { return kTables[table]; }

}  // namespace tenlio
