// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/form1.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTime>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/backlight.h"
#include "board/board_layout.h"
#include "board/mdl_q58_000.h"
#include "board/seiri_label.h"
#include "board/seiriken_num.h"
#include "components/chimei_ctl.h"
#include "components/qt_units.h"
#include "components/vk_degit.h"
#include "settings/options_target.h"
#include "support/file_names.h"

namespace tenlio {
namespace {

// The window's own colour, where a small user picture leaves it uncovered.
const QColor kBoardBackground(192, 192, 192);

constexpr int32_t kLabelOff = 0xFFFFFF;
constexpr int32_t kLabelOn = 0xC0FFC0;

QLabel* MakeLabel(QWidget* parent, int index, const TwipsRect& place, const QFont& font) {
    auto* label = new NumberLabel(parent);
    label->setObjectName(IndexedName("lblSeiriNum", index));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    // Printed on the panel: a press on a label is a press on the board's surface.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(ToQRect(place));
    // Hidden explicitly, so showing the board does not bring the label up; SetSeiriNumVisible does
    // that for labels 1 to 60.
    label->hide();
    return label;
}

void SetCellColors(Vk_Degit& cell, uint32_t back, uint32_t unlit, uint32_t lit) {
    cell.SetBackColor(back);
    cell.SetBaseForeColor(unlit);
    cell.SetDegitForeColor(lit);
}

}  // namespace

// Builds the children and leaves the start-up to StartUp. Each child has the board as its parent,
// which deletes it, so the plain pointers kept here need no cleanup and stay valid as long as the
// board.
Form1::Form1(OptionInfo& options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), options_(options) {
    setObjectName("Form1");
    setFixedSize(kBoardWidth, kBoardHeight);

    chimeiCtl_ = new ChimeiCtl_DX(this);
    chimeiCtl_->setObjectName("ChimeiCtl");
    chimeiCtl_->setGeometry(ToQRect(kChimeiCtlRect));
    chimeiCtl_->SetBackColor(0x404040);
    chimeiCtl_->SetForeColor(0x80C0FF);

    // Index 0 is created like the others but hidden, and the loops over the fare cells start at 1
    // and pass it by.
    for (int i = 0; i <= kFareCells; ++i) {
        auto* cell = new Vk_Degit(this);
        cell->setObjectName(IndexedName("Degit", i));
        cell->move(ToQRect(i == 0 ? kDegit0Rect : FareCellRect(i)).topLeft());
        if (i == 0)
            cell->hide();
        else
            cell->SetDegitStyle(1);
        connect(cell, &Vk_Degit::DblClick, this, [this, i] { Degit_DblClick(i); });
        degit_[i] = cell;
    }

    for (int i = 0; i < 2; ++i) {
        auto* cell = new Vk_Degit(this);
        cell->setObjectName(IndexedName("TimeDegit", i));
        cell->SetKeta(2);
        cell->move(ToQRect(kTimeDegitRect[i]).topLeft());
        cell->hide();
        timeDegit_[i] = cell;
    }

    lblSeiriNum_[0] = MakeLabel(this, 0, kSeiriLabel0Rect, SeiriZeroFont());
    // Their captions as laid out, the column's number in full-width digits, until the numbering
    // fills them.
    const QFont numberFont = SeiriNumberFont();
    for (int i = 1; i <= kFareCells; ++i) {
        lblSeiriNum_[i] = MakeLabel(this, i, SeiriLabelRect(i), numberFont);
        // The column number runs from 1 to 10 in each row: label 10 gets 10, label 11 starts again
        // at 1.
        lblSeiriNum_[i]->setText(QString::fromStdString(ToFullWidth(std::to_string((i - 1) % kGridColumns + 1))));
    }
    SetSeiriNumColor(kLabelOff);

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(1000);
    connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);

    errorBox_ = [this](const QString& title, const QString& text) {
        QMessageBox::critical(this, title, text, QMessageBox::Ok);
    };
}

Form1::~Form1() = default;

