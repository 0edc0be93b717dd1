// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Q58: the fare display board and the control panel that operates it.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/command_line.h"
#include "app/program.h"
#include "app/termination_signals.h"
#include "app/web_start.h"
#include "components/x11_frame.h"
#include "panel/frm_ctl.h"
#include "settings/ini_io.h"
#include "sound/speech_engine.h"
#include "support/file_names.h"
#include "support/process_locale.h"
#include "support/typeface/typeface.h"
#include "web/web_access.h"

namespace {

QtMessageHandler qtMessages = nullptr;

// Qt's note that XDG_RUNTIME_DIR is not set (a session started without a login manager) asks
// nothing of the user; every other message goes on as Qt writes it.
void WithoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (qtMessages) return qtMessages(type, context, message);
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The image requests the windows prefer (PreferImageRequests) are set for Qt's connection to
// the display alone, unless the user chose otherwise: the variable is taken back once the
// application object has connected, so that programs started from this one (a file manager that
// shows a folder) start as they would from the desktop.
class ImageRequestsForThisProgram {
public:
    ImageRequestsForThisProgram() : set_(!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        tenlio::PreferImageRequests();
    }
    void TakeBack() {
        if (set_) qunsetenv("QT_XCB_NO_MITSHM");
        set_ = false;
    }

private:
    bool set_;
};

}  // namespace

int main(int argc, char* argv[]) {
    const tenlio::CommandLine line = tenlio::ParseCommandLine({argv + 1, argv + argc});
    if (line.What == tenlio::CommandLine::Action::Refuse) {
        std::fprintf(stderr, "Q58: %s; see Q58 --help\n", line.Problem.c_str());
        return 2;
    }
    std::error_code error;
    if (line.What == tenlio::CommandLine::Action::Help) {
        std::fputs(tenlio::HelpText(tenlio::SettingsFilePath(tenlio::RunningProgramPath())).c_str(), stdout);
        return 0;
    }
    if (line.What == tenlio::CommandLine::Action::Version) {
        std::fputs(tenlio::VersionLine().c_str(), stdout);
        return 0;
    }
    if (!line.Web.empty() && !tenlio::ParseListenAddress(line.Web)) {
        std::fprintf(stderr, "Q58: --web %s is not [ADDRESS:]PORT; see Q58 --help\n", line.Web.c_str());
        return 2;
    }
    // The settings file in use, and the web settings file beside it.
    const std::filesystem::path settingsFile = line.SettingsFile.empty()
                                                   ? tenlio::SettingsFilePath(tenlio::RunningProgramPath())
                                                   : std::filesystem::absolute(line.SettingsFile, error);
    if (line.What == tenlio::CommandLine::Action::WebToken) return tenlio::ShowWebToken(settingsFile);
    if (line.What == tenlio::CommandLine::Action::WebCode) return tenlio::ShowWebPanelCode(settingsFile, line.Web);
    if (const auto platform = tenlio::ChooseQtPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")))
        setenv("QT_QPA_PLATFORM", platform->c_str(), 1);

    // Before any thread: the locale once, and the libraries that touch it (the speech library only
    // when its start would change the locale; otherwise it starts later on a thread of its own).
    tenlio::SetProcessLocale();
    tenlio::PrepareSpeechSynthesis();
    tenlio::PrepareTypefaces();
    ImageRequestsForThisProgram imageRequests;
    qtMessages = qInstallMessageHandler(WithoutRuntimeFolderNote);
    QApplication app(argc, argv);
    imageRequests.TakeBack();
    tenlio::AwaitFontConfiguration();
    app.setApplicationName("Q58");
    app.setDesktopFileName("org.tenlio.Tenlio");

    // Without --settings, the program's own settings file (empty here).
    tenlio::Program program(line.SettingsFile.empty() ? line.SettingsFile
                                                      : std::filesystem::absolute(line.SettingsFile, error));
    // An end no one confirms (a logout, a shutdown, an interrupt, the X server gone) still keeps
    // the run's settings, from the start on: a message box of the start runs events too.
    tenlio::UnattendedEnd unattended(program);
    program.Start();
    const tenlio::WebStart web(program, settingsFile, line.Web);
    const int status = program.Panel().Ended() ? 0 : app.exec();
    unattended.Ended();
    return status;
}
