#include "app/program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/window_placement.h"
#include "board/board_link.h"
#include "board/board_options.h"
#include "board/form1.h"
#include "components/vk_degit.h"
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

// The tape is made after the panel, which is its frame; the panel's reset reaches it through this.
class TapeForward : public TapePort {
public:
    void TapeLoad(const std::string& folder, const std::string& routeStem) override {
        if (tape) tape->TapeLoad(folder, routeStem);
    }
    VkTape* tape = nullptr;
};

// What the settings file is filled from and applied to: the board (its cells and stop-name line
// through the board's options adapter), the options dialog and the control panel.
class SettingsHost : public IniHost {
public:
    SettingsHost(Form1& board, frmOption& options, frmCtl*& panel) : board_(board), options_(options), panel_(panel) {}

    DegitSetTable GetDegitSetTable() override { return board_.FareCellSettings(); }
    OptionInfo GetOptionInfo() override { return options_.GetOptionInfo(); }
    CtrlDataInfo GetCtrlDataInfo() override { return panel_->GetCtrlDataInfo(); }
    FormInfo GetFormInfo() override { return board_.GetFormInfo(); }

    void ApplyDegitSettings(const DegitSetTable& table, const DegitInfo& colours) override {
        board_.OptionsAdapter().ApplyDegitSettings(table, colours);
    }
    void ApplyChimeiSettings(const ChimeiInfo& chimei) override { board_.OptionsAdapter().ApplyChimeiSettings(chimei); }
    std::optional<Failure> SetOptionInfo(const OptionInfo& options) override { return options_.SetOptionInfo(options); }
    std::optional<Failure> SetCtrlDataInfo(const CtrlDataInfo& info) override { return panel_->SetCtrlDataInfo(info); }
    void SetFormInfo(const FormInfo& info) override { board_.SetFormInfo(info); }
    void SetProp() override { options_.SetProp(); }

private:
    Form1& board_;
    frmOption& options_;
    frmCtl*& panel_;
};

class SettingsReader : public SettingsReaderPort {
public:
    explicit SettingsReader(mdlIniIoEx& ini) : ini_(ini) {}
    void ReadIniInfo() override { ini_.ReadIniInfo(); }

private:
    mdlIniIoEx& ini_;
};

}  // namespace

struct Program::Parts {
    explicit Parts(const std::filesystem::path& settingsFile)
        : ini{settingsHost,
              settingsFile.empty() ? SettingsFilesOf(QCoreApplication::applicationFilePath().toStdString())
                                   : SettingsFiles{settingsFile, settingsFile},
              ShowApplicationMessage} {
        options.SetTarget(&board.OptionsAdapter());
        options.SetCustColors(&ini.CustColors);
    }
    ~Parts() { options.SetTarget(nullptr); }

    StartUpStep applicationMade{"application object made"};
    ApplicationSetup application;
    AudioEngine audio;
    SndApi sound{audio};
    QtEnvironment environment;
    // The options dialog is created once, hidden, and lives as long as the board; its pages are
    // made when it is first shown.
    frmOption options;
    StartUpStep optionsMade{"options dialog made"};
    Form1 board{options.Options()};
    StartUpStep boardMade{"board built"};
    BoardLink boardLink{board};
    TapeOptions tapeOptions{options.Options()};
    TapeForward tapeForward;
    frmCtl* panelPointer = nullptr;
    SettingsHost settingsHost{board, options, panelPointer};
    mdlIniIoEx ini;
    SettingsReader settingsReader{ini};
    // The panel drives the board and shows its messages through these, so the remote control
    // sees every change.
    ObservedBoard observedBoard{board};
    ObservedEnvironment observedEnvironment{environment};
    std::unique_ptr<frmCtl> panel;
    std::unique_ptr<VkTape> tape;
    std::unique_ptr<RemoteControl> remote;
    std::unique_ptr<RemoteService> remoteService;
};

Program::Program(const std::filesystem::path& settingsFile) : parts_(std::make_unique<Parts>(settingsFile)) {
    TraceStartUp("settings made");
    Parts& p = *parts_;
    PanelServices services;
    services.ShowOptions = [&p] { p.options.exec(); };
    services.SndCloseAll = [&p] { p.sound.SndCloseAll(); };
    services.TapeInit = [&p] {
        p.tape->TapeInit();
        TraceStartUp("tape started");
    };
    services.TapeRelease = [&p] { p.tape->TapeRelease(); };
    services.WriteIniInfo = [&p] { p.ini.WriteIniInfo(); };
    services.SpeechAvailable = [&p] { return p.tape->SpeechAvailable() != 0; };
    const DataStep step = [&p](int index) { p.panel->Operation().Step(index); };
    services.TapeBack = [&p, step] { cmdTapeBackClick(*p.tape, step); };
    services.TapeNext = [&p, step] { cmdTapeNextClick(*p.tape, step); };
    services.TapeStop = [&p] { p.tape->TapeStop(); };
    services.TapeAdjust = [&p] { p.tape->TapeAdjust(); };

    p.panel = std::make_unique<frmCtl>(CtlLinks{p.observedBoard, p.boardLink, p.options.View(), p.sound, p.tapeForward,
                                                p.observedEnvironment, std::move(services)});
    p.panelPointer = p.panel.get();
    // The speech component is made beside the start-up, on a thread that starts at the first turn
    // of the event loop; the panel settles its tape frame once it is made.
    const auto post = [panel = p.panel.get()](std::function<void()> task) {
        QMetaObject::invokeMethod(
            panel,
            [task = std::move(task)] {
                task();
                TraceStartUp("a task of the tape run");
            },
            Qt::QueuedConnection);
    };
    p.tape = std::make_unique<VkTape>(TapePorts{*p.panel, p.tapeOptions, p.sound,
                                                DesktopSpeechFactory(p.audio, [&p] { return p.panel.get(); }),
                                                GetOsInfo, post});
    p.tapeForward.tape = p.tape.get();
    // Page 5 loads the stored plug-in when the settings are read, without a message.
    auto* pluginPage =
        new PluginPage(p.options, PluginTargets{nullptr, nullptr, &p.panel->picSeirikenPrev(), &p.panel->Combo1()});
    p.options.SetPluginLoader([pluginPage](const std::string& path) { pluginPage->SetPlgin(path); });
    p.remote = std::make_unique<RemoteControl>(*p.panel, p.observedBoard, p.observedEnvironment, [&p](int cell) {
        const Vk_Degit& degit = p.board.Degit(cell);
        return ShownDigits(degit.Value(), degit.Settings());
    });
    TraceStartUp("panel built");
}

Program::~Program() = default;

void Program::Start() {
    Parts& p = *parts_;
    StartUpParts startUp;
    startUp.SndCloseAll = [&p] { p.sound.SndCloseAll(); };
    startUp.Panel = p.panel.get();
    startUp.Settings = &p.settingsReader;
    p.board.StartUp(startUp);
    // Places stored far off, or a window dragged almost off the screen, come back within reach.
    KeepReachable(p.board);
    KeepReachable(*p.panel);
    TraceStartUp("both windows shown");
    p.remoteService = StartRemoteService(*p.remote);
    // The sound libraries load once the windows are up, unless a sound comes first.
    QTimer::singleShot(0, p.panel.get(), [&p] {
        TraceStartUp("first turn of the event loop");
        p.audio.LoadLibrariesAhead();
    });
}

Form1& Program::Board() { return parts_->board; }
frmCtl& Program::Panel() { return *parts_->panel; }
frmOption& Program::Options() { return parts_->options; }
mdlIniIoEx& Program::Settings() { return parts_->ini; }

}  // namespace tenlio
