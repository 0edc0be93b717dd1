// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "components/chimei_ctl.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "components/qt_units.h"
#include "support/cp932.h"

namespace tenlio {
namespace {

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QImage BlankSurface(int width, uint32_t color) {
    QImage image(width, kChimeiSurfaceHeight, QImage::Format_RGB32);
    image.fill(ColorFromBgr(color));
    return image;
}

}  // namespace

const SavedPropertyTable<ChimeiLine>& ChimeiLine::SavedProperties() {
    // A new line starts with other colours than a missing key reads as.
    static const SavedPropertyTable<ChimeiLine> table{
        {"BackColor", &ChimeiLine::backColor_, 8421504, 4210752},
        {"ForeColor", &ChimeiLine::foreColor_, 48895, 8438015},
        {"Speed", &ChimeiLine::speed_, 5},
        {"ScrollStartWait", &ChimeiLine::scrollStartWait_, 1500},
        {"Mode", &ChimeiLine::mode_, 0},
        {"Appearance", &ChimeiLine::appearance_, 1},
        {"FontMode", &ChimeiLine::fontMode_, 0},
        {"FontBold", &ChimeiLine::fontBold_, false},
    };
    return table;
}

ChimeiLine::ChimeiLine(ChimeiVariant variant, QWidget* parent)
    : QWidget(parent), variant_(variant), clock_(SteadyMilliseconds) {
    SavedProperties().Initialise(*this);
    picture1_ = BlankSurface(kChimeiFrameWidth, backColor_);
    frameColor_ = backColor_;
    setFixedSize(kChimeiFrameWidth, kChimeiSurfaceHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (X11Frame::Available()) {
        // Its own X window, which Qt leaves to it to draw; the other widgets stay in the window's
        // backing store, as they would all become native windows with it otherwise.
        QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        serverFrame_ = std::make_unique<X11Frame>(*this);
    }
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ChimeiLine::ScrollTick);
}

void ChimeiLine::SetBackColor(uint32_t color) {
    backColor_ = color;
    picture1_.fill(ColorFromBgr(color));
    frameColor_ = color;
    Changed();
    update();
}

void ChimeiLine::SetForeColor(uint32_t color) {
    foreColor_ = color;
    Changed();
}

void ChimeiLine::SetSpeed(int16_t speed) {
    speed_ = speed;
    if (scroll_) scroll_->SetSpeed(speed);
    Changed();
}

void ChimeiLine::SetScrollStartWait(int32_t ms) {
    scrollStartWait_ = ms;
    if (scroll_) scroll_->SetStartWait(ms);
    Changed();
}

void ChimeiLine::SetMode(int16_t mode) {
    mode_ = mode;
    Changed();
}

void ChimeiLine::SetAppearance(int16_t appearance) {
    appearance_ = appearance;
    Changed();
}

void ChimeiLine::SetFontMode(int16_t mode) {
    fontMode_ = mode;
    Changed();
}

void ChimeiLine::SetFontBold(bool bold) {
    fontBold_ = bold;
    Changed();
}

void ChimeiLine::SetChimei(const QString& text) {
    picture1_.fill(ColorFromBgr(backColor_));
    frameColor_ = backColor_;
    if (text.isEmpty()) {
        // A running scroll goes on, moving the blank surface until the next name.
        name_.clear();
        namePrefix_ = false;
        update();
        return;
    }
    name_ = EncodeCp932Lenient(text.toStdString());
    namePrefix_ = PrefixOn();
    layout_ = LayoutChimei(int(name_.size()), namePrefix_);
    left_ = layout_.StartLeft;
    surfaceWidth_ = layout_.SurfaceWidth;
    const int held = std::min(surfaceWidth_, kChimeiHeldWidth);
    if (picture1_.width() != held) picture1_ = BlankSurface(held, backColor_);
    DrawHeldPart(0);
    StopScroll();
    if (layout_.Scrolls) StartScroll();
    update();
}

void ChimeiLine::DrawHeldPart(int heldLeft) {
    heldLeft_ = heldLeft;
    picture1_.fill(ColorFromBgr(backColor_));
    if (name_.empty()) return;
    if (namePrefix_ && heldLeft_ < 2 * kChimeiCellWidth) DrawPrefix();
    // Only the units that reach into the held part are drawn.
    const int heldRight = heldLeft_ + picture1_.width();
    for (int i = 0; i < layout_.UnitCount; ++i) {
        const int x = UnitX(layout_, i);
        if (x + kChimeiCellWidth <= heldLeft_ || x >= heldRight) continue;
        const std::string unit = ChimeiUnit(name_, i);
        if (!unit.empty()) DrawDot54(x, 0, QString::fromStdString(DecodeCp932Lenient(unit)));
    }
}

void ChimeiLine::FollowScroll() {
    if (surfaceWidth_ <= picture1_.width()) return;
    // The part of the surface the frame shows; the held part moves on when that leaves it.
    const int shownLeft = std::max(int(std::floor(-left_)), 0);
    const int shownRight = std::min(int(std::floor(-left_)) + kChimeiFrameWidth + 1, surfaceWidth_);
    if (shownLeft >= shownRight) return;  // the frame shows none of it
    if (shownLeft >= heldLeft_ && shownRight <= heldLeft_ + picture1_.width()) return;
    DrawHeldPart(std::min(shownLeft, surfaceWidth_ - picture1_.width()));
}

void ChimeiLine::DrawDot54(int x, int y, const QString& unit) {
    picture3_.Clear();
    if (unit.isEmpty()) return;
    const std::string text = ReplaceUnit(unit.toStdString());
    const int16_t k = UnitCode(EncodeCp932Lenient(text));
    picture3_.DrawText(text, UnitTypeface(fontMode_, k), kUnitPixels, fontBold_, 0, 0);
    PaintRaster(picture3_, x, y, foreColor_);
}

void ChimeiLine::PaintRaster(const ChimeiRaster& raster, int x, int y, uint32_t color) {
    const QRgb rgb = ColorFromBgr(color).rgb();
    x -= heldLeft_;  // surface coordinates to those of the held part
    for (int j = 0; j < kRasterSize; ++j) {
        for (int i = 0; i < kRasterSize; ++i) {
            if (!raster.Black(i, j)) continue;
            for (int py = y + 3 * j; py <= y + 3 * j + 1; ++py) {
                if (py < 0 || py >= picture1_.height()) continue;
                auto* line = reinterpret_cast<QRgb*>(picture1_.scanLine(py));
                for (int px = x + 3 * i; px <= x + 3 * i + 1; ++px) {
                    if (px >= 0 && px < picture1_.width()) line[px] = rgb;
                }
            }
        }
    }
}

void ChimeiLine::Refresh() { update(); }

void ChimeiLine::SetClock(ChimeiClock clock) {
    clock_ = std::move(clock);
    if (scroll_) {
        nextStepAt_ = clock_();
        ScheduleTick(nextStepAt_);
    }
}

void ChimeiLine::StartScroll() {
    if (speed_ == 0) SetSpeed(1);
    scroll_.emplace(variant_, speed_, scrollStartWait_, surfaceWidth_, kChimeiFrameWidth);
    nextStepAt_ = clock_();
    timer_.start(0);
}

void ChimeiLine::StopScroll() {
    // The stopped scroll leaves the surface where the new name placed it.
    scroll_.reset();
    timer_.stop();
    FollowScroll();
}

void ChimeiLine::ScrollTick() {
    if (!scroll_) return;
    const int64_t now = clock_();
    // One step per elapsed millisecond, however late the timer fired within a frame or two. A
    // busy interface (a sound played to its end) halted the line: it goes on from where it
    // stood, catching up at most a frame's worth of steps.
    const int64_t frameMs = FrameMs();
    if (now - nextStepAt_ > 2 * frameMs) nextStepAt_ = now - frameMs;
    while (nextStepAt_ <= now)
        nextStepAt_ += scroll_->Step();
    const bool moved = std::lround(scroll_->Left()) != std::lround(left_);
    left_ = scroll_->Left();
    if (moved) {
        FollowScroll();
        Redraw();  // a slow line moves a whole pixel only every few frames
    }
    ScheduleTick(now);
}

int64_t ChimeiLine::FrameMs() const { return DisplayFrameMs(screen()); }

void ChimeiLine::ScheduleTick(int64_t now) {
    // The next repaint comes a display frame later, or when the pause ends.
    timer_.start(int(std::clamp<int64_t>(nextStepAt_ - now, FrameMs(), 24 * 3600 * 1000)));
}

void ChimeiLine::PaintFrame(QPainter& painter) const {
    painter.fillRect(0, 0, kChimeiFrameWidth, kChimeiFrameHeight, ColorFromBgr(frameColor_));
    painter.drawImage(int(std::lround(left_)) + heldLeft_, -1, picture1_);
}

QImage ChimeiLine::FrameImage() const {
    QImage frame(kChimeiFrameWidth, kChimeiFrameHeight, QImage::Format_RGB32);
    QPainter painter(&frame);
    PaintFrame(painter);
    return frame;
}

void ChimeiLine::Redraw() {
    if (serverFrame_ && isVisible())
        ShowOnServer();
    else
        update();
}

void ChimeiLine::ShowOnServer() {
    ++repaints_;
    const QPoint at(int(std::lround(left_)) + heldLeft_, -1);
    if (serverFrame_->Show(picture1_, at, ColorFromBgr(frameColor_))) return;
    // This window's pixels are laid out otherwise: from now on the line paints as any widget
    // does, through the backing store.
    serverFrame_.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
}

void ChimeiLine::paintEvent(QPaintEvent*) {
    if (serverFrame_) return ShowOnServer();
    ++repaints_;
    QPainter painter(this);
    PaintFrame(painter);
}

QPaintEngine* ChimeiLine::paintEngine() const {
    return testAttribute(Qt::WA_PaintOnScreen) ? nullptr : QWidget::paintEngine();
}

void ChimeiLine::ReadProperties(const PropertyBag& bag) {
    SavedProperties().Read(*this, bag);
    picture1_.fill(ColorFromBgr(backColor_));
    frameColor_ = backColor_;
    update();
}

void ChimeiLine::WriteProperties(PropertyBag& bag) const { SavedProperties().Write(*this, bag); }

ChimeiCtl_D::ChimeiCtl_D(QWidget* parent) : ChimeiLine(ChimeiVariant::D, parent) {}

const SavedPropertyTable<ChimeiCtl_DX>& ChimeiCtl_DX::SavedProperties() {
    static const SavedPropertyTable<ChimeiCtl_DX> table{
        {"TsugiwaMode", &ChimeiCtl_DX::tsugiwaMode_, 0},
        {"TsugiwaColor", &ChimeiCtl_DX::tsugiwaColor_, 7977471},
        {"TsugiwaFontMode", &ChimeiCtl_DX::tsugiwaFontMode_, 0},
        {"TsugiwaBold", &ChimeiCtl_DX::tsugiwaBold_, false},
    };
    return table;
}

ChimeiCtl_DX::ChimeiCtl_DX(QWidget* parent) : ChimeiLine(ChimeiVariant::DX, parent) {
    SavedProperties().Initialise(*this);
}

void ChimeiCtl_DX::SetTsugiwaMode(int16_t mode) {
    tsugiwaMode_ = (mode > 2 || mode < 0) ? int16_t{0} : mode;
    Changed();
}

void ChimeiCtl_DX::SetTsugiwaColor(uint32_t color) {
    tsugiwaColor_ = color;
    Changed();
}

void ChimeiCtl_DX::SetTsugiwaFontMode(int16_t mode) {
    tsugiwaFontMode_ = mode;
    Changed();
}

void ChimeiCtl_DX::SetTsugiwaBold(bool bold) {
    tsugiwaBold_ = bold;
    Changed();
}

void ChimeiCtl_DX::DrawTsugiwa() {
    ChimeiRaster raster;
    raster.DrawText("次", TsugiTypeface(tsugiwaFontMode_), kUnitPixels, tsugiwaBold_, 0, 0);
    PaintRaster(raster, 0, 0, tsugiwaColor_);
    raster.Clear();
    // Mode 1 sets a smaller は 4 px lower.
    const bool small = tsugiwaMode_ == 1;
    raster.DrawText("は", WaTypeface(tsugiwaFontMode_), small ? kSmallPixels : kUnitPixels, tsugiwaBold_, 0,
                    small ? 4 : 0);
    PaintRaster(raster, kChimeiCellWidth, 0, tsugiwaColor_);
}

void ChimeiCtl_DX::ReadProperties(const PropertyBag& bag) {
    ChimeiLine::ReadProperties(bag);
    SavedProperties().Read(*this, bag);
}

void ChimeiCtl_DX::WriteProperties(PropertyBag& bag) const {
    ChimeiLine::WriteProperties(bag);
    SavedProperties().Write(*this, bag);
}

}  // namespace tenlio
