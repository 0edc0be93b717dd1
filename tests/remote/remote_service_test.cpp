// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The service on a session bus of its own (the test runs under dbus-run-session), called from a
// client thread as another program would: a call that arrives while one runs waits its turn; a
// refused reset answers while its message box is still open, and a call made meanwhile is refused.
#include "remote/remote_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusInterface>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <mutex>

#include "remote/remote_names.h"
#include "remote_rig.h"

namespace tenlio {
namespace {

// Lets events run for a while where the panel lets them run, so that a call sent meanwhile is
// delivered inside the running one; shows messages in a real message box.
class EventfulEnvironment : public EnvironmentPort {
public:
    void ProcessEvents() override {
        if (auto once = std::exchange(OnEvents, nullptr)) once();
        QTest::qWait(200);
    }
    void Sleep(int) override {}
    LocalTime Now() const override { return {}; }
    void ShowMessage(const std::string& text) override {
        QMessageBox box(QMessageBox::NoIcon, "Tenlio", QString::fromStdString(text), QMessageBox::Ok);
        box.exec();
    }
    // Run the next time events are let run.
    std::function<void()> OnEvents;
};

// Calls from a thread of its own, on a connection of its own, each blocking until its answer.
class Client {
public:
    // Runs `calls` in order on the client thread; each answer is "ok" or the error's name.
    void Run(std::vector<std::pair<QString, QVariantList>> calls) {
        thread_.reset(QThread::create([this, calls] {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "client");
            {
                QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, bus);
                panel.setTimeout(20000);
                for (const auto& [method, arguments] : calls) {
                    const QDBusMessage reply = panel.callWithArgumentList(QDBus::Block, method, arguments);
                    const std::lock_guard lock(mutex_);
                    answers_.push_back(reply.type() == QDBusMessage::ErrorMessage ? reply.errorName().toStdString()
                                                                                  : "ok");
                }
            }
            QDBusConnection::disconnectFromBus("client");
        }));
        thread_->start();
    }
    std::vector<std::string> Answers() {
        const std::lock_guard lock(mutex_);
        return answers_;
    }
    bool Done() { return thread_->isFinished(); }
    ~Client() {
        if (thread_) thread_->wait();
    }

private:
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::vector<std::string> answers_;
};

class Service : public Remote {
protected:
    void SetUp() override {
        Remote::SetUp();
        rig_ = MakeRig(&environment_);
        service_ = StartRemoteService(*rig_->remote);
        ASSERT_NE(service_, nullptr) << "no session bus: run the test under dbus-run-session";
    }
    EventfulEnvironment environment_;
    std::unique_ptr<Rig> rig_;
    std::unique_ptr<RemoteService> service_;
};

TEST_F(Service, ACallDuringARunningOneWaitsItsTurn) {
    Client first, second;
    // The second arrives while the reset lets events run before its pause, when データ送り is
    // still locked: run at once, it would be refused.
    environment_.OnEvents = [&second] { second.Run({{"Next", {}}, {"State", {}}}); };
    first.Run({{"Reset", {"12", "3"}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.Done() && second.Done(); }, 20000));
    EXPECT_EQ(first.Answers(), std::vector<std::string>{"ok"});
    EXPECT_EQ(second.Answers(), (std::vector<std::string>{"ok", "ok"}));
    // The step ran after the whole reset, from its row 3.
    EXPECT_EQ(rig_->remote->State().Row, 4);
}

TEST_F(Service, ARefusedResetAnswersWhileItsMessageIsOpen) {
    Client client, meanwhile;
    bool checked = false;
    // The box runs its own event loop: the checks run inside it, then close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || client.Answers().empty() || checked) return;
        checked = true;
        EXPECT_EQ(box->text(), "指定した系統のデータがありません...");
        EXPECT_EQ(client.Answers(), std::vector<std::string>{kErrorResetRefused});  // answered already
        meanwhile.Run({{"SetBacklight", {1}}});
        EXPECT_TRUE(QTest::qWaitFor([&] { return meanwhile.Done(); }, 10000));
        EXPECT_EQ(meanwhile.Answers(), std::vector<std::string>{kErrorLocked});
        EXPECT_EQ(rig_->remote->State().Backlight, 0);
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(20);
    client.Run({{"Reset", {"99", ""}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Done(); }, 20000));
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace tenlio