const Vk_Degit& Form1::Degit(int index) const { return *degit_.at(index); }
const Vk_Degit& Form1::TimeDegit(int index) const { return *timeDegit_.at(index); }
const ChimeiCtl_DX& Form1::ChimeiCtl() const { return *chimeiCtl_; }
ChimeiCtl_DX& Form1::ChimeiCtl() { return *chimeiCtl_; }
const QLabel& Form1::lblSeiriNum(int index) const { return *lblSeiriNum_.at(index); }
const QTimer& Form1::Timer1() const { return *timer1_; }
// Asking for the built-in picture may wait for the reading thread. Before ApplyDefaults sets
// builtInResSet_, 1 and 2 give a null pixmap; an index outside 0 to 2 throws.
const QPixmap& Form1::imgRes(int index) const {
    if (index < 0 || index > 2) throw std::out_of_range("imgRes: no picture " + std::to_string(index));
    static const QPixmap none;
    return index == 0 || builtInResSet_ ? builtIn_.Pixmap() : none;
}

void Form1::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void Form1::ShowImgRes(int index) {
    if (index == 0 || builtInResSet_) {
        // With picture_ empty, Picture() falls back to the built-in one at the next paint, so
        // nothing is read back here.
        picture_.reset();
        update();
    } else {
        SetPicture(imgRes(index));
    }
}

void Form1::SetSeiriNumVisible(bool visible) {
    for (int i = 1; i <= kFareCells; ++i)
        lblSeiriNum_[i]->setVisible(visible);
}

void Form1::SetSeiriNumColor(int32_t color) {
    // The start-up sets the same colour several times over; a label already showing it is left alone.
    const QColor text = ColorFromBgr(uint32_t(color));
    for (int i = 1; i <= kFareCells; ++i) {
        QPalette palette = lblSeiriNum_[i]->palette();
        // The attribute check matters for a label that merely inherits this colour: it still gets
        // a palette of its own, so its text no longer follows the board's palette.
        if (lblSeiriNum_[i]->testAttribute(Qt::WA_SetPalette) && palette.color(QPalette::WindowText) == text) continue;
        palette.setColor(QPalette::WindowText, text);
        lblSeiriNum_[i]->setPalette(palette);
    }
}

void Form1::SetSeiriNumbers(const SeirikenNumbering& numbering) {
    // The font is set on each call, so label 1 returns to the number font when a numbering without
    // the word follows. An empty Text entry leaves that label's caption as it was.
    lblSeiriNum_[1]->setFont(numbering.Label1Word ? SeiriWordFont() : SeiriNumberFont());
    for (int i = 1; i <= kFareCells; ++i)
        if (numbering.Text[i]) lblSeiriNum_[i]->setText(QString::fromStdString(*numbering.Text[i]));
}

void Form1::SetFareCellColors(uint32_t back, uint32_t unlit, uint32_t lit) {
    for (int i = 1; i <= kFareCells; ++i)
        SetCellColors(*degit_[i], back, unlit, lit);
}

void Form1::SetClockCellColors(uint32_t back, uint32_t unlit, uint32_t lit) {
    for (Vk_Degit* cell : timeDegit_)
        SetCellColors(*cell, back, unlit, lit);
}

DegitSetTable Form1::FareCellSettings() const {
    DegitSetTable table;
    for (int i = 1; i <= kFareCells; ++i)
        table[i - 1] = DegitSetInfo{degit_[i]->Shift(), degit_[i]->ZeroMode(), degit_[i]->FillZero()};
    return table;
}

void Form1::SetFareCellSettings(const DegitSetTable& table) {
    for (int i = 1; i <= kFareCells; ++i) {
        Vk_Degit& cell = *degit_[i];
        cell.SetZeroMode(table[i - 1].ZeroMode);
        cell.SetShift(table[i - 1].Shift);
        cell.SetFillZero(table[i - 1].FillZero);
        cell.SetValue(std::string(" "));
    }
}

void Form1::SetBoardCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
void Form1::SetBoardEnabled(bool enabled) { setEnabled(enabled); }
void Form1::SetScrollSpeed(int16_t speed) { chimeiCtl_->SetSpeed(speed); }
void Form1::SetScrollStartWait(int32_t ms) { chimeiCtl_->SetScrollStartWait(ms); }

void Form1::StopClock() {
    timer1_->stop();
    for (Vk_Degit* cell : timeDegit_)
        cell->SetValue(std::string());
}

