// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The remote control on the session bus: the object kRemotePath with the interface
// kRemoteInterface under the name kRemoteService. Calls run one at a time, in the order they
// came; one that arrives while another is still running waits for it, unless a dialog or message
// box holds the panel, which refuses it. A call whose control shows a message box is answered with
// the message at once, while the box stays for the operator. State queries are answered during
// the reset's pause too, while the other calls wait for its end.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "remote/remote_control.h"
#include "remote/remote_names.h"

namespace tenlio {

class RemoteService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tenlio.Q58.ControlPanel")

public:
    RemoteService(RemoteControl& control, QDBusConnection bus);
    ~RemoteService() override;

public slots:
    void Reset(const QString& route, const QString& section);
    void Next();
    void Back();
    void SetDisplayClear(bool on);
    void SetLateNight(bool on);
    void SetBacklight(int state);
    void TapeNext();
    void TapeBack();
    void TapeStop();
    void SetScroll(int speed, int wait);
    QVariantMap State();

signals:
    void StateChanged(const QVariantMap& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Call(std::function<RemoteResult()> action, const char* refusal = kErrorFailed);
    // Counts a call; once a burst of them has passed, the memory its messages took is given back.
    void Counted();
    // Messages wait on the connection to be sent, answers and signals alike.
    bool AnswersQueued() const;
    // Answers the running call with a message it showed.
    void Refuse(const std::string& message);
    // Between the slices of the reset's pause: the thread sleeps for everything but the calls
    // that reach the service.
    void WhilePausing(bool over);
    void RunQueued();
    void Reply(const QDBusMessage& call, const RemoteResult& result);

    struct Pending {
        QDBusMessage Message;
        std::function<RemoteResult()> Action;
        const char* Refusal;  // the error a message shown by the call answers it with
    };
    RemoteControl& control_;
    QDBusConnection bus_;
    std::deque<Pending> queue_;
    bool running_ = false;
    bool pausing_ = false;
    int callsSinceTrim_ = 0;
    QTimer quiet_;
    const char* refusal_ = kErrorFailed;
    // The call running now, until it has its reply.
    std::optional<QDBusMessage> unanswered_;
};

// Puts the remote control on the user's session bus. Without a bus, or with the name held by
// another program, it writes one line on stderr and returns null; the program runs on without it.
std::unique_ptr<RemoteService> StartRemoteService(RemoteControl& control);

}  // namespace tenlio
