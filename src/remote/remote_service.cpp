// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/remote_service.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDialog>
#include <QMessageBox>
#include <cstdio>
#include <dbus/dbus.h>
#include <malloc.h>

#include "remote/remote_names.h"
#include "remote/state_map.h"

namespace tenlio {

RemoteService::RemoteService(RemoteControl& control, QDBusConnection bus) : control_(control), bus_(std::move(bus)) {
    connect(&control_, &RemoteControl::StateChanged, this,
            [this](const BoardState& state) { emit StateChanged(ToVariantMap(state)); });
    // A call answers as its message appears, not when the operator closes it.
    control_.MessageShown = [this](const std::string& text) { Refuse(text); };
    control_.SetBetweenSleeps([this](bool over) { WhilePausing(over); });
    // The heap that the messages of a burst of calls took would stay the process's: what of it
    // lies in whole free pages is given back once the calls have stopped for a moment and their
    // answers have left. A client that reads its answers slowly keeps them queued on the
    // connection for seconds after the last call, and a trim before they leave gives back little.
    quiet_.setSingleShot(true);
    quiet_.setInterval(250);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        if (AnswersQueued()) {
            quiet_.start();
            return;
        }
        callsSinceTrim_ = 0;
        malloc_trim(0);
    });
}

bool RemoteService::AnswersQueued() const {
    auto* connection = static_cast<DBusConnection*>(bus_.internalPointer());
    return connection && dbus_connection_has_messages_to_send(connection);
}

void RemoteService::Counted() {
    constexpr int kBurst = 64;
    if (++callsSinceTrim_ >= kBurst) quiet_.start();
}

RemoteService::~RemoteService() {
    control_.MessageShown = nullptr;
    control_.SetBetweenSleeps(nullptr);
    bus_.unregisterService(kRemoteService);
    bus_.unregisterObject(kRemotePath);
}

void RemoteService::Reset(const QString& route, const QString& section) {
    Call([this, r = route.toStdString(), s = section.toStdString()] { return control_.Reset(r, s); },
         kErrorResetRefused);
}
void RemoteService::Next() {
    Call([this] { return control_.Next(); });
}
void RemoteService::Back() {
    Call([this] { return control_.Back(); });
}
void RemoteService::SetDisplayClear(bool on) {
    Call([this, on] { return control_.SetDisplayClear(on); });
}
void RemoteService::SetLateNight(bool on) {
    Call([this, on] { return control_.SetLateNight(on); });
}
void RemoteService::SetBacklight(int state) {
    Call([this, state] { return control_.SetBacklight(state); });
}
void RemoteService::TapeNext() {
    Call([this] { return control_.TapeNext(); });
}
void RemoteService::TapeBack() {
    Call([this] { return control_.TapeBack(); });
}
void RemoteService::TapeStop() {
    Call([this] { return control_.TapeStop(); });
}
void RemoteService::SetScroll(int speed, int wait) {
    Call([this, speed, wait] { return control_.SetScroll(speed, wait); });
}

QVariantMap RemoteService::State() {
    Counted();
    return ToVariantMap(control_.State());
}

void RemoteService::Call(std::function<RemoteResult()> action, const char* refusal) {
    Counted();
    setDelayedReply(true);
    // Arriving while a running call lets events run: a box that holds the panel refuses it at
    // once, as the panel would; otherwise it waits its turn.
    if (running_ && QApplication::activeModalWidget()) {
        Reply(message(), RemoteError{kErrorLocked, "the panel is locked: a dialog or message box is open"});
        return;
    }
    queue_.push_back({message(), std::move(action), refusal});
    if (!running_ && !pausing_) RunQueued();
}

void RemoteService::Refuse(const std::string& message) {
    if (unanswered_) Reply(*std::exchange(unanswered_, std::nullopt), RemoteError{refusal_, message});
}

bool RemoteService::eventFilter(QObject* watched, QEvent* event) {
    // The panel's own message boxes and the board's alike: the call does not wait for the operator.
    if (event->type() == QEvent::Show && unanswered_) {
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            Refuse(box->text().toStdString());
        else if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal())
            Refuse("a dialog opened: " + dialog->windowTitle().toStdString());
    }
    return QObject::eventFilter(watched, event);
}

void RemoteService::WhilePausing(bool over) {
    // Only the calls posted to the service run: State() is answered, the others are queued for
    // after the pause. Nothing else of the program runs, as in any sleep.
    pausing_ = !over;
    if (!over) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    } else if (!running_ && !queue_.empty()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!running_ && !pausing_) RunQueued();
            },
            Qt::QueuedConnection);
    }
}

void RemoteService::RunQueued() {
    while (!queue_.empty()) {
        Pending call = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        unanswered_ = call.Message;
        refusal_ = call.Refusal;
        qApp->installEventFilter(this);
        const RemoteResult result = call.Action();
        qApp->removeEventFilter(this);
        running_ = false;
        if (unanswered_) Reply(*std::exchange(unanswered_, std::nullopt), result);
    }
}

void RemoteService::Reply(const QDBusMessage& call, const RemoteResult& result) {
    bus_.send(result
                  ? call.createErrorReply(QString::fromStdString(result->Name), QString::fromStdString(result->Message))
                  : call.createReply());
}

std::unique_ptr<RemoteService> StartRemoteService(RemoteControl& control) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "Q58: no session bus (%s); remote control is off\n",
                     qPrintable(bus.lastError().message()));
        return nullptr;
    }
    auto service = std::make_unique<RemoteService>(control, bus);
    if (!bus.registerObject(kRemotePath, service.get(),
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) ||
        !bus.registerService(kRemoteService)) {
        std::fprintf(stderr, "Q58: the name %s is taken on the session bus (%s); remote control is off\n",
                     kRemoteService, qPrintable(bus.lastError().message()));
        bus.unregisterObject(kRemotePath);
        return nullptr;
    }
    return service;
}

}  // namespace tenlio