void Form1::StartClockIfVisible() {
    // isHidden looks at the cell's own flag, where isVisible would also be false while the board
    // itself is not shown yet. The time first appears one timer interval after the start.
    if (!timeDegit_[0]->isHidden()) timer1_->start();
}

// Works in three parts: choose and load the picture, report a failure once, recolour the labels. A
// state outside 0 to 2 fails with kErrOutOfRange, keeps the picture and turns the labels black, as
// color stays 0.
void Form1::Backlight(int16_t state) {
    std::optional<Failure> failure;
    int32_t color = 0;
    if (state < kBacklightOff || state > kBacklightOn2) {
        failure = MakeFailure(kErrOutOfRange);
    } else {
        const PanelInfo& panel = options_.Panel;
        color = panel.Command5[state];
        const PanelChoice choice = ChoosePanel(panel, state);
        if (choice.BuiltIn >= 0) {
            ShowImgRes(choice.BuiltIn);
        } else if (VisibleFileExists(choice.UserFile)) {
            QPixmap picture;
            failure = LoadPanelPicture(choice.UserFile, picture);
            if (!failure) SetPicture(picture);
        }
        // A user file that is gone leaves the board its picture, silently.
    }
    if (!failure) {
        // An absent user file counts as no failure, so it clears the key too, and an earlier
        // failure can be shown again later.
        if (state >= kBacklightOff && state <= kBacklightOn2) reportedPanelFailure_.clear();
    } else {
        // The clamp keeps the array access in range when the state itself was the failure: 7 takes
        // entry 2, and -1 takes entry 0.
        const QFileInfo file(QString::fromStdString(options_.Panel.txtSelectPanel[std::clamp<int>(state, 0, 2)]));
        // Code, path, size and modification time make up the key, so a file saved anew under the
        // same name is reported again if it still fails.
        const std::string reported = std::to_string(failure->Code) + "|" + file.absoluteFilePath().toStdString() + "|" +
                                     std::to_string(file.size()) + "|" +
                                     std::to_string(file.lastModified().toMSecsSinceEpoch());
        if (reported != reportedPanelFailure_) {
            // Stored before the box opens: the default box runs its own event loop, and a
            // Backlight call arriving meanwhile finds the failure already reported.
            reportedPanelFailure_ = reported;
            // The loader's out-of-memory failure is a picture too large, and says how large.
            const std::string detail = failure->Code == kErrOutOfMemory ? failure->Description : std::string();
            ShowError(QStringLiteral("エラー"), QString::fromStdString(BacklightFailureText(failure->Code, detail)));
        }
    }
    SetSeiriNumColor(color);
}

void Form1::ShowError(const QString& title, const QString& text) {
    if (errorBox_) errorBox_(title, text);
}

// Each part may be absent and is then skipped. The order counts: the defaults go in before
// ReadIniInfo, so they cannot overwrite what it applies, and show() comes last, so the board first
// appears with its settings in place.
void Form1::StartUp(const StartUpParts& parts) {
    parts_ = parts;
    if (parts_.SndCloseAll) parts_.SndCloseAll();
    ResetFareCells();
    ApplyDefaults(parts_.Options);
    // The options dialog was created with the board and stays hidden.
    if (parts_.Panel) {
        parts_.Panel->Show();
        parts_.Panel->Raise();
    }
    move(0, 0);
    if (parts_.Panel) parts_.Panel->MoveToBottomRight();
    Shape();
    update();
    if (parts_.Settings) parts_.Settings->ReadIniInfo();
    show();
}

void Form1::ResetFareCells() {
    for (int i = 1; i <= kFareCells; ++i)
        degit_[i]->SetValue(int16_t{0});
}

// Command5 holds the label colour of each backlight state, which Backlight reads. Without a target
// the model still takes the defaults and the built-in picture is still chosen.
void Form1::ApplyDefaults(OptionsTarget* target) {
    PanelInfo& panel = options_.Panel;
    panel.Check1 = 1;
    panel.Command5[0] = kLabelOff;
    panel.Command5[1] = kLabelOn;
    panel.Command5[2] = kLabelOn;
    // Set before SetProp, since a backlight change asking for picture 1 or 2 would otherwise put a
    // null pixmap on the board.
    builtInResSet_ = true;
    ShowImgRes(0);
    if (target) SetProp(options_, *target);
}

