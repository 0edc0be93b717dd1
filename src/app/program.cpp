// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "app/first_frame.h"
#include "app/window_placement.h"
#include "board/board_options.h"
#include "board/form1.h"
#include "components/vk_degit.h"
#include "core/route_operation.h"
#include "panel/frm_ctl.h"
#include "panel/preview_picture.h"
#include "panel/qt_environment.h"
#include "remote/observed_ports.h"
#include "remote/remote_control.h"
#include "remote/remote_service.h"
#include "settings/frm_option.h"
#include "settings/ini_io.h"
#include "settings/plugin_page.h"
#include "sound/audio_engine.h"
#include "sound/snd_api.h"
#include "sound/tape_adjust_dialog.h"
#include "sound/vk_tape.h"
#include "support/file_names.h"
#include "support/os_info.h"

namespace tenlio {
namespace {

// With TENLIO_TRACE_STARTUP set, each step of the start-up is written to stderr with the time
// since the program's own code began (the libraries are loaded by then).
const auto kCodeStarted = std::chrono::steady_clock::now();

void TraceStartUp(const char* step) {
    static const bool tracing = std::getenv("TENLIO_TRACE_STARTUP") != nullptr;
    if (!tracing) return;
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - kCodeStarted;
    std::fprintf(stderr, "start-up %7.1f ms  %s\n", elapsed.count(), step);
}

// A step traced between two parts as they are made.
struct StartUpStep {
    explicit StartUpStep(const char* step) { TraceStartUp(step); }
};

// Work that the user-interface thread will want done later, begun on a thread of its own.
// Destruction waits for it to end.
class WorkAhead {
public:
    explicit WorkAhead(std::function<void()> work) : thread_(std::move(work)) {}
    ~WorkAhead() { thread_.join(); }
    WorkAhead(const WorkAhead&) = delete;
    WorkAhead& operator=(const WorkAhead&) = delete;

private:
    std::thread thread_;
};

// How the application object serves the program, set before any window is made.
struct ApplicationSetup {
    ApplicationSetup() {
        // The board refuses every close and the panel's close ends the run; no closed window does.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        // Qt's own buttons and dialogs speak Japanese, as the program's own texts do, whatever
        // the user's locale: はい, いいえ, キャンセル, 閉じる.
        static QTranslator* const translator = [] {
            auto* t = new QTranslator(QCoreApplication::instance());
            if (t->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                QCoreApplication::installTranslator(t);
            return t;
        }();
        (void)translator;
    }
};

// The sound options the tape reads, from the options model.
class TapeOptions : public TapeOptionsView {
public:
    explicit TapeOptions(const OptionInfo& options) : o_(options) {}
    std::string txtSelectSound(int index) const override { return o_.Sound.txtSelectSound[index]; }
    bool Option2(int index) const override { return o_.Sound.Option2[index] != kCleared; }
    bool Option7(int index) const override { return o_.Sound.Option7[index] != kCleared; }

private:
    const OptionInfo& o_;
};

// What the settings file is filled from and applied to: the board (its cells and stop-name line
// through the board's options), the options dialog and the control panel.
class SettingsHost : public IniHost {
public:
    SettingsHost(Form1& board, BoardOptions& boardOptions, frmOption& options, frmCtl& panel)
        : board_(board), boardOptions_(boardOptions), options_(options), panel_(panel) {}

    DegitSetTable GetDegitSetTable() override { return board_.FareCellSettings(); }
    OptionInfo GetOptionInfo() override { return options_.GetOptionInfo(); }
    CtrlDataInfo GetCtrlDataInfo() override { return panel_.GetCtrlDataInfo(); }
    FormInfo GetFormInfo() override { return board_.GetFormInfo(); }

