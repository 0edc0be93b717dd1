// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The fare display board: a borderless, rounded window with the panel picture, sixty fare cells in
// six rows of ten, a ticket-number label above each, the stop-name line and two hidden clock cells.
// Its load is the program's start-up.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "board/board_layout.h"
#include "board/board_window_port.h"
#include "board/carried_panel.h"
#include "board/seiriken_num.h"
#include "board/startup_ports.h"
#include "core/fare_cells.h"
#include "core/ports.h"
#include "settings/ini_records.h"
#include "settings/option_info.h"

class QLabel;
class QTimer;

namespace tenlio {

class Vk_Degit;
class ChimeiCtl_DX;
class OptionsTarget;

// FormInfo, the board's position as the settings file keeps it, lives with the file's records.

class Form1 : public QWidget, public BoardPort, public BoardWindowPort {
    Q_OBJECT
public:
    // The options model belongs to the options dialog, which is created before the board and
    // lives as long.
    explicit Form1(OptionInfo& options, QWidget* parent = nullptr);
    ~Form1() override;

    // The board's load, steps 1 to 12: closes the sound slots, clears the cells, applies the
    // defaults to the parts' options target, shows and places the control panel, places and
    // shapes the board, reads the settings file and shows the board.
    void StartUp(const StartUpParts& parts);

    // The children, for looking at; the board's operations below are what changes them.
    const Vk_Degit& Degit(int index) const;      // 0 to 60; 1 to 60 are the fare cells
    const Vk_Degit& TimeDegit(int index) const;  // 0 hours, 1 minutes
    const ChimeiCtl_DX& ChimeiCtl() const;
    // The stop-name line, for what applies its settings (board_options.h).
    ChimeiCtl_DX& ChimeiCtl();
    const QLabel& lblSeiriNum(int index) const;  // 0 to 60
    const QTimer& Timer1() const;
    // 0 the built-in picture, 1 and 2 the other panel pictures (the built-in one once the defaults
    // are applied, null before).
    const QPixmap& imgRes(int index) const;

    // The board window's picture, drawn unscaled from its top-left corner; the built-in one until
    // another is set. The built-in one is read back (carried_panel.h) only here, where it is first
    // needed: at the latest the board's first paint, not the start-up's defaults.
    const QPixmap& Picture() const { return picture_ ? *picture_ : builtIn_.Pixmap(); }
    void SetPicture(const QPixmap& picture);

    FormInfo GetFormInfo() const;
    void SetFormInfo(const FormInfo& info);
    void ResetFareCells();
    // The label and panel defaults into the options model, the built-in pictures, then SetProp
    // of the model to `target` when there is one.
    void ApplyDefaults(OptionsTarget* target);

    // Labels 1 to 60: shown or hidden, their text colour (0x00BBGGRR) and their numbers.
    void SetSeiriNumVisible(bool visible);
    void SetSeiriNumColor(int32_t color);
    void SetSeiriNumbers(const SeirikenNumbering& numbering);

    // The colours of the fare cells 1 to 60 and of the clock cells, 0x00BBGGRR.
    void SetFareCellColors(uint32_t back, uint32_t unlit, uint32_t lit);
    void SetClockCellColors(uint32_t back, uint32_t unlit, uint32_t lit);
    // Each fare cell's Shift, ZeroMode and FillZero. Taking them leaves every fare cell blank.
    DegitSetTable FareCellSettings() const;
    void SetFareCellSettings(const DegitSetTable& table);

    // BoardWindowPort: what the control panel does to the board window. Backlight is the
    // backlight switch: the panel picture of the state (0 OFF, 1 ON1, 2 ON2) and labels 1 to 60
    // recoloured, after a failure too. A failure is shown once for a file until another picture
    // has been shown or the file changes (the start-up applies the options twice).
    void SetBoardCaption(const std::string& caption) override;
    void SetBoardEnabled(bool enabled) override;
    void SetScrollSpeed(int16_t speed) override;
    void SetScrollStartWait(int32_t ms) override;
    void StopClock() override;
    void StartClockIfVisible() override;
    void Backlight(int16_t state) override;

    // The board's error messages: an OK box with the error icon. Tests take the text instead.
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;
    void SetErrorBox(ErrorBox box) { errorBox_ = std::move(box); }

    // BoardPort: the operation core writes the cells and the stop-name line through these.
    void SetDegitValue(int cell, const DegitValue& value) override;
    void ResetDegit(int cell, bool lit) override;
    int16_t TsugiwaMode() const override;
    void SetTsugiwaMode(int16_t mode) override;
    void SetChimei(const std::string& text) override;

    // The clock: hours and minutes of the current time into the clock cells.
    void Timer1_Timer();
    // A double-click on Degit(index): the cell's settings dialog, then its zero mode, shift and
    // zero filling for every fare cell.
    void Degit_DblClick(int index);

protected:
    // The board lives from the start to the end: only the control panel's close ends the program.
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Shape();
    // imgRes(index) as the board's picture; the built-in one without reading it back yet.
    void ShowImgRes(int index);
    void ShowError(const QString& title, const QString& text);

    OptionInfo& options_;
    StartUpParts parts_;
    ErrorBox errorBox_;
    // The user panel file whose failure was shown last, while no picture has been shown since.
    std::string reportedPanelFailure_;
    BuiltInPanel builtIn_;            // imgRes(0)
    std::optional<QPixmap> picture_;  // none: the built-in one
    bool builtInResSet_ = false;      // imgRes(1) and imgRes(2) are the built-in picture; else null
    std::array<Vk_Degit*, kFareCells + 1> degit_{};
    std::array<Vk_Degit*, 2> timeDegit_{};
    std::array<QLabel*, kFareCells + 1> lblSeiriNum_{};
    ChimeiCtl_DX* chimeiCtl_ = nullptr;
    QTimer* timer1_ = nullptr;
    // Where the window system refuses to move the window, the board follows the mouse.
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace tenlio
