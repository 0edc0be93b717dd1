#include "board/form1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include "board/board_layout.h"
#include "board/board_options.h"
#include "board/mdl_q58_000.h"
#include "board/seiriken_num.h"
#include "components/chimei_ctl.h"
#include "components/qt_units.h"
#include "components/vk_degit.h"
#include "settings/options_target.h"

namespace tenlio {
namespace {

// The window's own colour, where a small user picture leaves it uncovered.
const QColor kBoardBackground(192, 192, 192);

constexpr int32_t kLabelOff = 0xFFFFFF;
constexpr int32_t kLabelOn = 0xC0FFC0;

QString ControlName(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

// A ticket-number label. A number of full-width digits is drawn with the face's own digits: the
// condensed face standing in for the narrow numeral face has no full-width ones, and another
// face's wide ones would read "１１" as two numbers.
class NumberLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (text() != laidOutText_ || font() != laidOutFont_) LayOut();
        if (!digitsOnly_) return QLabel::paintEvent(event);
        // Where drawText over the contents would put the line: a data step repaints every label
        // over the cells it overlaps, so the laid-out digits are kept between paints.
        const QRectF box = contentsRect();
        const QSizeF size(digits_.size().width(), lineHeight_);
        const Qt::Alignment align = alignment();
        qreal x = box.x(), y = box.y();
        if (align & Qt::AlignRight)
            x += box.width() - size.width();
        else if (align & Qt::AlignHCenter)
            x += (box.width() - size.width()) / 2;
        if (align & Qt::AlignBottom)
            y += box.height() - size.height();
        else if (align & Qt::AlignVCenter)
            y += (box.height() - size.height()) / 2;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawStaticText(QPointF(x, y), digits_);
    }

private:
    void LayOut() {
        laidOutText_ = text();
        laidOutFont_ = font();
        QString digits = laidOutText_;
        digitsOnly_ = true;
        for (QChar& c : digits) {
            digitsOnly_ = digitsOnly_ && c >= QChar(0xFF10) && c <= QChar(0xFF19);
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        }
        if (!digitsOnly_) return;
        digits_.setText(digits);
        digits_.setTextFormat(Qt::PlainText);
        digits_.prepare(QTransform(), laidOutFont_);
        const QFontMetricsF metrics(laidOutFont_);
        lineHeight_ = metrics.ascent() + metrics.descent();
    }

    QString laidOutText_;
    QFont laidOutFont_;
    bool digitsOnly_ = false;
    QStaticText digits_;
    qreal lineHeight_ = 0;  // the height drawText centres, which the static text's size exceeds
};

QLabel* MakeLabel(QWidget* parent, int index, const TwipsRect& place, const QFont& font) {
    auto* label = new NumberLabel(parent);
    label->setObjectName(ControlName("lblSeiriNum", index));
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    // Printed on the panel: a press on a label is a press on the board's surface.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(ToQRect(place));
    label->hide();
    return label;
}

void SetCellColors(Vk_Degit& cell, uint32_t back, uint32_t unlit, uint32_t lit) {
    cell.SetBackColor(back);
    cell.SetBaseForeColor(unlit);
    cell.SetDegitForeColor(lit);
}

}  // namespace

Form1::Form1(OptionInfo& options, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), options_(options) {
    setObjectName("Form1");
    setFixedSize(kBoardWidth, kBoardHeight);
    boardOptions_ = std::make_unique<BoardOptions>(*this);

    chimeiCtl_ = new ChimeiCtl_DX(this);
    chimeiCtl_->setObjectName("ChimeiCtl");
    chimeiCtl_->setGeometry(ToQRect(kChimeiCtlRect));
    chimeiCtl_->SetBackColor(0x404040);
    chimeiCtl_->SetForeColor(0x80C0FF);

    for (int i = 0; i <= kFareCells; ++i) {
        auto* cell = new Vk_Degit(this);
        cell->setObjectName(ControlName("Degit", i));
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
        cell->setObjectName(ControlName("TimeDegit", i));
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
const QLabel& Form1::lblSeiriNum(int index) const { return *lblSeiriNum_.at(index); }
const QTimer& Form1::Timer1() const { return *timer1_; }
const QPixmap& Form1::imgRes(int index) const { return index == 0 ? builtIn_.Pixmap() : imgRes_.at(size_t(index - 1)); }

void Form1::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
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
        if (lblSeiriNum_[i]->testAttribute(Qt::WA_SetPalette) && palette.color(QPalette::WindowText) == text) continue;
        palette.setColor(QPalette::WindowText, text);
        lblSeiriNum_[i]->setPalette(palette);
    }
}