    void ApplyDegitSettings(const DegitSetTable& table, const DegitInfo& colours) override {
        boardOptions_.ApplyDegitSettings(table, colours);
    }
    void ApplyChimeiSettings(const ChimeiInfo& chimei) override { boardOptions_.ApplyChimeiSettings(chimei); }
    std::optional<Failure> SetOptionInfo(const OptionInfo& options) override { return options_.SetOptionInfo(options); }
    std::optional<Failure> SetCtrlDataInfo(const CtrlDataInfo& info) override { return panel_.SetCtrlDataInfo(info); }
    void SetFormInfo(const FormInfo& info) override { board_.SetFormInfo(info); }
    void SetProp() override { options_.SetProp(); }

private:
    Form1& board_;
    BoardOptions& boardOptions_;
    frmOption& options_;
    frmCtl& panel_;
};

// Keeps the panel from painting while the board's start-up shows it and then reads the settings,
// which resize it (the ticket preview) and fill it: it paints once, at its final size, instead
// of once before and again after. Any other window shown meanwhile (a message box, or the board
// at the end) lets it paint, so the panel is never blank behind a message.
class PanelPaintHeld : public QObject {
public:
    explicit PanelPaintHeld(QWidget& panel) : panel_(panel) {
        panel_.setUpdatesEnabled(false);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~PanelPaintHeld() override { Release(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched != &panel_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            Release();
        return false;
    }

private:
    void Release() {
        if (released_) return;
        released_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        panel_.setUpdatesEnabled(true);
    }

    QWidget& panel_;
    bool released_ = false;
};

class SettingsReader : public SettingsReaderPort {
public:
    explicit SettingsReader(mdlIniIoEx& ini) : ini_(ini) {}
    void ReadIniInfo() override { ini_.ReadIniInfo(); }

private:
    mdlIniIoEx& ini_;
};

}  // namespace

// Every part of the run, made once in the order they depend on each other and ended in reverse.
struct Program::Parts {
    explicit Parts(const std::filesystem::path& settingsFile);

    PanelServices Services();
    // Runs a task of the tape later on the user-interface thread.
    void Post(std::function<void()> task);

