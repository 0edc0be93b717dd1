// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58ctl: drives a running Q58 over the session bus; see docs/remote-control.md.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <cstdio>

#include "q58ctl.h"
#include "remote/remote_names.h"
#include "remote/state_map.h"
#include "support/version.h"

using namespace tenlio;

namespace {

// A reset holds the panel for its pause; a synchronous step sound holds it until it ends.
constexpr int kCallTimeoutMs = 120000;

void PrintState(const QVariantMap& map) {
    std::printf("%s\n", ToJson(FromVariantMap(map)).c_str());
    std::fflush(stdout);
}

int Failed(const QDBusError& error) {
    const bool refused = error.name().startsWith("org.tenlio.Q58.Error.");
    const bool noProgram = !refused && error.name() != kErrorInvalidArgs;
    std::fprintf(stderr, "q58ctl: %s\n",
                 qPrintable(noProgram ? "no Tenlio is running (" + error.message() + ")" : error.message()));
    return refused ? kExitRefused : kExitNoProgram;
}

// Receives the program's StateChanged signals.
class Watcher : public QObject {
    Q_OBJECT
public slots:
    void Changed(const QVariantMap& state) { PrintState(state); }
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.value(0) == "--help" || arguments.value(0) == "-h") {
        std::fputs(kCtlUsage, stdout);
        return kExitDone;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        std::printf("q58ctl %s\n", TenlioVersionNumber().c_str());
        return kExitDone;
    }
    const std::optional<CtlRequest> request = ParseCtlArguments(arguments);
    if (!request) {
        if (const QString problem = CtlArgumentProblem(arguments); !problem.isEmpty())
            std::fprintf(stderr, "q58ctl: %s; see q58ctl --help\n", qPrintable(problem));
        else
            std::fputs(kCtlUsage, stderr);
        return kExitNoProgram;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "q58ctl: no session bus (%s)\n", qPrintable(bus.lastError().message()));
        return kExitNoProgram;
    }
    QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, bus);
    panel.setTimeout(kCallTimeoutMs);

    switch (request->What) {
        case CtlRequest::Call: {
            const QDBusMessage reply = panel.callWithArgumentList(QDBus::Block, request->Method, request->Arguments);
            if (reply.type() == QDBusMessage::ErrorMessage) return Failed(QDBusError(reply));
            return kExitDone;
        }
        case CtlRequest::State: {
            const QDBusReply<QVariantMap> reply = panel.call("State");
            if (!reply.isValid()) return Failed(reply.error());
            PrintState(reply.value());
            return kExitDone;
        }
        case CtlRequest::Watch: {
            Watcher watcher;
            // Subscribed before the state is read, so that no change falls between the two.
            bus.connect(kRemoteService, kRemotePath, kRemoteInterface, "StateChanged", &watcher,
                        SLOT(Changed(QVariantMap)));
            const QDBusReply<QVariantMap> reply = panel.call("State");
            if (!reply.isValid()) return Failed(reply.error());
            PrintState(reply.value());
            QDBusServiceWatcher ended(kRemoteService, bus, QDBusServiceWatcher::WatchForUnregistration);
            QObject::connect(&ended, &QDBusServiceWatcher::serviceUnregistered, &app, [] {
                std::fprintf(stderr, "q58ctl: Tenlio has ended\n");
                QCoreApplication::exit(kExitNoProgram);
            });
            return app.exec();
        }
    }
    return kExitNoProgram;
}

#include "main.moc"
