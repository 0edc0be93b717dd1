// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "panel/frm_ctl.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <limits>

#include "components/qt_units.h"
#include "components/wrap_button.h"
#include "core/fare_cells.h"
#include "panel/panel_layout.h"
#include "panel/preview_picture.h"
#include "panel/version_text.h"
#include "support/dialogs/call_dlg110.h"
#include "support/typeface/typeface.h"
#include "support/typeface/typeface_font.h"
#include "support/version.h"
#include "ticket/plugin_calls.h"

namespace tenlio {
namespace {

// Colours, 0x00BBGGRR.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kKeyGrey = 0xE0E0E0;
constexpr uint32_t kTapeGrey = 0x969696;
constexpr uint32_t kTapeGreen = 0x00C000;
constexpr uint32_t kValueOrange = 0x80C0FF;
constexpr uint32_t kKeypadOrange = 0x0080FF;
constexpr uint32_t kLateNightText = 0xC0FFFF;
constexpr uint32_t kLateNightBack = 0x800000;

// The scroll bars: the left end, the right end and the start value.
struct BarRange {
    int Left, Right, Start;
};
constexpr BarRange kBars[2] = {{2000, 1, 1}, {3000, 0, 0}};

const char* const kOpenPreviewTip = "整理券プレビューを開きます";
const char* const kHidePreviewTip = "整理券プレビューを隠します";

// The keypad keys in the order they are made: index and caption. The layout places them.
struct Key {
    int Index;
    const char* Caption;
};
constexpr Key kKeys[] = {
    {7, "7"},
    {8, "8"},
    {9, "9"},
    {4, "4"},
    {5, "5"},
    {6, "6"},
    {1, "1"},
    {2, "2"},
    {3, "3"},
    {0, "0"},
    {kKeyRoute, "系統"},
    {kKeySection, "区間"},
};

// Keys for the buttons used most, taken on both windows, so that a programmable keypad or a
// key-mapping tool can drive the board without the mouse. "Command1" is the reset of the entry
// panel in front.
struct ShortcutKey {
    const char* Control;
    Qt::Key Key;
};
constexpr ShortcutKey kShortcutKeys[] = {
    {"Command2(1)", Qt::Key_PageDown}, {"Command2(0)", Qt::Key_PageUp}, {"Command1", Qt::Key_F5},
    {"cmdTapeNext", Qt::Key_F7},       {"cmdTapeBack", Qt::Key_F6},     {"Check1", Qt::Key_F8},
};

// The Japanese faces the layout names, as installed here, drawn from their outlines as they are:
// the light hinting most desktops ask for runs FreeType's automatic hinter on every glyph, which
// for the kanji and kana of the panel's captions was most of the cost of its first paint.
QFont Unhinted(QFont font) {
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
QFont Gothic(double points) { return Unhinted(TypefaceFontPoints(kMsGothic, points)); }
QFont PGothic(double points, bool bold = false) { return Unhinted(TypefaceFontPoints(kMsPGothic, points, bold)); }

// Colours the widget; disabled text keeps the style's grey, so a locked button shows it.
void Paint(QWidget* widget, uint32_t back, std::optional<uint32_t> text = std::nullopt) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, ColorFromBgr(back));
    if (text)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                palette.setColor(group, role, ColorFromBgr(*text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void PaintText(QWidget* widget, uint32_t text) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, ColorFromBgr(text));
    widget->setPalette(palette);
}

template <typename W, typename... Args>
W* Make(QWidget* parent, const QString& name, Args&&... args) {
    W* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const char* text, Qt::Alignment align = Qt::AlignLeft) {
    QLabel* label = Make<QLabel>(parent, name, QString::fromUtf8(text));
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const char* caption, bool toggle = false) {
    QPushButton* button = Make<WrapButton>(parent, name, QString::fromUtf8(caption));
    button->setCheckable(toggle);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// A digit list shows only its top item, so the wheel moves the selection rather than the view:
// the digit in sight is always the one the reset reads. Once it has a digit it keeps one, and it
// tells of every click on a digit, also on the one already selected, and of every change of
// selection from the keyboard or the wheel.
class DigitList : public QListWidget {
public:
    explicit DigitList(QWidget* parent) : QListWidget(parent) {
        connect(this, &QListWidget::itemSelectionChanged, this, [this] {
            if (!pressing_ && Click) Click();
        });
    }
    std::function<void()> Click;

protected:
    // A list lays out its digits when it is first drawn, or asked where a digit lies, rather than
    // when it is shown: the list panel is shown in front at the start and is sent behind by the
    // saved entry mode before the first frame, and laying out needs the list's face at its size.
    // Showing a list with a current digit still scrolls that digit into sight at once.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Show && currentRow() < 0) return QAbstractScrollArea::event(event);
        return QListWidget::event(event);
    }
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override {
        const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
        const bool loses = command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle) ||
                           (command & QItemSelectionModel::Clear && !index.isValid());
        return loses && !selectedItems().isEmpty() ? QItemSelectionModel::NoUpdate : command;
    }
    void mousePressEvent(QMouseEvent* event) override {
        pressing_ = true;
        QListWidget::mousePressEvent(event);
        pressing_ = false;
        if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && Click) Click();
    }
    void wheelEvent(QWheelEvent* event) override {
        wheel_ += event->angleDelta().y();
        for (; wheel_ >= 120; wheel_ -= 120)
            Move(-1);
        for (; wheel_ <= -120; wheel_ += 120)
            Move(+1);
        event->accept();
    }

private:
    // Without a selection the list shows "0" at its top; the wheel starts from there.
    void Move(int by) { setCurrentRow(std::clamp(std::max(currentRow(), 0) + by, 0, count() - 1)); }
    int wheel_ = 0;
    bool pressing_ = false;
};