    StartUpStep applicationMade{"application object made"};
    ApplicationSetup application;
    // Begun beside the building of the windows, on threads of their own: Qt's list of the
    // installed fonts, which the first text laid out needs, and the connection to the session
    // bus, which the accessibility bridge makes with the first label's text (the remote control
    // uses it later). Either way the windows' thread finds the work done, or waits only for the
    // rest of it.
    WorkAhead fontList{[] { QFontDatabase::families(); }};
    WorkAhead sessionBus{[] { QDBusConnection::sessionBus(); }};
    // What waits until both windows are drawn: loading the sound libraries and making the speech
    // component, which would otherwise compete with the first frame.
    AfterFirstFrame firstFrame;
    AudioEngine audio;
    SndApi sound{audio};
    QtEnvironment environment;
    // The options dialog is created once, hidden, and lives as long as the board; it owns the
    // options model every part reads. Its pages are made when it is first shown.
    frmOption options;
    StartUpStep optionsMade{"options dialog made"};
    Form1 board{options.Options()};
    StartUpStep boardMade{"board built"};
    // The panel drives the board and shows its messages through these, so the remote control
    // sees every change.
    ObservedBoard observedBoard{board};
    ObservedEnvironment observedEnvironment{environment};
    frmCtl panel{CtlLinks{observedBoard, board, Services()}};
    TapeOptions tapeOptions{options.Options()};
    // The speech component is made beside the start-up, on a thread that starts once both
    // windows are drawn; the panel settles its tape frame once it is made.
    VkTape tape{TapePorts{panel, tapeOptions, sound, DesktopSpeechFactory(audio, [this] { return &panel; }), GetOsInfo,
                          [this](std::function<void()> task) { Post(std::move(task)); }}};
    RouteOperation operation{
        RoutePorts{observedBoard, panel.picSeirikenPrev(), sound, tape, observedEnvironment, panel, options.View()}};
    BoardOptions boardOptions{board, &panel};
    SettingsHost settingsHost{board, boardOptions, options, panel};
    mdlIniIoEx ini;
    SettingsReader settingsReader{ini};
    StartUpStep settingsMade{"settings made"};
    // Page 5 of the options dialog, which owns it; it loads the stored plug-in when the settings
    // are read, without a message.
    PluginPage& pluginPage = *new PluginPage(options, &panel);
    RemoteControl remote{panel, operation, observedBoard, observedEnvironment, [this](int cell) {
                             const Vk_Degit& degit = board.Degit(cell);
                             return ShownDigits(degit.Value(), degit.Settings());
                         }};
    StartUpStep panelMade{"panel built"};
    std::unique_ptr<RemoteService> remoteService;  // once the windows are up
};

Program::Parts::Parts(const std::filesystem::path& settingsFile)
    : ini{settingsHost,
          settingsFile.empty() ? SettingsFilesOf(RunningProgramPath()) : SettingsFiles{settingsFile, settingsFile},
          ShowApplicationMessage} {
    panel.SetOperation(operation);
    options.SetTarget(&boardOptions);
    options.SetCustColors(&ini.CustColors);
    options.SetPluginLoader([this](const std::string& path) { pluginPage.SetPlgin(path); });
}

PanelServices Program::Parts::Services() {
    PanelServices services;
    services.ShowOptions = [this] { options.exec(); };
    services.SndCloseAll = [this] { sound.SndCloseAll(); };
    services.TapeInit = [this] {
        tape.TapeInit();
        TraceStartUp("tape started");
    };
    services.TapeRelease = [this] { tape.TapeRelease(); };
    services.WriteIniInfo = [this] { ini.WriteIniInfo(); };
    services.SpeechAvailable = [this] { return tape.SpeechAvailable() != 0; };
    const DataStep step = [this](int index) { operation.Step(index); };
    services.TapeBack = [this, step] { cmdTapeBackClick(tape, step); };
    services.TapeNext = [this, step] { cmdTapeNextClick(tape, step); };
    services.TapeStop = [this] { tape.TapeStop(); };
    services.TapeAdjust = [this] { tape.TapeAdjust(); };
    return services;
}

void Program::Parts::Post(std::function<void()> task) {
    firstFrame.Run([task = std::move(task)] {
        task();
        TraceStartUp("a task of the tape run");
    });
}

Program::Program(const std::filesystem::path& settingsFile) : parts_(std::make_unique<Parts>(settingsFile)) {}

Program::~Program() = default;

void Program::Start() {
    Parts& p = *parts_;
    StartUpParts startUp;
    startUp.SndCloseAll = [&p] { p.sound.SndCloseAll(); };
    startUp.Panel = &p.panel;
    startUp.Options = &p.boardOptions;
    startUp.Settings = &p.settingsReader;
    {
        PanelPaintHeld held(p.panel);
        p.board.StartUp(startUp);
    }
    // Places stored far off, or a window dragged almost off the screen, come back within reach.
    KeepReachable(p.board);
    KeepReachable(p.panel);
    TraceStartUp("both windows shown");
    p.remoteService = StartRemoteService(p.remote);
    TraceStartUp("remote control started");
    // The sound libraries load once both windows are drawn, unless a sound comes first.
    p.firstFrame.Watch({&p.board, &p.panel});
    p.firstFrame.Run([&p] {
        TraceStartUp("both windows drawn");
        p.audio.LoadLibrariesAhead();
    });
}

Form1& Program::Board() { return parts_->board; }
frmCtl& Program::Panel() { return parts_->panel; }
RouteOperation& Program::Operation() { return parts_->operation; }
frmOption& Program::Options() { return parts_->options; }
mdlIniIoEx& Program::Settings() { return parts_->ini; }
RemoteControl& Program::Remote() { return parts_->remote; }

}  // namespace tenlio
