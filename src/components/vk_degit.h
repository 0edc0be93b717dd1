// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Vk_Degit: a row of seven-segment cells showing a value the way an LED fare panel does. Every
// cell shows a dim "8" in BaseForeColor; the value's segments are lit over it, right-aligned.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "components/degit_format.h"
#include "components/degit_glyphs.h"
#include "components/property_bag.h"
#include "core/degit_value.h"

namespace tenlio {

// The smallest rectangle holding every pixel in which two RGB32 pictures of one size differ; empty
// when they are alike, the whole of `b` when they cannot be compared.
QRect DifferingPixels(const QImage& a, const QImage& b);

class Vk_Degit : public QWidget {
    Q_OBJECT

public:
    explicit Vk_Degit(QWidget* parent = nullptr);

    // Colours are 0x00BBGGRR.
    uint32_t BaseForeColor() const { return baseForeColor_; }
    void SetBaseForeColor(uint32_t color);
    uint32_t DegitForeColor() const { return degitForeColor_; }
    void SetDegitForeColor(uint32_t color);
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);

    int16_t FillZero() const { return fillZero_; }
    void SetFillZero(int16_t value);
    int16_t ZeroMode() const { return zeroMode_; }
    void SetZeroMode(int16_t value);
    int16_t Shift() const { return shift_; }
    void SetShift(int16_t value);
    int16_t Keta() const { return keta_; }
    void SetKeta(int16_t value);
    int16_t DegitSize() const { return degitSize_; }
    void SetDegitSize(int16_t value);
    int16_t DegitStyle() const { return degitStyle_; }
    void SetDegitStyle(int16_t value);

    const DegitValue& Value() const { return value_; }
    void SetValue(const DegitValue& value);

    // Whether a double-click may open the settings dialog; read by the host only.
    bool UserSet() const { return userSet_; }
    void SetUserSet(bool value);

    // The window the settings dialog is shown over.
    QWidget* hwnd() { return this; }

    // True lights every segment of every cell; false blanks them. Shift, ZeroMode and FillZero
    // keep their values.
    void ResetDegit(bool lit);

    // Shows the digit settings dialog for this row and takes what it returns. 1 asks the host to
    // apply the settings to every fare cell.
    int32_t ShowSetDlg();

    // Draws the row from the current properties; a row that would come out as it stands is left
    // alone, with no repaint. A row that is not visible is drawn once, when it is shown, painted
    // or its Surface is asked for: a start-up sets several properties before the board shows.
    void DrawDegit();
    // The segments each cell of the row lights for the value, from the left; the cells before a
    // right-aligned value light none.
    std::vector<uint8_t> LitSegments() const;
    // Whether the segments are laid bold, as the text mode chosen at creation says.
    bool DegitBold() const { return degitBold_; }

    // The saved properties: loading sets the fields as they are (no setter rule, no redraw) and
    // BackColor last, which clears the surface; saving leaves out values equal to the default.
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;
    bool PropertiesChanged() const { return propertiesChanged_; }

    // The drawn picture, exactly the component's pixels.
    const QImage& Surface() const;
    DegitSettings Settings() const { return {keta_, zeroMode_, shift_, fillZero_}; }

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What a drawn cell depends on besides its segments.
    struct CellLook {
        int16_t Style = -1;
        int16_t Size = -1;
        bool Bold = false;
        uint32_t Base = 0, Fore = 0, Back = 0;
        bool operator==(const CellLook&) const = default;
    };
    CellLook Look() const;
    // The cells of one look by lit segments, each null until first drawn; rows of one look share
    // them (the board's sixty fare cells are alike), and a cell once drawn is never changed.
    struct CellImages {
        CellLook Look;
        std::array<QImage, kAllSegments + 1> Cells;
    };
    static std::shared_ptr<CellImages> CellImagesOf(const CellLook& look);
    // The cell showing `lit` segments over the unlit "8", drawn once per look.
    const QImage& Cell(uint8_t lit) const;
    // What the lit segments are drawn from; some setters change these without a redraw.
    struct Digits {
        DegitValue Value;
        int16_t ZeroMode = 0, Shift = 0, FillZero = 0;
    };
    Digits CurrentDigits() const { return {value_, zeroMode_, shift_, fillZero_}; }
    std::vector<uint8_t> LitSegmentsOf(const Digits& digits) const;
    // Brings the surface to the look and `digits`; returns the part of the row that changed.
    QRegion DrawSurface(const Digits& digits) const;
    // Draws what waited for the row to show, if anything; returns the part that changed.
    QRegion DrawPending() const;
    // Fills the surface with the back colour; the next DrawDegit draws every cell.
    void ClearSurface();

    void Resize();
    void Changed() { propertiesChanged_ = true; }
    static const SavedPropertyTable<Vk_Degit>& SavedProperties();

    // The saved properties; their initial values are in the table.
    uint32_t baseForeColor_ = 0;
    uint32_t degitForeColor_ = 0;
    uint32_t backColor_ = 0;
    int16_t fillZero_ = 0;
    int16_t zeroMode_ = 0;
    int16_t shift_ = 0;
    int16_t keta_ = 0;
    int16_t degitSize_ = 0;
    int16_t degitStyle_ = 0;
    DegitValue value_;
    bool userSet_ = false;
    bool degitBold_ = true;  // the text mode chosen at creation: bold digits, no extra spacing
    bool propertiesChanged_ = false;
    // What is drawn, brought up to date on a const look at the surface too.
    mutable QImage surface_;
    mutable std::shared_ptr<CellImages> cells_;  // of the last look drawn
    // The lit segments of each cell on the surface and their look; empty when the surface is clear.
    mutable std::vector<uint8_t> shownCells_;
    mutable CellLook shownLook_;
    // What the last DrawDegit of a row that was not visible would have drawn, until it is drawn.
    mutable std::optional<Digits> pending_;
};

}  // namespace tenlio
