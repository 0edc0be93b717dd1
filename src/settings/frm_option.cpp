// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/frm_option.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <algorithm>

#include "components/qt_units.h"
#include "components/vk_degit.h"
#include "components/wrap_button.h"
#include "settings/option_layout.h"
#include "settings/option_lists.h"
#include "settings/option_rules.h"
#include "support/typeface/typeface.h"
#include "support/typeface/typeface_font.h"

namespace tenlio {

// A flat button whose face is its colour, 0x00BBGGRR.
class ColourButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    int32_t Colour() const { return colour_; }
    void SetColour(int32_t colour) {
        // ShowOptions sets the colour of each button at every refresh, so an unchanged one returns
        // here without a repaint.
        if (colour == colour_) return;
        colour_ = colour;
        update();
    }

protected:
    // The face is filled with the colour inside a two-pixel bevel, sunken while the button is held
    // down. No caption is drawn. The focus rectangle lies four pixels in from the edge, clear of
    // the bevel.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QBrush face(ColorFromBgr(uint32_t(colour_)));
        qDrawShadePanel(&painter, rect(), palette(), isDown(), 2, &face);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(4, 4, -4, -4);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    int32_t colour_ = 0;
};

namespace {

constexpr uint32_t kDialogGrey = 0xC0C0C0;
// Disabled captions: a darker grey than the frames' (3.3 : 1 against them), lighter than black.
constexpr uint32_t kDisabledText = 0x606060;
// In 0x00BBGGRR order this is blue 0 with green and red full; read as RRGGBB it would be cyan.
constexpr uint32_t kYellow = 0x00FFFF;
constexpr int kGapAfterList = 3;  // pixels between a list and the caption's words after it

const char* const kFolderPrompt = "フォルダーを選択してください";
const char* const kSoundTitle = "サウンドの選択";
const char* const kPanelTitle = "パネル画像の選択";

// A picker's filter: each description and pattern followed by a NUL, one more NUL at the end.
std::string Filter(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    // For one pair {"A", "*.a"} the result is A, NUL, *.a, NUL, NUL. The NULs lie inside the
    // string, so it must be passed on with its length: a copy through c_str() would end after the
    // first description.
    std::string filter;
    for (const auto& [description, pattern] : pairs)
        ((filter += description) += '\0') += std::string(pattern) + '\0';
    return filter + '\0';
}
const std::string kSoundFilter = Filter({{"Waveサウンド(*.wav)", "*.wav"}, {"MIDIサウンド(*.mid)", "*.mid"}});
const std::string kPanelFilter =
    Filter({{"ビットマップ(*.bmp)", "*.bmp"}, {"GIF画像(*.gif)", "*.gif"}, {"JPEG画像(*.jpg)", "*.jpg"}});

QString Q(const std::string& text) { return QString::fromStdString(text); }

void PaintBack(QWidget* widget, QPalette::ColorRole role, uint32_t colour) {
    // Works on a copy of the widget's own palette, so roles set by an earlier call stay, as with
    // the dialog's Window and Button colours. Without autoFillBackground a plain child would let
    // its parent's background show through.
    QPalette palette = widget->palette();
    palette.setColor(role, ColorFromBgr(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QWidget* MakeControl(const OptionControl& c, QWidget* parent) {
    const QString caption = QString::fromUtf8(c.Caption);
    // There is no default case: Digit, and a kind added to the enum without a case here, leaves
    // the switch and becomes a Vk_Degit.
    switch (c.Kind) {
        case ControlKind::Frame: return new QGroupBox(caption, parent);
        case ControlKind::PageButton: {
            auto* button = new WrapButton(caption, parent);
            // Checkable, so that the button of the page in front stays down; BuildControls puts it
            // in a group that releases the others.
            button->setCheckable(true);
            return button;
        }
        case ControlKind::Button: return new WrapButton(caption, parent);
        case ControlKind::ColourButton: return new ColourButton(parent);
        case ControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::TextBox: return new QLineEdit(parent);
        case ControlKind::CheckBox: return new WrapCheckBox(caption, parent);
        case ControlKind::OptionButton: return new WrapRadioButton(caption, parent);
        case ControlKind::DropDownList: return new QComboBox(parent);
        case ControlKind::ListBox: return new QListWidget(parent);
        case ControlKind::NoteBox: {
            auto* note = new QPlainTextEdit(parent);
            note->setReadOnly(true);
            note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            PaintBack(note, QPalette::Base, kDialogGrey);
            return note;
        }
        case ControlKind::Digit: break;
    }
    return new Vk_Degit(parent);
}

// Whether a caption fits its control at the control's font, laid out as the control draws it: a
// label's lines from its top, a push button's centred lines, a box's caption beside its square on
// one line, or on several where the box has room for a second.
bool CaptionFits(QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    const auto fitsWrapped = [&metrics](const QRect& area, const QString& text) {
        // The text wraps at the area's width in a rectangle tall enough not to limit the height. A
        // single word wider than the area cannot wrap and makes the needed width too large, which
        // counts as not fitting.
        const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 1 << 20), Qt::TextWordWrap, text);
        // Some glyphs (brackets) reach beyond the face's ascent or descent; lines laid out at
        // fractions of a pixel want one more for their anti-aliased edge.
        const QRect ink = metrics.tightBoundingRect(text);
        // The ink's top is negative above the baseline and its bottom is inclusive. With ascent
        // 12, descent 3 and ink from -13 to 3, one pixel sticks out above, one below, and one is
        // added for the soft edge: 3 in all.
        const int overshoot =
            std::max(0, -ink.top() - metrics.ascent()) + std::max(0, ink.bottom() + 1 - metrics.descent()) + 1;
        return needed.height() + overshoot <= area.height() && needed.width() <= area.width();
    };
    if (auto* label = qobject_cast<QLabel*>(control)) return fitsWrapped(label->contentsRect(), label->text());
    auto* button = qobject_cast<QAbstractButton*>(control);
    // Controls without a caption, such as text boxes and colour buttons, count as fitting, so
    // FitCaption leaves their font alone.
    if (!button || button->text().isEmpty()) return true;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool push = qobject_cast<QPushButton*>(button) != nullptr;
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QRect area = button->style()->subElementRect(push    ? QStyle::SE_PushButtonContents
                                                 : radio ? QStyle::SE_RadioButtonContents
                                                         : QStyle::SE_CheckBoxContents,
                                                 &option, button);
    if (push) return fitsWrapped(area, button->text());
    // Of the style's rectangle only the left edge and the height matter for a box; the caption may
    // run to the control's right edge.
    area.setRight(button->rect().right());
    // A second line is allowed from one and a half line heights on. With lines of 12 pixels an
    // area 18 high wraps (36 >= 36), while one 17 high (34) is measured as a single line.
    if (2 * area.height() >= 3 * metrics.height()) return fitsWrapped(area, button->text());
    auto* box = qobject_cast<WrapCheckBox*>(button);
    // A check box reports the end of its caption itself, since lists may lie within it; for a
    // radio button the plain width of the text is enough.
    const int end = box ? box->OneLineCaptionEnd(area.left()) : area.left() + metrics.horizontalAdvance(button->text());
    return end <= area.right() + 1;
}

// Makes the caption of a control smaller, in half points, until it fits, down to 7 points.
void FitCaption(QWidget* control) {
    // The font is set at each step because CaptionFits measures the control's current font. From 9
    // points there are at most four steps: 8.5, 8, 7.5 and 7. A caption still too large at 7 stays
    // at 7. A font sized in pixels reports -1 points and is left alone.
    QFont font = control->font();
    while (!CaptionFits(control) && font.pointSizeF() > 7) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        control->setFont(font);
    }
}

// A check box's value as the control shows it: 0 off, 1 on, 2 greyed.
int16_t CheckValue(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

void ShowCheck(QCheckBox* box, int16_t value) {
    // The greyed state is one the settings give; a click leaves it for on or off.
    box->setTristate(value == 2);
    // Values other than 1 and 2 show as off.
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// A path shows its end, where the file's name is; the tooltip shows all of it.
void ShowPath(QLineEdit* box, const QString& text) {
    // Setting the same text again would move the cursor and drop the undo history, so a box whose
    // text already matches is left untouched. While the box has the focus, the cursor is not sent
    // to the end either.
    if (box->text() != text) box->setText(text);
    if (!box->hasFocus()) box->setCursorPosition(int(text.size()));
    box->setToolTip(text);
}

}  // namespace

frmOption::frmOption(QWidget* parent) : QDialog(parent) {
    setObjectName("frmOption");
    setWindowTitle("オプション");
    // A fixed dialog border without minimise, maximise or close box, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(TypefaceFontPoints(kMsPGothic, 9));
    PaintBack(this, QPalette::Window, kDialogGrey);
    PaintBack(this, QPalette::Button, kDialogGrey);
    // Taken after both PaintBack calls, so that setting this palette keeps their greys and changes
    // only the disabled captions.
    QPalette greyed = palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        greyed.setColor(QPalette::Disabled, role, ColorFromBgr(kDisabledText));
    setPalette(greyed);
    setFixedSize(Px(kOptionInnerWidth), Px(kOptionInnerHeight));

    // The lists and first selections go into the model here, without any control. BindLists later
    // copies the entries into the combo boxes, so lists_ must be filled before MakeControls can
    // run.
    FillLists();
    options_.Seiriken.Label10 = TodayText();
    connect(this, &frmOption::OptionsChanged, this, &frmOption::ShowOptions);
}

void frmOption::EditOptions(const std::function<void(OptionInfo&)>& edit) {
    // However many fields one edit changes, the signal comes once, after all of them, and the
    // controls are refreshed once.
    edit(options_);
    emit OptionsChanged();
}

frmOption::~frmOption() = default;

void frmOption::MakeControls() {
    if (controlsMade_) return;
    controlsMade_ = true;  // first, since binding asks for the controls by name
    // The order matters from here on: the bindings look controls up by name, so building comes
    // first, and ShowOptions walks the lists the bindings fill, so it comes after them.
    // ControlsMade is last, when listeners find controls that already show the model.
    BuildControls();
    BindTexts();
    BindChecks();
    BindColours();
    BindLists();
    BindOptions();
    BindPages();
    BindPickers();
    ShowOptions();
    emit ControlsMade();
}

void frmOption::setVisible(bool visible) {
    // Made before the base class shows the window, so the first display already has its pages;
    // showEvent then brings the values up to date.
    if (visible) MakeControls();
    QDialog::setVisible(visible);
}

void frmOption::BuildControls() {
    for (int table = 0; table < kOptionTables; ++table)
        for (const OptionControl& c : OptionPlaces(table)) {
            // A container must stand before its contents in the tables, as it is looked up by name
            // among the controls made so far. If it were not found, the parent would be null and
            // the control would become a window of its own. The widget's position is relative to
            // this container.
            QWidget* container = c.Container ? Control(c.Container) : this;
            QWidget* widget = MakeControl(c, container);
            widget->setObjectName(c.Name);
            widget->setGeometry(ToQRect(c.Rect));
            // The buttons of one container form one group, and only they: a frame inside holds
            // a group of its own.
            if (c.Kind == ControlKind::OptionButton || c.Kind == ControlKind::PageButton) {
                auto* button = static_cast<QAbstractButton*>(widget);
                // A radio button's built-in exclusion is replaced by that of the group, which
                // ShowOptions can suspend when it has to clear a button.
                button->setAutoExclusive(false);
                // A reference into the map: the first button of a container finds null and stores
                // the new group in place, and later buttons find it there.
                QButtonGroup*& group = groups_[container];
                if (!group) group = new QButtonGroup(this);
                group->addButton(button);
            }
        }
    // No button is the dialog's default: Enter in a text box neither turns a page nor closes it.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);

    // Where lists lie over a check box's caption, the words after each list follow it.
    for (WrapCheckBox* box : findChildren<WrapCheckBox*>()) {
        // A stop is counted from the check box's left edge. With the box at x 10 and a list at x
        // 60, 50 wide, right() is 109 and the stop is 109 + 1 + 3 - 10 = 103.
        std::vector<int> stops;
        for (QComboBox* list : box->parentWidget()->findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
            if (box->geometry().contains(list->geometry().center()))
                stops.push_back(list->geometry().right() + 1 + kGapAfterList - box->x());
        // The lists are found in the order they were created, not from left to right.
        std::sort(stops.begin(), stops.end());
        // Set before the captions are fitted below, where CaptionFits asks each check box where
        // its caption ends.
        box->SetCaptionStops(std::move(stops));
    }
    // Each caption fits its control with the faces there are.
    for (int table = 0; table < kOptionTables; ++table)
        for (const OptionControl& c : OptionPlaces(table))
            if (*c.Caption && c.Kind != ControlKind::Frame) FitCaption(Control(c.Name));

    PaintBack(Control("Label12"), QPalette::Window, kYellow);
    // This label and the preview digit are kept as members because every refresh uses them.
    // ShowOptions reads both pointers without a check, relying on controlsMade_ and on
    // MakeControls calling it only after this function.
    Label10_ = Control<QLabel>("Label10");
    Label10_->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label10_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Vk_Degit1_ = Control<Vk_Degit>("Vk_Degit1");
    Vk_Degit1_->SetUserSet(false);
    Vk_Degit1_->SetDegitSize(0);
    Vk_Degit1_->SetValue(std::string("123"));
}

void frmOption::FillLists() {
    // These lists and Combo2 start at entry 0. Combo3, Combo5 and Combo6 get only their entries
    // below; their indexes stay as options_ began.
    for (OptionList list : {OptionList::Combo4_0, OptionList::Combo4_1, OptionList::Combo4_2, OptionList::Combo4_3,
                            OptionList::Combo1, OptionList::Combo4_4}) {
        lists_[list] = ListEntries(list);
        options_.SetListIndex(list, 0);
    }
    AddComboItem();
    for (OptionList list : {OptionList::Combo3, OptionList::Combo5, OptionList::Combo6})
        lists_[list] = ListEntries(list);
}

std::string frmOption::TodayText() { return QDate::currentDate().toString("yyyy/MM/dd").toStdString(); }

void frmOption::AddComboItem() {
    // The dialog's own call comes from FillLists, before BindLists copies the entries into the
    // combo box.
    lists_[OptionList::Combo2] = Combo2Entries();
    options_.SetListIndex(OptionList::Combo2, 0);
}

void frmOption::BindTexts() {
    // The binding and the handler keep the address of a field inside options_, so the model must
    // be changed in place and never replaced by another object. Capturing the reference parameter
    // is enough: it refers to the field itself, which outlives this call.
    const auto bind = [this](const QString& name, std::string& field) {
        auto* box = Control<QLineEdit>(name);
        texts_.push_back({box, &field});
        // textEdited comes from the user's typing and not from setText, so a refresh does not
        // write back. Typing does not lead to ShowOptions, which is why the tooltip is set here.
        connect(box, &QLineEdit::textEdited, this, [box, &field](const QString& text) {
            field = text.toStdString();
            box->setToolTip(text);
        });
    };
    for (int i = 0; i < 2; ++i)
        bind(IndexedName("Text2", i), options_.Folder.Text2[i]);
    for (int i = 0; i < 3; ++i)
        bind(IndexedName("txtSelectPanel", i), options_.Panel.txtSelectPanel[i]);
    // There is no index 2 among the sound paths; BindPickers goes through the same ten.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10})
        bind(IndexedName("txtSelectSound", i), options_.Sound.txtSelectSound[i]);
    bind("txtSeiriPlgDir", options_.Seiriken.txtSeiriPlgDir);
}

void frmOption::BindChecks() {
    const auto bind = [this](const QString& name, int16_t& field) {
        auto* box = Control<QCheckBox>(name);
        checks_.push_back({box, &field});
        // stateChanged is also raised when code changes the box, so ShowOptions blocks signals
        // while it sets one. A click runs the whole refresh, because the state of other controls
        // may depend on this value.
        connect(box, &QCheckBox::stateChanged, this, [this, box, &field] {
            field = CheckValue(box);
            ShowOptions();
        });
    };
    bind("Check1", options_.Panel.Check1);
    bind("Check2", options_.Panel.Check2);
    for (int i = 0; i < 5; ++i)
        bind(IndexedName("Check3", i), options_.Degit.Check3[i]);
    bind("Check4", options_.Chimei.Check4);
    bind("Check5", options_.Chimei.Check5);
    bind("chkUseSeiriPrev", options_.Seiriken.chkUseSeiriPrev);
}

void frmOption::BindColours() {
    const auto bind = [this](const char* name, int index, int32_t& field) {
        auto* button = Control<ColourButton>(IndexedName(name, index));
        colours_.push_back({button, &field});
        // The handler holds the field and not its colour now, so the picker opens on whatever
        // colour is current at the click.
        connect(button, &QPushButton::clicked, this, [this, &field] { PickColour(field); });
    };
    for (int i = 0; i < 3; ++i) {
        bind("Command5", i, options_.Panel.Command5[i]);
        bind("Command8", i, options_.Degit.Command8[i]);
        bind("Command9", i, options_.Chimei.Command9[i]);
    }
}

void frmOption::BindLists() {
    const std::pair<const char*, OptionList> lists[] = {
        {"Combo1", OptionList::Combo1},      {"Combo2", OptionList::Combo2},      {"Combo3", OptionList::Combo3},
        {"Combo4(0)", OptionList::Combo4_0}, {"Combo4(1)", OptionList::Combo4_1}, {"Combo4(2)", OptionList::Combo4_2},
        {"Combo4(3)", OptionList::Combo4_3}, {"Combo4(4)", OptionList::Combo4_4}, {"Combo5", OptionList::Combo5},
        {"Combo6", OptionList::Combo6},
    };
    for (const auto& [name, which] : lists) {
        // The entries go in before the signal is connected: adding the first one moves the current
        // index from -1 to 0, which would otherwise overwrite the index held in the model.
        auto* combo = Control<QComboBox>(name);
        for (const std::string& entry : lists_.at(which))
            combo->addItem(Q(entry));
        combos_.push_back({combo, which});
        // The capture copies the list's identity, since the loop variable is gone by the time the
        // user picks an entry.
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, which = which](int index) { options_.SetListIndex(which, index); });
    }
}

void frmOption::BindOptions() {
    const auto bind = [this](const char* name, OptionGroup group, int count) {
        for (int i = 0; i < count; ++i) {
            auto* button = Control<QRadioButton>(IndexedName(name, i));
            optionButtons_.push_back({button, group, i});
            // Moving from button 0 to button 2 raises toggled twice, false for 0 and true for 2;
            // only the second reaches the model.
            connect(button, &QRadioButton::toggled, this, [this, group, i](bool selected) {
                if (!selected) return;  // clearing a button raises nothing
                options_.Select(group, i);
                ShowOptions();
            });
        }
    };
    bind("Option2", OptionGroup::Option2, 4);
    bind("Option3", OptionGroup::Option3, 8);
    bind("Option4", OptionGroup::Option4, 3);
    bind("Option6", OptionGroup::Option6, 2);
    bind("Option7", OptionGroup::Option7, 2);
}

void frmOption::BindPages() {
    for (int i = 0; i < 6; ++i)
        connect(Control<QPushButton>(IndexedName("Option1", i)), &QPushButton::clicked, this,
                [this, i] { ShowPage("Frame1", 6, i); });
    for (int i = 0; i < 2; ++i)
        connect(Control<QPushButton>(IndexedName("Option5", i)), &QPushButton::clicked, this,
                [this, i] { ShowPage("Frame2", 2, i); });
    // setChecked does not raise clicked, so each starting page is also shown by hand. The inner
    // pair starts on its second page, index 1. Which page is in front is kept only in the widgets,
    // not in the options.
    Control<QPushButton>("Option1(0)")->setChecked(true);
    ShowPage("Frame1", 6, 0);
    Control<QPushButton>("Option5(1)")->setChecked(true);
    ShowPage("Frame2", 2, 1);
    connect(Control<QPushButton>("Command4"), &QPushButton::clicked, this, &frmOption::Command4_Click);
}

// The page in front is the only one shown, so that the keyboard reaches only its controls.
void frmOption::ShowPage(const char* frame, int count, int index) {
    for (int i = 0; i < count; ++i)
        Control(IndexedName(frame, i))->setVisible(i == index);
    Control(IndexedName(frame, index))->raise();
}

void frmOption::BindPickers() {
    for (int i = 0; i < 2; ++i) {
        // Both buttons of a row work on the same field as the text box beside them. The lambdas
        // capture the field itself, not the loop's local name for it.
        std::string& folder = options_.Folder.Text2[i];
        connect(Control<QPushButton>(IndexedName("Command3", i)), &QPushButton::clicked, this,
                [this, &folder] { PickFolder(folder); });
        // The folder is read at the click, so a path just typed is the one opened.
        connect(Control<QPushButton>(IndexedName("Command10", i)), &QPushButton::clicked, this,
                [this, &folder] { pickers_.OpenFolder(folder); });
    }
    for (int i = 0; i < 3; ++i) {
        std::string& path = options_.Panel.txtSelectPanel[i];
        connect(Control<QPushButton>(IndexedName("Command6", i)), &QPushButton::clicked, this,
                [this, &path] { PickFile(path, kPanelFilter, kPanelTitle); });
    }
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        std::string& path = options_.Sound.txtSelectSound[i];
        connect(Control<QPushButton>(IndexedName("cmdSelectSound", i)), &QPushButton::clicked, this,
                [this, &path] { PickFile(path, kSoundFilter, kSoundTitle); });
    }
}