DigitList* MakeDigitList(QWidget* parent, const QString& name) {
    DigitList* list = Make<DigitList>(parent, name);
    for (int digit = 0; digit <= 9; ++digit)
        list->addItem(QString::number(digit));
    list->setFont(Gothic(12.75));
    // Ten digits of one font stand equally high; the first one's size serves for all, measured once.
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFrameShape(QFrame::Box);
    list->setCurrentRow(-1);
    // The list shows its current digit at the top, where the list in front leaves it visible.
    QObject::connect(list, &QListWidget::currentItemChanged, list, [list](QListWidgetItem* item) {
        if (item) list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    });
    return list;
}

int SelectedItem(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// The first picture that Qt's image reader reads, the style's group box frame in the panel's
// first paint, loads every image format plug-in to ask whether it reads the picture. The first
// panel has them loaded on a thread of its own while the windows are built, shown and drawn; Qt
// hands each plug-in to the main thread.
std::future<void> LoadImageFormatsAhead() {
    static std::atomic<bool> loaded{false};
    if (loaded.exchange(true)) return {};
    return std::async(std::launch::async, [] { QImageReader::supportedImageFormats(); });
}

}  // namespace

frmCtl::frmCtl(CtlLinks links, QWidget* parent)
    : QWidget(parent), links_(std::move(links)), imageFormats_(LoadImageFormatsAhead()) {
    setObjectName("frmCtl");
    setWindowTitle("集中操作盤");
    // A fixed dialog border with a close box only, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(PGothic(9));
    Paint(this, kBlack, kWhite);

    BuildListPanel();
    BuildKeypadPanel();
    BuildButtons();
    BuildScrollFrame();
    BuildPreview();
    PlaceControls();
    SetPreviewWidth(false);
    MakeShortcuts();
}

frmCtl::~frmCtl() = default;

