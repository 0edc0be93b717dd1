// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The remote control on the session bus: the object kRemotePath with the interface
// kRemoteInterface under the name kRemoteService. Calls run one at a time, in the order they
// came; one that arrives while another is still running waits for it, unless a dialog or message
// box holds the panel, which refuses it.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "remote/remote_control.h"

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

private:
    void Call(std::function<RemoteResult()> action);
    void RunQueued();
    void Reply(const QDBusMessage& call, const RemoteResult& result);

    struct Pending {
        QDBusMessage Message;
        std::function<RemoteResult()> Action;
    };
    RemoteControl& control_;
    QDBusConnection bus_;
    std::deque<Pending> queue_;
    bool running_ = false;
    // The call running now, until it has its reply.
    std::optional<QDBusMessage> unanswered_;
};

// Puts the remote control on the user's session bus. Without a bus, or with the name held by
// another program, it writes one line on stderr and returns null; the program runs on without it.
std::unique_ptr<RemoteService> StartRemoteService(RemoteControl& control);

}  // namespace tenlio