void Form1::SetSeiriNumbers(const SeirikenNumbering& numbering) {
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

void Form1::SetChimeiBackColor(uint32_t color) { chimeiCtl_->SetBackColor(color); }
void Form1::SetChimeiForeColor(uint32_t color) { chimeiCtl_->SetForeColor(color); }
void Form1::SetChimeiFontMode(int16_t mode) { chimeiCtl_->SetFontMode(mode); }
void Form1::SetChimeiFontBold(bool bold) { chimeiCtl_->SetFontBold(bold); }
void Form1::SetTsugiwaColor(uint32_t color) { chimeiCtl_->SetTsugiwaColor(color); }
void Form1::SetTsugiwaFontMode(int16_t mode) { chimeiCtl_->SetTsugiwaFontMode(mode); }
void Form1::SetTsugiwaBold(bool bold) { chimeiCtl_->SetTsugiwaBold(bold); }
void Form1::SetScrollSpeed(int16_t speed) { chimeiCtl_->SetSpeed(speed); }
void Form1::SetScrollStartWait(int32_t ms) { chimeiCtl_->SetScrollStartWait(ms); }

void Form1::StopClock() {
    timer1_->stop();
    for (Vk_Degit* cell : timeDegit_)
        cell->SetValue(std::string());
}

void Form1::StartClockIfVisible() {
    if (!timeDegit_[0]->isHidden()) timer1_->start();
}

void Form1::ShowError(const QString& title, const QString& text) {
    if (errorBox_) errorBox_(title, text);
}

void Form1::StartUp(const StartUpParts& parts) {
    parts_ = parts;
    if (parts_.SndCloseAll) parts_.SndCloseAll();
    ResetFareCells();
    ApplyDefaults();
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

void Form1::ApplyDefaults() {
    PanelInfo& panel = options_.Panel;
    panel.Check1 = 1;
    panel.Command5[0] = kLabelOff;
    panel.Command5[1] = kLabelOn;
    panel.Command5[2] = kLabelOn;
    SetPicture(builtIn_.Pixmap());
    imgRes_.fill(builtIn_.Pixmap());
    SetProp(options_, *boardOptions_);
}

void Form1::Shape() {
    QRegion region;
    const auto rows = RoundRectRows(width(), height(), 3, 3);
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
    timeDegit_[0]->SetValue(now.mid(0, 2).toDouble());
    timeDegit_[1]->SetValue(now.mid(3, 2).toDouble());
}

void Form1::Degit_DblClick(int index) {
    Vk_Degit& cell = *degit_.at(index);
    if (!cell.UserSet()) return;
    if (parts_.Panel) parts_.Panel->SetEnabled(false);
    if (cell.ShowSetDlg() == 1) {
        const int16_t zeroMode = cell.ZeroMode(), shift = cell.Shift(), fillZero = cell.FillZero();
        for (int i = 1; i <= kFareCells; ++i) {
            Vk_Degit& target = *degit_[i];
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

void Form1::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBoardBackground);
    painter.drawPixmap(0, 0, Picture());
}

void Form1::mousePressEvent(QMouseEvent* event) {
    // Only the surface itself drags; presses on the cells and the stop-name line stay theirs.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) return;
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void Form1::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace tenlio
