// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58-editor: the route editor; see docs/route-editor.md.
//   q58-editor [--settings FILE] [FOLDER [ROUTE]]
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <filesystem>

#include "editor/editor_window.h"
#include "settings/ini_format.h"
#include "settings/ini_io.h"
#include "sound/speech_engine.h"
#include "support/file_io.h"
#include "support/file_names.h"
#include "support/version.h"

using namespace tenlio;

namespace {

// Starts the route editor: reads the command line, looks for the simulator's settings, shows the
// window and opens the folder and route if they were named. Help and version are answered from the
// raw arguments before any Qt object exists, while the rest is read from the list Qt leaves after
// taking out its own options. A settings file that is missing or cannot be read is no error: the
// window is then made without settings.
constexpr char kUsage[] =
    "usage: q58-editor [--settings FILE] [FOLDER [ROUTE]]\n"
    "  FOLDER           the fare-data folder (N.hy3); its broadcast data and yomi.csv beside them\n"
    "  ROUTE            the route to open, or to make when the folder has none of that number\n"
    "  --settings FILE  the simulator's settings (default: those Q58 beside this program reads),\n"
    "                   for what the columns past the fare chart are for\n";

// The simulator's settings: the file given, or the one Q58 in this program's folder reads.
std::optional<RouteSettings> SimulatorSettings(const QString& given) {
    std::string path = given.toStdString();
    if (path.empty()) {
        // The program's folder is known only once the application object exists, so main calls
        // this after making it.
        const auto simulator = std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "Q58";
        path = SettingsFilesOf(simulator).Read.string();
    }
    if (!FileExists(path)) return std::nullopt;
    const auto bytes = ReadWholeFile(path, MaxIniSize());
    return bytes ? RouteSettingsOf(*bytes) : std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered without a display.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("q58-editor %s\n", TenlioVersionNumber().c_str());
            return 0;
        }
    }
    PrepareSpeechSynthesis();
    QApplication app(argc, argv);
    QApplication::setApplicationName("q58-editor");
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    QString settings;
    QStringList positional;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A --settings with nothing after it fails this test and is refused below as an unknown
        // option.
        if (a == "--settings" && i + 1 < arguments.size()) {
            settings = arguments[++i];
        } else if (a.startsWith("-")) {
            std::fprintf(stderr, "q58-editor: unknown option %s\n%s", qPrintable(a), kUsage);
            return 2;
        } else {
            positional << a;
        }
    }
    bool routeOk = true;
    // toInt clears routeOk for text such as "12a" and for a number too large for an int; without a
    // ROUTE it stays true.
    const int route = positional.size() > 1 ? positional[1].toInt(&routeOk) : 0;
    if (positional.size() > 2 || !routeOk || route < 0 || route > 99999) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    EditorWindow window(SimulatorSettings(settings));
    window.show();
    // An absent ROUTE is passed on as no value, which keeps it apart from a ROUTE given as 0.
    if (!positional.isEmpty())
        window.OpenFolder(positional[0], positional.size() > 1 ? std::optional<int>(route) : std::nullopt);
    return app.exec();
}
