// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// frmCtl, the driver's central control panel (集中操作盤): route entry by digit lists or keypad,
// the reset, the data steps, display clear, late-night fares, the stop-name scroll settings, the
// backlight, the announcement tape, the settings and version boxes and the ticket preview.
#pragma once

#include <QRegion>
#include <QWidget>
#include <array>
#include <future>
#include <memory>
#include <optional>

#include "board/board_window_port.h"
#include "board/startup_ports.h"
#include "core/ports.h"
#include "core/route_operation.h"
#include "core/route_setting.h"
#include "panel/panel_links.h"
#include "settings/ini_records.h"
#include "settings/plugin_panel_port.h"
#include "sound/tape_ports.h"
#include "support/failure.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace tenlio {

class PreviewPicture;

// The panel's controls that are pressed and read from outside, as the panel made them: the
// remote control works them as the operator would.
struct PanelControls {
    std::array<QPushButton*, 2> Command1{};  // リセット of the list panel and of the keypad
    std::array<QListWidget*, kRouteDigits> List2{};
    std::array<QListWidget*, kSectionDigits> List3{};
    std::array<QPushButton*, 12> CommandButton1{};  // the keypad: digits 0 to 9, kKeyRoute, kKeySection
    QPushButton* Check1 = nullptr;                  // 表示消去
    std::array<QPushButton*, 2> Command2{};         // データ戻し, データ送り
    QCheckBox* Check2 = nullptr;                    // 深夜料金
    std::array<QPushButton*, 3> Option4{};          // the backlight OFF, ON1, ON2
    QGroupBox* grpVk_Tape = nullptr;
    enum TapeButton { cmdTapeBack, cmdTapeNext, cmdTapeStop, cmdTapeSet };
    std::array<QPushButton*, 4> Tape{};  // by TapeButton
    std::array<QScrollBar*, 2> HScroll1{};
};

// What the panel drives besides the operation core. The references outlive the panel.
struct CtlLinks {
    BoardPort& Board;
    BoardWindowPort& BoardWindow;
    PanelServices Services;
};

class frmCtl : public QWidget,
               public OperationPanelPort,
               public PanelWindowPort,
               public TapeFrameView,
               public PluginPanelPort {
    Q_OBJECT
public:
    explicit frmCtl(CtlLinks links, QWidget* parent = nullptr);
    ~frmCtl() override;

    // The operation core the lists, keys and buttons drive, made on this panel's controls and
    // preview (RoutePorts), before the panel is shown. It outlives the panel's use of it.
    void SetOperation(RouteOperation& operation) { operation_ = &operation; }

    // PanelWindowPort: what the board's start-up does with the panel.
    void Show() override;  // the first show runs the load
    void Raise() override;
    void MoveToBottomRight() override;
    void SetEnabled(bool enabled) override;
    int16_t BacklightState() const override;

    // OperationPanelPort: what the operation core reads and unlocks.
    bool LateNight() const override;
    int32_t CompanyIndex() const override;
    void EnableStepButtons() override;

    // TapeFrameView: the tape frame grpVk_Tape and its buttons, as the tape sets them.
    void SetTapeFrameEnabled(bool enabled) override;
    void SetTapeFrameCaption(const std::string& caption) override;
    void SetTapeButtonsEnabled(bool enabled) override;
    void SetTapeFrameProblem(const std::string& problem) override;

    // PluginPanelPort: the preview and the company list as a loaded plug-in sets them.
    void SizePreview(int width, int height) override;
    void ClearCompanies() override;
    void AddCompanies(const std::string& path) override;

    // The handlers, named after their controls.
    void Form_Load();
    void Frame1_DblClick(int index);
    void HScroll1_Change(int index);
    void Check1_Click();
    void Check4_Click();
    void Command1_Click(int index);
    void CommandButton1_Click(int index);
    void Command2_Click(int index);
    void Command4_Click();
    void Command8_Click();
    void Option4_Click(int index);

    // The end a confirmed close makes, without its question, for an end the session asks for.
    void CloseWithoutQuestion();
    // Whether the run has ended so (or by a confirmed close).
    bool Ended() const { return closing_; }

    CtrlDataInfo GetCtrlDataInfo() const;
    // A value a bar cannot take fails with 380 (6 when it does not fit 16 bits); the steps
    // before it keep their effect.
    std::optional<Failure> SetCtrlDataInfo(const CtrlDataInfo& info);

    // The value of the scroll bar HScroll1(index); setting it runs its change handler.
    int HScroll1(int index) const;
    void SetHScroll1(int index, int value);
    int16_t EntryMode() const { return entryMode_; }
    // The entry panel in front: 0 the digit lists, 1 the keypad.
    int FrontEntryPanel() const;
    PreviewPicture& picSeirikenPrev() { return *picSeirikenPrev_; }
    // The company list the ticket plug-in fills.
    QComboBox& Combo1() { return *Combo1_; }
    const PanelControls& Controls() const { return controls_; }
    // The keypad keys' rounded shapes, CommandButton1(0) to (11), made at load.
    const std::array<QRegion, 12>& KeyRegions() const { return keyRegions_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void EndRun();  // the sounds closed, the tape let go, the settings saved, the loop left
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildListPanel();
    void BuildKeypadPanel();
    void BuildButtons();
    void BuildScrollFrame();
    void BuildPreview();
    void PlaceControls();
    void MakeShortcuts();
    void ShowKeypadDisplays();
    void SetPreviewWidth(bool open);
    ListSelections ReadLists() const;

    CtlLinks links_;
    RouteOperation* operation_ = nullptr;
    int16_t entryMode_ = 0;
    bool loaded_ = false;
    bool closing_ = false;
    bool closeRequested_ = false;  // while a dialog of the board holds the panel

    PanelControls controls_;
    std::array<QFrame*, 2> Frame1_{};
    std::array<QLabel*, 3> Label2_{};
    std::array<QRegion, 12> keyRegions_;
    QGroupBox* Frame2_ = nullptr;
    QGroupBox* Frame6_ = nullptr;
    std::array<QLabel*, 2> Label1_{};
    QPushButton* Command4_ = nullptr;
    QPushButton* Command8_ = nullptr;
    QPushButton* Check4_ = nullptr;
    PreviewPicture* picSeirikenPrev_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    std::future<void> imageFormats_;  // the image format plug-ins, loaded by the first panel
};

}  // namespace tenlio
