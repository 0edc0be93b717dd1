// frmCtl, the driver's central control panel (集中操作盤): route entry by digit lists or keypad,
// the reset, the data steps, display clear, late-night fares, the stop-name scroll settings, the
// backlight, the announcement tape, the settings and version boxes and the ticket preview.
#pragma once

#include <QRegion>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "board/board_link.h"
#include "board/startup_ports.h"
#include "core/ports.h"
#include "core/route_operation.h"
#include "panel/panel_links.h"
#include "settings/ini_records.h"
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

// What the panel drives. The references outlive the panel.
struct CtlLinks {
    BoardPort& Board;
    BoardWindowPort& BoardWindow;
    const OptionsView& Options;
    SoundPort& Sound;
    TapePort& Tape;
    EnvironmentPort& Environment;
    PanelServices Services;
};

class frmCtl : public QWidget, public PanelPort, public ControlPanelPort, public TapeFrameView {
    Q_OBJECT
public:
    explicit frmCtl(CtlLinks links, QWidget* parent = nullptr);
    ~frmCtl() override;

    // ControlPanelPort: what the board's start-up does with the panel.
    void Show() override;  // the first show runs the load
    void Raise() override;
    void MoveToBottomRight() override;
    void SetEnabled(bool enabled) override;
    int16_t BacklightState() const override;

    // PanelPort: what the operation core reads and unlocks.
    bool LateNight() const override;
    int32_t CompanyIndex() const override;
    void EnableStepButtons() override;

    // TapeFrameView: the tape frame grpVk_Tape and its buttons, as the tape sets them.
    void SetTapeFrameEnabled(bool enabled) override;
    void SetTapeFrameCaption(const std::string& caption) override;
    void SetTapeButtonsEnabled(bool enabled) override;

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
    RouteOperation& Operation() { return *operation_; }
    PreviewPicture& picSeirikenPrev() { return *picSeirikenPrev_; }
    // The company list the ticket plug-in fills.
    QComboBox& Combo1() { return *Combo1_; }
    // The keypad keys' rounded shapes, CommandButton1(0) to (11), made at load.
    const std::array<QRegion, 12>& KeyRegions() const { return keyRegions_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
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
    std::unique_ptr<RouteOperation> operation_;
    int16_t entryMode_ = 0;
    bool loaded_ = false;
    bool closing_ = false;
    bool closeRequested_ = false;  // while a dialog of the board holds the panel

    std::array<QFrame*, 2> Frame1_{};
    std::array<QListWidget*, 5> List2_{};
    std::array<QListWidget*, 3> List3_{};
    std::array<QPushButton*, 2> Command1_{};
    std::array<QLabel*, 3> Label2_{};
    std::array<QPushButton*, 12> CommandButton1_{};
    std::array<QRegion, 12> keyRegions_;
    QPushButton* Check1_ = nullptr;
    std::array<QPushButton*, 2> Command2_{};
    QGroupBox* grpVk_Tape_ = nullptr;
    std::array<QPushButton*, 4> tapeButtons_{};
    QGroupBox* Frame2_ = nullptr;
    std::array<QPushButton*, 3> Option4_{};
    QGroupBox* Frame6_ = nullptr;
    std::array<QLabel*, 2> Label1_{};
    std::array<QScrollBar*, 2> HScroll1_{};
    QCheckBox* Check2_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QPushButton* Command8_ = nullptr;
    QPushButton* Check4_ = nullptr;
    PreviewPicture* picSeirikenPrev_ = nullptr;
    QComboBox* Combo1_ = nullptr;
};

}  // namespace tenlio