void Form1::Shape() {
    QRegion region;
    const auto rows = RoundRectRows(width(), height(), 3, 3);
    // Each row is a span with an exclusive end: (2, 620) becomes a strip 618 pixels wide, from x 2
    // to 619. The mask is the union of the strips.
    for (int y = 0; y < int(rows.size()); ++y)
        region += QRect(rows[y].first, y, rows[y].second - rows[y].first, 1);
    setMask(region);
    update();
}

FormInfo Form1::GetFormInfo() const { return {x() * kTwipsPerPixel, y() * kTwipsPerPixel}; }

void Form1::SetFormInfo(const FormInfo& info) { move(Px(info.BoardLeft), Px(info.BoardTop)); }

void Form1::SetDegitValue(int cell, const DegitValue& value) { degit_.at(cell)->SetValue(value); }
void Form1::ResetDegit(int cell, bool lit) { degit_.at(cell)->ResetDegit(lit); }
int16_t Form1::TsugiwaMode() const { return chimeiCtl_->TsugiwaMode(); }
void Form1::SetTsugiwaMode(int16_t mode) { chimeiCtl_->SetTsugiwaMode(mode); }
void Form1::SetChimei(const std::string& text) { chimeiCtl_->SetChimei(QString::fromStdString(text)); }

void Form1::Timer1_Timer() {
    const QString now = QTime::currentTime().toString("HH:mm:ss");
    // Both cells read one text taken once, so hour and minute belong to the same moment:
    // "09:05:30" gives 9 and 5.
    timeDegit_[0]->SetValue(now.mid(0, 2).toDouble());
    timeDegit_[1]->SetValue(now.mid(3, 2).toDouble());
}

void Form1::Degit_DblClick(int index) {
    Vk_Degit& cell = *degit_.at(index);
    if (!cell.UserSet()) return;
    // The panel is disabled while the dialog is open and enabled again whether or not the dialog
    // returned 1.
    if (parts_.Panel) parts_.Panel->SetEnabled(false);
    if (cell.ShowSetDlg() == 1) {
        const int16_t zeroMode = cell.ZeroMode(), shift = cell.Shift(), fillZero = cell.FillZero();
        for (int i = 1; i <= kFareCells; ++i) {
            Vk_Degit& target = *degit_[i];
            // Taken before the setters and written back after them, so each cell keeps its value
            // whatever the setters do to it.
            const DegitValue value = target.Value();
            target.SetShift(shift);
            target.SetFillZero(fillZero);
            target.SetZeroMode(zeroMode);
            target.SetValue(value);
        }
    }
    if (parts_.Panel) parts_.Panel->SetEnabled(true);
}

void Form1::closeEvent(QCloseEvent* event) { event->ignore(); }

void Form1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPixmap& picture = Picture();
    // The window's colour shows where the picture leaves the window uncovered or lets it through.
    QRegion uncovered(rect());
    // An opaque picture needs no fill beneath it; one with an alpha channel gets the window's
    // colour under its whole area. A null picture has an empty rectangle, so the whole window is
    // filled.
    if (!picture.hasAlphaChannel()) uncovered -= picture.rect();
    for (const QRect& part : uncovered)
        painter.fillRect(part, kBoardBackground);
    // The region to paint has a hole for each cell and label; drawn through it at once, the
    // picture would go row by row and be handed to worker threads. Each of its rectangles alone
    // is one copy of pixels on this thread.
    for (const QRect& part : event->region() & picture.rect()) {
        painter.setClipRect(part);
        painter.drawPixmap(part.topLeft(), picture, part);
    }
}

void Form1::mousePressEvent(QMouseEvent* event) {
    // Only the surface itself drags; presses on the cells and the stop-name line stay theirs.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) return;
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    // The distance from the board's corner to the pointer: a board at (100, 50) pressed at (130,
    // 70) gives (30, 20), and a pointer moved to (180, 90) then puts the board at (150, 70).
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void Form1::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace tenlio
