// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stop-name dot line: each unit of the name (two code page 932 bytes) drawn from a Japanese
// typeface into an 18 x 18 raster and painted as 2 x 2 dots at a 3 px pitch, eight cells across.
// ChimeiCtl_DX adds the "次は" prefix; ChimeiCtl_D is the line without it. A long name scrolls,
// driven by a timer on the UI thread: SetChimei returns at once. On an X11 display the line is a
// window of its own that the X server draws from its copy of the dot surface, so a frame of the
// scroll costs the program one small request; elsewhere it paints as any widget does.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "components/chimei_layout.h"
#include "components/chimei_raster.h"
#include "components/chimei_scroll.h"
#include "components/property_bag.h"
#include "components/x11_frame.h"

namespace tenlio {

// Milliseconds from any fixed start; the scroll counts its steps by it.
using ChimeiClock = std::function<int64_t()>;

class ChimeiLine : public QWidget {
    Q_OBJECT

public:
    // Colours are 0x00BBGGRR.
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);
    uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(uint32_t color);
    int16_t Speed() const { return speed_; }
    void SetSpeed(int16_t speed);
    int32_t ScrollStartWait() const { return scrollStartWait_; }
    void SetScrollStartWait(int32_t ms);
    int16_t Mode() const { return mode_; }
    void SetMode(int16_t mode);
    int16_t Appearance() const { return appearance_; }
    void SetAppearance(int16_t appearance);
    int16_t FontMode() const { return fontMode_; }
    void SetFontMode(int16_t mode);
    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool bold);

    // Shows a stop name; the empty text clears the line (a running scroll goes on, blank).
    void SetChimei(const QString& text);
    // Draws one unit as dots with its top-left dot at (x, y) on the dot surface.
    void DrawDot54(int x, int y, const QString& unit);
    // Repaints the line on the screen.
    void Refresh();

    // The saved properties. Loading sets the colours on the surfaces and the rest directly, and
    // draws nothing; saving leaves out values equal to those used for a missing key.
    virtual void ReadProperties(const PropertyBag& bag);
    virtual void WriteProperties(PropertyBag& bag) const;
    bool PropertiesChanged() const { return propertiesChanged_; }

    // The scroll's clock; tests give one they step. The default is the steady clock.
    void SetClock(ChimeiClock clock);
    // Runs the steps due by the clock's time and schedules the next; the timer calls it.
    void ScrollTick();
    bool Scrolling() const { return scroll_.has_value(); }
    int64_t ScrollSteps() const { return scroll_ ? scroll_->Steps() : 0; }
    // Milliseconds until the timer next runs the scroll; -1 when it is not running.
    int NextTickIn() const { return timer_.isActive() ? timer_.interval() : -1; }

    // The dot surface (Picture1), its left edge in the frame, and the visible frame (Picture2,
    // 432 x 58) as it shows now. Of a surface wider than kChimeiHeldWidth the line holds only the
    // part around what the frame shows: DotSurface is that part, starting HeldLeft px into the
    // surface of SurfaceWidth px.
    const QImage& DotSurface() const { return picture1_; }
    int SurfaceWidth() const { return surfaceWidth_; }
    int HeldLeft() const { return heldLeft_; }
    double SurfaceLeft() const { return left_; }
    QImage FrameImage() const;
    // How many times the line has been repainted on the screen.
    int64_t Repaints() const { return repaints_; }
    // True while the X server draws the line from its copy of the dot surface.
    bool DrawnByServer() const { return serverFrame_ != nullptr; }
    // How often the dot surface has gone to the X server, and its bytes sent in all.
    int64_t SurfaceUploads() const { return serverFrame_ ? serverFrame_->Uploads() : 0; }
    int64_t SurfaceUploadedBytes() const { return serverFrame_ ? serverFrame_->UploadedBytes() : 0; }

