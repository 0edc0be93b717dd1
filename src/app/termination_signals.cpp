// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "app/program.h"
#include "panel/frm_ctl.h"
#include "settings/ini_io.h"

namespace tenlio {
namespace {

// The pipe's ends, and the dispositions the signals had before; one set for the process.
int g_pipe[2] = {-1, -1};
// Entry i belongs to kSignals[i], so the constructor that fills it and the destructor that hands
// it back must walk the signals in the same order.
std::array<struct sigaction, std::size(TerminationSignals::kSignals)> g_previous{};

// Runs at any point of the interrupted code, so it keeps to write and sigaction, which POSIX
// allows inside a handler. errno is put back because that code may be about to read it.
extern "C" void OnTerminationSignal(int signal) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    // A second one, should the end hang, is the system's to act on.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    errno = saved;
}

}  // namespace

// The pipe and its notifier exist before a handler is installed, since a signal may arrive at
// once. If the pipe fails, the signals keep their dispositions and notifier_ stays null.
TerminationSignals::TerminationSignals(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Read(); });
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
}

// Handlers go before the pipe, or a late signal would write to a closed descriptor. A null
// notifier_ means none was installed.
TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    notifier_.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

// Drains the pipe, one handler_ call per byte. The read end is non-blocking, so an empty pipe ends
// the loop instead of stalling the event loop.
void TerminationSignals::Read() {
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1)
        handler_(byte);
}

namespace {

std::function<void()>* g_lostDisplaySave = nullptr;

// Takes ownership and clears the global before the call, so a Disarm during the save finds nothing
// to delete twice.
extern "C" void SaveAtExit() {
    const std::unique_ptr<std::function<void()>> save(g_lostDisplaySave);
    g_lostDisplaySave = nullptr;
    if (save) (*save)();
}

}  // namespace

LostDisplaySave::LostDisplaySave(std::function<void()> save) {
    static const bool registered = std::atexit(SaveAtExit) == 0;
    Disarm();
    if (registered) g_lostDisplaySave = new std::function<void()>(std::move(save));
}

LostDisplaySave::~LostDisplaySave() { Disarm(); }

// Drops whichever save is armed, not only one armed through this object, because the pointer is
// shared.
void LostDisplaySave::Disarm() {
    delete g_lostDisplaySave;
    g_lostDisplaySave = nullptr;
}

namespace {

void Unattended(Program& program) {
    program.Settings().SetMessageBox([](const std::string& text) { std::fprintf(stderr, "Q58: %s\n", text.c_str()); });
}

}  // namespace

// Both callbacks hold the program by reference, so it must outlive them. The lost-display path
// only writes the settings and leaves the panel alone.
UnattendedEnd::UnattendedEnd(Program& program)
    : termination_([&program](int) {
          Unattended(program);
          program.Panel().CloseWithoutQuestion();
      }),
      lostDisplay_([&program] {
          Unattended(program);
          program.Settings().WriteIniInfo();
      }) {}

}  // namespace tenlio
