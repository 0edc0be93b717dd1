// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a run that no one confirms: the session's termination signals (SIGTERM at a logout
// or a shutdown, SIGINT, SIGHUP) and the loss of the X server.
#pragma once

#include <QObject>
#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tenlio {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop. The handler only writes the
// signal's number into a pipe, which the loop reads; nothing else runs inside it. A second signal
// of the same kind, should the first's end hang, ends the process as the system would.
class TerminationSignals : public QObject {
public:
    using Handler = std::function<void(int signal)>;
    explicit TerminationSignals(Handler handler, QObject* parent = nullptr);
    // Gives the signals back the dispositions they had.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

private:
    void Read();

    Handler handler_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Calls `save` when the process ends through exit() without `Disarm`: what the windowing library
// does when the X server goes away. Only one is armed at a time.
class LostDisplaySave {
public:
    explicit LostDisplaySave(std::function<void()> save);
    ~LostDisplaySave();
    LostDisplaySave(const LostDisplaySave&) = delete;
    LostDisplaySave& operator=(const LostDisplaySave&) = delete;
    // The run ended as it should: nothing is left to save at the exit.
    void Disarm();
};

class Program;

// What the run keeps while its event loop runs: a termination signal ends it as a confirmed close
// of the panel does, without the question, and the loss of the X server saves the settings on the
// way out. With no one there to answer, the settings' messages go to standard error.
class UnattendedEnd {
public:
    explicit UnattendedEnd(Program& program);
    // The event loop has returned: the run ended as it should.
    void Ended() { lostDisplay_.Disarm(); }

private:
    TerminationSignals termination_;
    LostDisplaySave lostDisplay_;
};

}  // namespace tenlio