void frmCtl::BuildListPanel() {
    QFrame* frame = Frame1_[0] = Make<QFrame>(this, "Frame1(0)");
    Paint(frame, kBlack, kWhite);
    frame->installEventFilter(this);

    QLabel* title = MakeLabel(frame, "Label5", "系統設定", Qt::AlignHCenter);
    title->setFont(PGothic(14.25));
    MakeLabel(frame, "Label6", "系　統", Qt::AlignHCenter);
    MakeLabel(frame, "Label7", "区間");
    // Each list is made after the one to its left and so lies in front of it, leaving only the
    // left part of each, with its current digit, in sight.
    for (int i = 0; i < kRouteDigits; ++i) {
        DigitList* list = MakeDigitList(frame, IndexedName("List2", i));
        list->Click = [this] { operation_->RouteListClick(); };
        controls_.List2[i] = list;
    }
    Paint(Make<QFrame>(frame, "Picture1"), kBlack);
    for (int i = 0; i < kSectionDigits; ++i) {
        DigitList* list = MakeDigitList(frame, IndexedName("List3", i));
        list->Click = [this] { operation_->SectionListClick(); };
        controls_.List3[i] = list;
    }
    controls_.Command1[0] = MakeButton(frame, "Command1(0)", "リセット");
    connect(controls_.Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
}

void frmCtl::BuildKeypadPanel() {
    QFrame* frame = Frame1_[1] = Make<QFrame>(this, "Frame1(1)");
    Paint(frame, kBlack, kWhite);
    frame->installEventFilter(this);

    MakeLabel(frame, "Label9", "")->setFrameShape(QFrame::Box);
    for (int i : {0, 2}) {
        Label2_[i] = MakeLabel(frame, IndexedName("Label2", i), "", Qt::AlignRight);
        Label2_[i]->setFont(Gothic(14.25));
        PaintText(Label2_[i], kKeypadOrange);
    }
    Label2_[1] = MakeLabel(frame, "Label2(1)", "-");
    for (const Key& key : kKeys) {
        QPushButton* button = controls_.CommandButton1[key.Index] =
            MakeButton(frame, IndexedName("CommandButton1", key.Index), key.Caption);
        const bool digit = key.Index <= 9;
        Paint(button, digit ? kKeyGrey : kYellow, kBlack);
        button->setFont(digit ? PGothic(15.75, true) : PGothic(8.25));
        connect(button, &QPushButton::clicked, this, [this, index = key.Index] { CommandButton1_Click(index); });
    }
    controls_.Command1[1] = MakeButton(frame, "Command1(1)", "リセット");
    connect(controls_.Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    // The list panel lies in front at start.
    frame->hide();
}

void frmCtl::BuildButtons() {
    controls_.Check1 = MakeButton(this, "Check1", "表示消去", true);
    controls_.Check1->setEnabled(false);
    connect(controls_.Check1, &QPushButton::toggled, this, &frmCtl::Check1_Click);

    const char* const stepCaptions[2] = {"データ戻し", "データ送り"};
    for (int i = 0; i < 2; ++i) {
        controls_.Command2[i] = MakeButton(this, IndexedName("Command2", i), stepCaptions[i]);
        Paint(controls_.Command2[i], kYellow, kBlack);
        controls_.Command2[i]->setEnabled(false);
        connect(controls_.Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    }

    controls_.grpVk_Tape = Make<QGroupBox>(this, "grpVk_Tape", "音合使用不可");
    Paint(controls_.grpVk_Tape, kTapeGrey, kYellow);
    controls_.grpVk_Tape->setEnabled(false);
    struct TapeButton {
        const char* Name;
        const char* Caption;
        std::function<void()> PanelServices::*Operation;
        bool Green;
    };
    const TapeButton tapeButtons[] = {{"cmdTapeBack", "戻し", &PanelServices::TapeBack, true},
                                      {"cmdTapeNext", "送り", &PanelServices::TapeNext, true},
                                      {"cmdTapeStop", "■", &PanelServices::TapeStop, false},
                                      {"cmdTapeSet", "調整", &PanelServices::TapeAdjust, false}};
    for (size_t i = 0; i < controls_.Tape.size(); ++i) {
        const TapeButton& b = tapeButtons[i];
        QPushButton* button = controls_.Tape[i] = MakeButton(controls_.grpVk_Tape, b.Name, b.Caption);
        if (b.Green) Paint(button, kTapeGreen, kBlack);
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, op = b.Operation] {
            if (links_.Services.*op) (links_.Services.*op)();
        });
    }

    Frame2_ = Make<QGroupBox>(this, "Frame2", "バックライト");
    Paint(Frame2_, kBlack, kWhite);
    auto* backlight = new QButtonGroup(this);
    const char* const backlightCaptions[3] = {"OFF", "ON1", "ON2"};
    for (int i = 0; i < 3; ++i) {
        controls_.Option4[i] = MakeButton(Frame2_, IndexedName("Option4", i), backlightCaptions[i], true);
        backlight->addButton(controls_.Option4[i], i);
    }
    controls_.Option4[0]->setChecked(true);
    for (int i = 0; i < 3; ++i)
        connect(controls_.Option4[i], &QPushButton::toggled, this, [this, i](bool on) {
            if (on) Option4_Click(i);
        });

    Command4_ = MakeButton(this, "Command4", "設定...");
    connect(Command4_, &QPushButton::clicked, this, &frmCtl::Command4_Click);
    Command8_ = MakeButton(this, "Command8", "ﾊﾞｰｼﾞｮﾝ");
    connect(Command8_, &QPushButton::clicked, this, &frmCtl::Command8_Click);
}

void frmCtl::BuildScrollFrame() {
    Frame6_ = Make<QGroupBox>(this, "Frame6", "");
    Paint(Frame6_, kBlack, kWhite);
    const char* const captions[2] = {"ｽｸﾛｰﾙ速度", "ｽｸﾛｰﾙ間隔"};
    for (int i = 0; i < 2; ++i) {
        MakeLabel(Frame6_, IndexedName("Label3", i), captions[i], Qt::AlignHCenter);
        Label1_[i] = MakeLabel(Frame6_, IndexedName("Label1", i), "", Qt::AlignRight);
        Paint(Label1_[i], kBlack, kValueOrange);
        Label1_[i]->setFrameShape(QFrame::Box);
        Label1_[i]->setText(QString::number(kBars[i].Start));

        // The left end holds the larger value: the bar runs over the negated values, so that
        // its keys, wheel and ends all agree with what it shows.
        QScrollBar* bar = controls_.HScroll1[i] = Make<QScrollBar>(Frame6_, IndexedName("HScroll1", i), Qt::Horizontal);
        bar->setRange(-kBars[i].Left, -kBars[i].Right);
        bar->setInvertedControls(false);  // the arrow keys move the thumb their way
        bar->setSingleStep(1);
        bar->setPageStep(100);
        bar->setValue(-kBars[i].Start);
        bar->setFocusPolicy(Qt::StrongFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
    }
    controls_.Check2 = Make<QCheckBox>(Frame6_, "Check2", "深夜料金");
    Paint(controls_.Check2, kLateNightBack, kLateNightText);
}

void frmCtl::BuildPreview() {
    Check4_ = MakeButton(this, "Check4", ">>", true);
    Check4_->setToolTip(kOpenPreviewTip);
    connect(Check4_, &QPushButton::toggled, this, &frmCtl::Check4_Click);
    QLabel* title = MakeLabel(this, "Label4", "整理券プレビュー");
    PaintText(title, kWhite);
    picSeirikenPrev_ = new PreviewPicture(this);
    Combo1_ = Make<QComboBox>(this, "Combo1");
}

void frmCtl::PlaceControls() {
    // Every control by its name, from one walk over the panel: each name is the panel's once.
    QHash<QString, QWidget*> byName;
    for (QWidget* widget : findChildren<QWidget*>())
        if (!widget->objectName().isEmpty() && !byName.contains(widget->objectName()))
            byName.insert(widget->objectName(), widget);
    for (const PanelPlace& place : PanelPlaces())
        if (QWidget* widget = byName.value(QLatin1StringView(place.Name))) widget->setGeometry(ToQRect(place.Rect));
    // The toggle lies over the backlight frame's corner.
    Check4_->raise();
}

void frmCtl::MakeShortcuts() {
    for (const ShortcutKey& k : kShortcutKeys) {
        const bool reset = std::string_view(k.Control) == "Command1";
        auto* shortcut = new QShortcut(QKeySequence(k.Key), this);
        // Taken whichever window of the program is active, unless a dialog holds the panel.
        shortcut->setContext(Qt::ApplicationShortcut);
        const QString key = shortcut->key().toString(QKeySequence::NativeText);
        const std::vector<QPushButton*> buttons =
            reset ? std::vector<QPushButton*>{controls_.Command1[0], controls_.Command1[1]}
                  : std::vector<QPushButton*>{findChild<QPushButton*>(k.Control)};
        for (QPushButton* button : buttons)
            button->setToolTip(QString("%1（%2）").arg(button->text(), key));
        connect(shortcut, &QShortcut::activated, this, [this, reset, button = buttons.front()] {
            QPushButton* target = reset ? controls_.Command1[FrontEntryPanel()] : button;
            if (target->isEnabled()) target->click();
        });
    }
}

void frmCtl::SetPreviewWidth(bool open) {
    setFixedSize(Px((open ? kPanelOpenWidth : kPanelFoldedWidth) - kPanelBorderWidth), Px(kPanelInnerHeight));
}

// ---- start, placing and what others read ---------------------------------------------------

void frmCtl::Show() {
    if (!loaded_) Form_Load();
    show();
}

void frmCtl::Raise() { raise(); }

void frmCtl::MoveToBottomRight() {
    const QRect screenArea = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(screenArea.right() + 1 - outer.width(), screenArea.bottom() + 1 - outer.height());
}

void frmCtl::SetEnabled(bool enabled) { setEnabled(enabled); }

int16_t frmCtl::BacklightState() const {
    for (int i = 0; i < 3; ++i)
        if (controls_.Option4[i]->isChecked()) return static_cast<int16_t>(i);
    return -1;
}

bool frmCtl::LateNight() const { return controls_.Check2->checkState() == Qt::Checked; }

int32_t frmCtl::CompanyIndex() const { return Combo1_->currentIndex(); }

void frmCtl::EnableStepButtons() {
    controls_.Command2[0]->setEnabled(true);
    controls_.Command2[1]->setEnabled(true);
    controls_.Check1->setEnabled(true);
}

void frmCtl::SetTapeFrameEnabled(bool enabled) { controls_.grpVk_Tape->setEnabled(enabled); }

void frmCtl::SetTapeFrameCaption(const std::string& caption) {
    controls_.grpVk_Tape->setTitle(QString::fromStdString(caption));
}

void frmCtl::SetTapeFrameProblem(const std::string& problem) {
    controls_.grpVk_Tape->setToolTip(QString::fromStdString(problem));
}

void frmCtl::SetTapeButtonsEnabled(bool enabled) {
    for (QPushButton* button : controls_.Tape)
        button->setEnabled(enabled);
}

void frmCtl::SizePreview(int width, int height) { picSeirikenPrev_->resize(width, height); }

void frmCtl::ClearCompanies() { Combo1_->clear(); }

void frmCtl::AddCompanies(const std::string& path) { Kest4_SetCorpAddList(path, Combo1_); }

// ---- handlers ------------------------------------------------------------------------------

void frmCtl::Form_Load() {
    loaded_ = true;
    links_.BoardWindow.SetBoardCaption(std::string("Tenlio - 型番:") + kModelName);
    // CreateRoundRectRgn(2, 2, 28, 25, 2, 2): the key's face with its corner pixels cut.
    QRegion shape(2, 2, 26, 23);
    for (QPoint corner : {QPoint(2, 2), QPoint(27, 2), QPoint(2, 24), QPoint(27, 24)})
        shape -= QRegion(corner.x(), corner.y(), 1, 1);
    for (int i = 0; i < 12; ++i) {
        keyRegions_[i] = shape;
        controls_.CommandButton1[i]->setMask(shape);
        controls_.CommandButton1[i]->update();
    }
    if (links_.Services.TapeInit) links_.Services.TapeInit();
}

void frmCtl::Frame1_DblClick(int index) {
    entryMode_ = static_cast<int16_t>(index);
    // The panel sent behind is hidden as well, so that the keyboard reaches only the front one.
    Frame1_[index]->hide();
    Frame1_[1 - index]->show();
    Frame1_[1 - index]->raise();
}

int frmCtl::FrontEntryPanel() const { return Frame1_[1]->isHidden() ? 0 : 1; }

int frmCtl::HScroll1(int index) const { return -controls_.HScroll1[index]->value(); }

void frmCtl::SetHScroll1(int index, int value) { controls_.HScroll1[index]->setValue(-value); }

void frmCtl::HScroll1_Change(int index) {
    Label1_[index]->setText(QString::number(HScroll1(index)));
    links_.BoardWindow.SetScrollSpeed(static_cast<int16_t>(HScroll1(0)));
    links_.BoardWindow.SetScrollStartWait(HScroll1(1));
}

void frmCtl::Check1_Click() {
    const bool cleared = controls_.Check1->isChecked();
    if (cleared) {
        links_.Board.SetChimei("");
        for (int cell = 1; cell <= kFareCells; ++cell)
            links_.Board.ResetDegit(cell, false);
        links_.BoardWindow.StopClock();
    } else {
        links_.BoardWindow.StartClockIfVisible();
    }
    for (QWidget* w : {static_cast<QWidget*>(Frame1_[0]), static_cast<QWidget*>(Frame1_[1]),
                       static_cast<QWidget*>(controls_.Command2[0]), static_cast<QWidget*>(controls_.Command2[1]),
                       static_cast<QWidget*>(Frame6_)})
        w->setEnabled(!cleared);
    const bool speech = links_.Services.SpeechAvailable && links_.Services.SpeechAvailable();
    controls_.grpVk_Tape->setEnabled(!cleared && speech);
    if (!cleared) operation_->Redisplay();
}

void frmCtl::Check4_Click() {
    const bool open = Check4_->isChecked();
    SetPreviewWidth(open);
    Check4_->setText(open ? "<<" : ">>");
    Check4_->setToolTip(open ? kHidePreviewTip : kOpenPreviewTip);
}

ListSelections frmCtl::ReadLists() const {
    ListSelections lists;
    for (int i = 0; i < kRouteDigits; ++i)
        lists.Route[i] = SelectedItem(controls_.List2[i]);
    for (int i = 0; i < kSectionDigits; ++i)
        lists.Section[i] = SelectedItem(controls_.List3[i]);
    return lists;
}

void frmCtl::Command1_Click(int index) { operation_->Reset(index, ReadLists()); }

void frmCtl::CommandButton1_Click(int index) {
    operation_->KeypadClick(index);
    ShowKeypadDisplays();
}

void frmCtl::ShowKeypadDisplays() {
    Label2_[0]->setText(QString::fromStdString(operation_->Keys().RouteDisplay));
    Label2_[2]->setText(QString::fromStdString(operation_->Keys().SectionDisplay));
}

void frmCtl::Command2_Click(int index) { operation_->Step(index); }

void frmCtl::Command4_Click() {
    links_.BoardWindow.SetBoardEnabled(false);
    setEnabled(false);
    if (links_.Services.ShowOptions) links_.Services.ShowOptions();
    links_.BoardWindow.SetBoardEnabled(true);
    setEnabled(true);
    // The current stop again, in whatever prefix mode the options left; row 1 is not set apart.
    links_.Board.SetChimei("");
    links_.Board.SetChimei(operation_->StopName());
}

void frmCtl::Command8_Click() {
    const ProgramVersion version = TenlioVersion();
    const std::string text = VersionText(version.Major, version.Minor, version.Patch, QDate::currentDate().year());
    links_.BoardWindow.SetBoardEnabled(false);
    Call_dlg110(this, 1, text);
    links_.BoardWindow.SetBoardEnabled(true);
}

void frmCtl::Option4_Click(int index) { links_.BoardWindow.Backlight(static_cast<int16_t>(index)); }

// ---- the saved state -----------------------------------------------------------------------

CtrlDataInfo frmCtl::GetCtrlDataInfo() const {
    CtrlDataInfo info;
    // The window itself, inside any frame a window manager draws around it: the frame's size
    // is not known when the place is restored.
    info.PanelLeft = kTwipsPerPixel * geometry().x();
    info.PanelTop = kTwipsPerPixel * geometry().y();
    info.ScrollSpeed = HScroll1(0);
    info.ScrollWait = HScroll1(1);
    info.EntryMode = entryMode_;
    info.PreviewOpen = Check4_->isChecked() ? 1 : 0;
    info.LateNight = controls_.Check2->isChecked() ? 1 : 0;
    return info;
}

std::optional<Failure> frmCtl::SetCtrlDataInfo(const CtrlDataInfo& info) {
    // move() places the frame, as far as the frame is known yet.
    move(QPoint(Px(info.PanelLeft), Px(info.PanelTop)) + pos() - geometry().topLeft());
    const int32_t bars[2] = {info.ScrollSpeed, info.ScrollWait};
    for (int i = 0; i < 2; ++i) {
        if (bars[i] < std::numeric_limits<int16_t>::min() || bars[i] > std::numeric_limits<int16_t>::max())
            return MakeFailure(kErrOverflow);
        if (bars[i] < kBars[i].Right || bars[i] > kBars[i].Left) return MakeFailure(kErrInvalidProperty);
        SetHScroll1(i, bars[i]);
    }
    entryMode_ = info.EntryMode;
    if (info.PreviewOpen != 0 && info.PreviewOpen != 1) return MakeFailure(kErrInvalidProperty);
    Check4_->setChecked(info.PreviewOpen == 1);
    if (info.LateNight != 0 && info.LateNight != 1) return MakeFailure(kErrInvalidProperty);
    controls_.Check2->setChecked(info.LateNight == 1);
    // There are two panels, Frame1(0) and Frame1(1).
    if (entryMode_ != 0 && entryMode_ != 1) return MakeFailure(kErrNoSuchElement);
    Frame1_DblClick(entryMode_);
    return std::nullopt;
}

// ---- events --------------------------------------------------------------------------------

bool frmCtl::eventFilter(QObject* watched, QEvent* event) {
    // Only a double-click on the panel itself: one on a label inside it reaches the frame too.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 2; ++i)
            if (watched == Frame1_[i] && !Frame1_[i]->childAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                Frame1_DblClick(i);
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

void frmCtl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A close asked for while a dialog held the panel is answered once the panel is free again.
    if (event->type() == QEvent::EnabledChange && isEnabled() && closeRequested_) {
        closeRequested_ = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

void frmCtl::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    if (!isEnabled()) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    QMessageBox question(QMessageBox::Question, "Tenlioの終了確認", "Tenlioを終了しますか？",
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    EndRun();
    event->accept();
}

void frmCtl::CloseWithoutQuestion() {
    if (!closing_) EndRun();
}

void frmCtl::EndRun() {
    links_.Board.SetChimei("");
    // The board's and the keys' shapes belong to their windows: there is nothing to free.
    if (links_.Services.SndCloseAll) links_.Services.SndCloseAll();
    if (links_.Services.TapeRelease) links_.Services.TapeRelease();
    if (links_.Services.WriteIniInfo) links_.Services.WriteIniInfo();
    closing_ = true;
    // Leaves the event loop without asking the other windows, since the board refuses every
    // close. Outside a loop there is none to leave, and an exit would end the next one at once.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

}  // namespace tenlio