void frmOption::PickColour(int32_t& colour) {
    // The picker works on a copy, so whatever it leaves there on a zero result is dropped and the
    // model keeps its colour.
    int32_t picked = colour;
    if (pickers_.ChooseColor && pickers_.ChooseColor(this, picked, *custColors_) != 0) colour = picked;
    ShowOptions();
}

void frmOption::PickFolder(std::string& folder) {
    // No picker and an empty answer are treated alike, as nothing chosen: the field and the
    // controls stay as they are.
    const std::string chosen = pickers_.FolderDlg ? pickers_.FolderDlg(this, kFolderPrompt) : std::string();
    if (chosen.empty()) return;
    folder = chosen;
    ShowOptions();
}

void frmOption::PickFile(std::string& path, const std::string& filter, const char* title) {
    // The present path is handed over as the picker's text. A chosen path goes into the model
    // first and reaches the text box through ShowOptions, which also renews the tooltip.
    const std::string chosen = pickers_.FileDlg ? pickers_.FileDlg(this, 0, filter, path, title) : std::string();
    if (chosen.empty()) return;
    path = chosen;
    ShowOptions();
}

void frmOption::ShowOptions() {
    // Changes to the model before the first show return here; MakeControls calls this again once
    // everything is bound.
    if (!controlsMade_) return;
    for (const TextBinding& t : texts_) {
        const QSignalBlocker blocker(t.Box);
        ShowPath(t.Box, Q(*t.Field));
    }
    for (const CheckBinding& c : checks_) {
        // Without the blocker, setCheckState would raise stateChanged, and its handler would write
        // to the model and start another refresh inside this one.
        const QSignalBlocker blocker(c.Box);
        ShowCheck(c.Box, *c.Field);
    }
    for (const ColourBinding& c : colours_)
        c.Button->SetColour(*c.Field);
    for (const ListBinding& l : combos_) {
        // Keeps the list's handler from writing the index back to the model while it is only being
        // shown.
        const QSignalBlocker blocker(l.List);
        l.List->setCurrentIndex(options_.ListIndex(l.Which));
    }
    // Cleared buttons first, so that the selected ones are not cleared again by their neighbours.
    for (const OptionBinding& o : optionButtons_)
        if (options_.OptionValue(o.Group, o.Index) == kCleared && o.Button->isChecked()) {
            // An exclusive group refuses to uncheck its checked button, so exclusion is lifted for
            // this one change and restored at once. This is how a group with no selection in the
            // model comes to show none.
            const QSignalBlocker blocker(o.Button);
            QButtonGroup* group = o.Button->group();
            group->setExclusive(false);
            o.Button->setChecked(false);
            group->setExclusive(true);
        }
    for (const OptionBinding& o : optionButtons_)
        if (options_.OptionValue(o.Group, o.Index) != kCleared) {
            // The group still releases the neighbours, but the handler does not run and so does
            // not select again in the model.
            const QSignalBlocker blocker(o.Button);
            o.Button->setChecked(true);
        }
    Label10_->setText(Q(options_.Seiriken.Label10));

    // The states are worked out from the model, not from the controls. A control made visible on a
    // hidden page only appears once that page is shown.
    for (const DependantState& state : DependantStates(options_)) {
        QWidget* control = Control(state.Name);
        control->setEnabled(state.Enabled);
        control->setVisible(state.Visible);
    }

    // Element 0 is the preview's background, 1 its base colour and 2 the digit's own. Each is
    // compared first, so a refresh that changes no colour leaves the preview alone.
    const int32_t* digit = options_.Degit.Command8;
    if (Vk_Degit1_->BackColor() != uint32_t(digit[0])) Vk_Degit1_->SetBackColor(uint32_t(digit[0]));
    if (Vk_Degit1_->BaseForeColor() != uint32_t(digit[1])) Vk_Degit1_->SetBaseForeColor(uint32_t(digit[1]));
    if (Vk_Degit1_->DegitForeColor() != uint32_t(digit[2])) Vk_Degit1_->SetDegitForeColor(uint32_t(digit[2]));
}

void frmOption::showEvent(QShowEvent* event) {
    // Catches changes made through Options(), which hands out the model without raising
    // OptionsChanged.
    ShowOptions();
    QDialog::showEvent(event);
}

void frmOption::SetProp() {
    // The qualified name is needed: inside the class, plain SetProp means this member, which takes
    // no arguments.
    if (target_) tenlio::SetProp(options_, *target_);
}

void frmOption::Command4_Click() {
    // The options reach the target before the dialog closes, so the caller of a modal run finds
    // them already applied.
    SetProp();
    accept();
}

std::optional<Failure> frmOption::SetOptionInfo(const OptionInfo& stored) {
    StoredOptionHooks hooks;
    hooks.PanelPicturesSet = [this] {
        // The target is looked up when the hook runs, and without one nothing happens. Only the
        // backlight picture is renewed here; applying the options as a whole is left to SetProp.
        if (target_) target_->Backlight(BacklightPicture(*target_));
    };
    hooks.SetPlgin = setPlgin_;
    auto failure = LoadStoredOptions(options_, stored, hooks);
    // Shown after a failure too, because the fields before the failing one have already changed.
    ShowOptions();
    return failure;
}

}  // namespace tenlio