protected:
    ChimeiLine(ChimeiVariant variant, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    QPaintEngine* paintEngine() const override;
    void Changed() { propertiesChanged_ = true; }

    // The prefix: whether it leads the name, and drawing it.
    virtual bool PrefixOn() const { return false; }
    virtual void DrawPrefix() {}
    // Dots of the raster onto the dot surface, top-left dot at (x, y).
    void PaintRaster(const ChimeiRaster& raster, int x, int y, uint32_t color);

private:
    void StartScroll();
    void StopScroll();
    // Draws the part of the surface from heldLeft on into picture1_.
    void DrawHeldPart(int heldLeft);
    // Moves the held part along when the frame would show what lies outside it.
    void FollowScroll();
    void ScheduleTick(int64_t now);
    int64_t FrameMs() const;  // one frame of the display the line is on
    void PaintFrame(QPainter& painter) const;
    // Shows the frame now when the X server draws it, or asks for a repaint.
    void Redraw();
    void ShowOnServer();  // the frame drawn by the X server, or the line turned to painting
    static const SavedPropertyTable<ChimeiLine>& SavedProperties();

    ChimeiVariant variant_;
    // The saved properties; their initial values are in the table.
    uint32_t backColor_ = 0;
    uint32_t foreColor_ = 0;
    int16_t speed_ = 0;
    int32_t scrollStartWait_ = 0;
    int16_t mode_ = 0;
    int16_t appearance_ = 0;
    int16_t fontMode_ = 0;
    bool fontBold_ = false;
    bool propertiesChanged_ = false;

    QImage picture1_;                       // the dot surface, or the part of it that is held
    int surfaceWidth_ = kChimeiFrameWidth;  // the whole surface's width; it grows for long names
    int heldLeft_ = 0;                      // where picture1_ starts in the surface
    std::string name_;                      // the name in code page 932, drawn part by part
    bool namePrefix_ = false;               // the prefix leads it
    ChimeiLayout layout_;
    uint32_t frameColor_ = 0;  // Picture2's background
    double left_ = 0;          // Picture1's left edge in Picture2
    ChimeiRaster picture3_;    // the scratch raster

    ChimeiClock clock_;
    std::optional<ChimeiScroll> scroll_;
    int64_t nextStepAt_ = 0;  // clock time the next step is due
    QTimer timer_;
    int64_t repaints_ = 0;
    std::unique_ptr<X11Frame> serverFrame_;
};

class ChimeiCtl_D : public ChimeiLine {
    Q_OBJECT

public:
    explicit ChimeiCtl_D(QWidget* parent = nullptr);
};

class ChimeiCtl_DX : public ChimeiLine {
    Q_OBJECT

public:
    explicit ChimeiCtl_DX(QWidget* parent = nullptr);

    int16_t TsugiwaMode() const { return tsugiwaMode_; }
    void SetTsugiwaMode(int16_t mode);
    uint32_t TsugiwaColor() const { return tsugiwaColor_; }
    void SetTsugiwaColor(uint32_t color);
    int16_t TsugiwaFontMode() const { return tsugiwaFontMode_; }
    void SetTsugiwaFontMode(int16_t mode);
    bool TsugiwaBold() const { return tsugiwaBold_; }
    void SetTsugiwaBold(bool bold);

    // Draws 次 in the cell at x = 0 and は in the cell at x = 54.
    void DrawTsugiwa();

    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) const override;

protected:
    bool PrefixOn() const override { return tsugiwaMode_ != 0; }
    void DrawPrefix() override { DrawTsugiwa(); }

private:
    static const SavedPropertyTable<ChimeiCtl_DX>& SavedProperties();

    // The saved properties; their initial values are in the table.
    int16_t tsugiwaMode_ = 0;
    uint32_t tsugiwaColor_ = 0;
    int16_t tsugiwaFontMode_ = 0;
    bool tsugiwaBold_ = false;
};

}  // namespace tenlio
