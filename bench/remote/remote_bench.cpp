// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The remote control's costs, against the real Q58 (offscreen) on the session bus: a data step
// called over the bus until its StateChanged arrives (the target is under 5 ms), the same through
// a q58ctl process, the CPU time an idle Q58 uses with its service on and off, and the memory Q58
// keeps after a burst of pipelined State() calls and after a mixed flood from four clients.
// Run under a bus of its own: dbus-run-session -- build/bin/remote_bench
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include "remote/remote_names.h"

namespace tenlio {
namespace {

// Q58 in a folder of its own, with the sample route 12 in its current folder.
class RunningQ58 {
public:
    explicit RunningQ58(bool withBus) {
        QFile::copy(TENLIO_SAMPLE_DIR "/12.hy3", folder_.filePath("12.hy3"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        if (!withBus) env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder_.filePath("no-bus"));
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(folder_.path());
        QFile::copy(TENLIO_Q58, folder_.filePath("Q58"));
        process_.start(folder_.filePath("Q58"), {});
        process_.waitForStarted();
        QThread::msleep(1500);  // the windows shown and the speech settled
    }
    ~RunningQ58() {
        process_.kill();
        process_.waitForFinished();
    }
    // The process's resident memory in MiB, all of it or (`field` "RssAnon:") its private part.
    double ResidentMiB(const std::string& field = "VmRSS:") const {
        std::ifstream status("/proc/" + std::to_string(process_.processId()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024.0;
        return 0;
    }
    // Milliseconds of CPU the process's threads have used, to the nanosecond the scheduler counts.
    double CpuMs() const {
        double ns = 0;
        const std::string tasks = "/proc/" + std::to_string(process_.processId()) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks)) {
            std::ifstream schedstat(task.path() / "schedstat");
            double onCpu = 0;
            if (schedstat >> onCpu) ns += onCpu;
        }
        return ns / 1e6;
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

// Counts StateChanged signals.
class Signals : public QObject {
    Q_OBJECT
public:
    int Count = 0;
public slots:
    void Changed(const QVariantMap&) { ++Count; }
};

// Waits, handling events, until the count moves past `seen`; false after five seconds.
bool WaitForSignal(const Signals& counter, int seen) {
    QElapsedTimer waited;
    waited.start();
    while (counter.Count == seen && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return counter.Count != seen;
}

// Steps forward and back over rows 1 and 2, each until the board's change is reported.
void StepUntilReported(benchmark::State& state, bool throughProcess) {
    RunningQ58 q58(true);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, bus);
    panel.setTimeout(30000);
    const QDBusMessage reset = panel.call("Reset", "12", "");
    if (reset.type() == QDBusMessage::ErrorMessage) {
        state.SkipWithError(qPrintable("no Q58 on the bus: " + reset.errorMessage()));
        return;
    }
    Signals counter;
    bus.connect(kRemoteService, kRemotePath, kRemoteInterface, "StateChanged", &counter, SLOT(Changed(QVariantMap)));
    QThread::msleep(100);
    QCoreApplication::processEvents();
    bool forward = true;
    for (auto _ : state) {
        const int seen = counter.Count;
        QElapsedTimer elapsed;
        elapsed.start();
        if (throughProcess) {
            QProcess ctl;
            ctl.start(TENLIO_Q58CTL, {forward ? "next" : "back"});
            ctl.waitForStarted();
            if (!WaitForSignal(counter, seen)) state.SkipWithError("no StateChanged");
            state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
            ctl.waitForFinished();
        } else {
            // Blocking, as q58ctl calls: the message leaves at once (an asynchronous call waits for
            // the connection's own thread to send it).
            panel.call(forward ? "Next" : "Back");
            if (!WaitForSignal(counter, seen)) state.SkipWithError("no StateChanged");
            state.SetIterationTime(static_cast<double>(elapsed.nsecsElapsed()) / 1e9);
        }
        forward = !forward;
        // Past the report bound of one display frame, so that each step is reported at once.
        QThread::msleep(40);
        QCoreApplication::processEvents();
    }
}
// A round trip over the bus that changes nothing: what the step's figure has to beat.
void BM_StateCall(benchmark::State& state) {
    RunningQ58 q58(true);
    QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, QDBusConnection::sessionBus());
    for (auto _ : state)
        if (!QDBusReply<QVariantMap>(panel.call("State")).isValid()) state.SkipWithError("no Q58 on the bus");
}
BENCHMARK(BM_StateCall)->Unit(benchmark::kMillisecond);

// 10,000 State() calls sent without waiting for their answers, then all answers taken: how much
// higher the resident memory of Q58 stays two seconds after the burst than before it.
void BM_StateBurstMemory(benchmark::State& state) {
    RunningQ58 q58(true);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, bus);
    panel.setTimeout(60000);
    if (!QDBusReply<QVariantMap>(panel.call("State")).isValid()) {
        state.SkipWithError("no Q58 on the bus");
        return;
    }
    double before = 0, peak = 0, after = 0, privateBefore = 0, privateAfter = 0;
    for (auto _ : state) {
        before = q58.ResidentMiB();
        privateBefore = q58.ResidentMiB("RssAnon:");
        std::vector<QDBusPendingCall> calls;
        calls.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            calls.push_back(panel.asyncCall("State"));
        for (QDBusPendingCall& call : calls) {
            call.waitForFinished();
            peak = std::max(peak, q58.ResidentMiB());
        }
        calls.clear();
        QThread::msleep(2000);
        after = q58.ResidentMiB();
        privateAfter = q58.ResidentMiB("RssAnon:");
    }
    state.counters["private_kept_growth_MiB"] = privateAfter - privateBefore;
    state.counters["resident_before_MiB"] = before;
    state.counters["peak_growth_MiB"] = peak - before;
    state.counters["kept_growth_MiB"] = after - before;
}
BENCHMARK(BM_StateBurstMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Call `i` of flood client `client`: State() half the time, otherwise a setter that leaves the
// run as it was, or nearly: the scroll bars, 深夜料金 on and off, the display clear and the
// backlight pressed where they already are.
QDBusMessage FloodCall(int client, int i) {
    const auto call = [](const char* method, QVariantList arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(kRemoteService, kRemotePath, kRemoteInterface, method);
        message.setArguments(arguments);
        return message;
    };
    switch ((i + client) % 8) {
        case 1: return call("SetScroll", {1 + (i * 7) % 2000, (i * 13) % 3001});
        case 3: return call("SetLateNight", {(i / 8) % 2 == 0});
        case 5: return call("SetDisplayClear", {false});
        case 7: return call("SetBacklight", {0});
        default: return call("State");
    }
}

// Four clients at once, each on a connection of its own, each sending 10,000 mixed calls without
// waiting for their answers, then taking them all: how much higher the resident memory of Q58
// stays two seconds after the flood than before it. Every call must be answered.
void BM_MixedFloodMemory(benchmark::State& state) {
    constexpr int kClients = 4, kCalls = 10000;
    RunningQ58 q58(true);
    QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, QDBusConnection::sessionBus());
    panel.setTimeout(30000);
    const QDBusMessage reset = panel.call("Reset", "12", "");
    if (reset.type() == QDBusMessage::ErrorMessage) {
        state.SkipWithError(qPrintable("no Q58 on the bus: " + reset.errorMessage()));
        return;
    }
    QThread::msleep(500);
    double before = 0, peak = 0, after = 0, privateBefore = 0, privateAfter = 0;
    std::atomic<int> answered = 0, refused = 0;
    for (auto _ : state) {
        before = q58.ResidentMiB();
        privateBefore = q58.ResidentMiB("RssAnon:");
        std::vector<std::unique_ptr<QThread>> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back(QThread::create([c, &answered, &refused] {
                const QString name = QStringLiteral("flood%1").arg(c);
                {
                    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
                    std::vector<QDBusPendingCall> calls;
                    calls.reserve(kCalls);
                    for (int i = 0; i < kCalls; ++i)
                        calls.push_back(bus.asyncCall(FloodCall(c, i), 120000));
                    for (QDBusPendingCall& call : calls) {
                        call.waitForFinished();
                        ++(call.isError() ? refused : answered);
                    }
                }
                QDBusConnection::disconnectFromBus(name);
            }));
            clients.back()->start();
        }
        for (const auto& client : clients)
            while (!client->wait(5))
                peak = std::max(peak, q58.ResidentMiB());
        QThread::msleep(2000);
        after = q58.ResidentMiB();
        privateAfter = q58.ResidentMiB("RssAnon:");
    }
    if (answered + refused != kClients * kCalls * static_cast<int>(state.iterations()))
        state.SkipWithError("calls went unanswered");
    state.counters["refused"] = refused.load();
    state.counters["private_kept_growth_MiB"] = privateAfter - privateBefore;
    state.counters["resident_before_MiB"] = before;
    state.counters["peak_growth_MiB"] = peak - before;
    state.counters["kept_growth_MiB"] = after - before;
}
BENCHMARK(BM_MixedFloodMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The step call until its reply, without waiting for the report.
void BM_NextCallUntilReply(benchmark::State& state) {
    RunningQ58 q58(true);
    QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, QDBusConnection::sessionBus());
    panel.setTimeout(30000);
    panel.call("Reset", "12", "");
    bool forward = true;
    for (auto _ : state) {
        panel.call(forward ? "Next" : "Back");
        forward = !forward;
    }
}
BENCHMARK(BM_NextCallUntilReply)->Unit(benchmark::kMillisecond);

void BM_NextCallUntilStateChanged(benchmark::State& state) { StepUntilReported(state, false); }
BENCHMARK(BM_NextCallUntilStateChanged)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_Q58ctlNextUntilStateChanged(benchmark::State& state) { StepUntilReported(state, true); }
BENCHMARK(BM_Q58ctlNextUntilStateChanged)->UseManualTime()->Unit(benchmark::kMillisecond);

// An idle Q58 after a reset, one second per iteration: the CPU it used, with the service on (1)
// and off (0).
void BM_IdleCpuPerSecond(benchmark::State& state) {
    RunningQ58 q58(state.range(0) != 0);
    if (state.range(0) != 0) {
        QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, QDBusConnection::sessionBus());
        panel.setTimeout(30000);
        panel.call("Reset", "12", "");
    }
    QThread::msleep(500);
    double used = 0;
    for (auto _ : state) {
        const double before = q58.CpuMs();
        QThread::msleep(1000);
        used += q58.CpuMs() - before;
        state.SetIterationTime(1.0);
    }
    state.counters["cpu_ms_per_s"] = benchmark::Counter(used / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IdleCpuPerSecond)->Arg(1)->Arg(0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tenlio

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "remote_bench.moc"
