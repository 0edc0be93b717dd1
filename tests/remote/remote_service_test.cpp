// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The service on a session bus of its own (the test runs under dbus-run-session), called from a
// client thread as another program would: a call that arrives while one runs waits its turn; a
// refused reset answers while its message box is still open, and a call made meanwhile is refused;
// calls sent without waiting are all answered in turn.
#include "remote/remote_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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
    void Sleep(int ms) override {
        if (RealSleep) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    LocalTime Now() const override { return {}; }
    void ShowMessage(const std::string& text) override {
        QMessageBox box(QMessageBox::NoIcon, "Tenlio", QString::fromStdString(text), QMessageBox::Ok);
        box.exec();
    }
    // Run the next time events are let run.
    std::function<void()> OnEvents;
    bool RealSleep = false;  // the reset's pause as long as the program's
};

// Calls from a thread of its own, on a connection of its own, each blocking until its answer.
class Client {
public:
    // Runs `calls` in order on the client thread, after `delayMs`; each answer is "ok" or the
    // error's name, a state's resetting field "resetting" or "not resetting".
    void Run(std::vector<std::pair<QString, QVariantList>> calls, int delayMs = 0) {
        thread_.reset(QThread::create([this, calls, delayMs] {
            QThread::msleep(static_cast<unsigned long>(delayMs));
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "client");
            {
                QDBusInterface panel(kRemoteService, kRemotePath, kRemoteInterface, bus);
                panel.setTimeout(20000);
                for (const auto& [method, arguments] : calls) {
                    const QDBusMessage reply = panel.callWithArgumentList(QDBus::Block, method, arguments);
                    const std::lock_guard lock(mutex_);
                    order_.push_back(++answered);
                    if (reply.type() == QDBusMessage::ErrorMessage) {
                        answers_.push_back(reply.errorName().toStdString());
                        texts_.push_back(reply.errorMessage().toStdString());
                    } else if (method == "State" && !reply.arguments().isEmpty()) {
                        const auto state = qdbus_cast<QVariantMap>(reply.arguments()[0]);
                        const bool resetting = state.value("resetting").toBool();
                        answers_.push_back(resetting ? "resetting" : "not resetting");
                    } else {
                        answers_.push_back("ok");
                    }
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
    // The place of each answer among all clients' answers, from 1.
    std::vector<int> Order() {
        const std::lock_guard lock(mutex_);
        return order_;
    }
    std::vector<std::string> ErrorTexts() {
        const std::lock_guard lock(mutex_);
        return texts_;
    }
    bool Done() { return thread_->isFinished(); }
    ~Client() {
        if (thread_) thread_->wait();
    }

private:
    std::unique_ptr<QThread> thread_;
    std::mutex mutex_;
    std::vector<std::string> answers_;
    std::vector<std::string> texts_;
    std::vector<int> order_;
    static inline std::atomic<int> answered = 0;
};

// Sends every call at once from a thread of its own, on a connection of its own, without waiting
// for the answers, then takes each answer, in the order of the calls.
class PipelinedClient {
public:
    PipelinedClient(QString name, std::vector<std::pair<QString, QVariantList>> calls) {
        thread_.reset(QThread::create([this, name, calls] {
            {
                QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
                std::vector<QDBusPendingCall> pending;
                for (const auto& [method, arguments] : calls) {
                    QDBusMessage call =
                        QDBusMessage::createMethodCall(kRemoteService, kRemotePath, kRemoteInterface, method);
                    call.setArguments(arguments);
                    pending.push_back(bus.asyncCall(call, 30000));
                }
                for (QDBusPendingCall& call : pending) {
                    call.waitForFinished();
                    answers_.push_back(call.reply());
                }
            }
            QDBusConnection::disconnectFromBus(name);
        }));
        thread_->start();
    }
    ~PipelinedClient() { thread_->wait(); }
    bool Done() const { return thread_->isFinished(); }
    // Valid once Done().
    const std::vector<QDBusMessage>& Answers() const { return answers_; }

private:
    std::unique_ptr<QThread> thread_;
    std::vector<QDBusMessage> answers_;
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
    EXPECT_EQ(second.Answers(), (std::vector<std::string>{"ok", "not resetting"}));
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

// A message box that the board shows itself (here for a user picture that cannot be read) answers
// the call with its text at once; the box stays until the operator closes it.
TEST_F(Service, ACallWhoseControlShowsAMessageIsAnsweredWithItAtOnce) {
    rig_->window.OnBacklight = [] {
        QMessageBox box(QMessageBox::Critical, "Tenlio", "エラー Code:481\r\n内容:ピクチャが不正です。",
                        QMessageBox::Ok);
        box.exec();
    };
    Client client;
    bool answeredWhileOpen = false;
    QTimer poll;
    QElapsedTimer open;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!open.isValid()) open.start();
        answeredWhileOpen = answeredWhileOpen || !client.Answers().empty();
        if (answeredWhileOpen || open.elapsed() > 5000) box->button(QMessageBox::Ok)->click();
    });
    poll.start(20);
    client.Run({{"SetBacklight", {1}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Done(); }, 20000));
    EXPECT_TRUE(answeredWhileOpen);
    EXPECT_EQ(client.Answers(), std::vector<std::string>{kErrorFailed});
    EXPECT_EQ(client.ErrorTexts(), std::vector<std::string>{"エラー Code:481\r\n内容:ピクチャが不正です。"});
}

// State() during the reset's three-second pause is answered in it, and says so; a step asked for
// meanwhile waits for the pause to end.
TEST_F(Service, StateIsAnsweredDuringTheResetsPause) {
    environment_.RealSleep = true;
    Client reset, during;
    environment_.OnEvents = [&during] { during.Run({{"State", {}}, {"Next", {}}}, 700); };
    reset.Run({{"Reset", {"12", "3"}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reset.Done() && during.Done(); }, 20000));
    EXPECT_EQ(during.Answers(), (std::vector<std::string>{"resetting", "ok"}));
    // The state came before the reset's answer, the step after it.
    ASSERT_EQ(reset.Order().size(), 1u);
    EXPECT_LT(during.Order()[0], reset.Order()[0]);
    EXPECT_GT(during.Order()[1], reset.Order()[0]);
    EXPECT_EQ(rig_->remote->State().Row, 4);  // the step ran after the whole reset
}

// Calls sent without waiting, by two clients at once, are all answered, each client's in the order
// it sent them, and each runs in its turn: a state asked after a backlight press shows that press.
TEST_F(Service, EveryCallOfAPipelinedBurstIsAnsweredInTurn) {
    constexpr int kPairs = 300;
    std::vector<std::pair<QString, QVariantList>> pressAndAsk, ask(2 * kPairs, {"State", {}});
    for (int k = 0; k < kPairs; ++k) {
        pressAndAsk.push_back({"SetBacklight", {k % 3}});
        pressAndAsk.push_back({"State", {}});
    }
    PipelinedClient presser("presser", pressAndAsk), asker("asker", ask);
    ASSERT_TRUE(QTest::qWaitFor([&] { return presser.Done() && asker.Done(); }, 60000));
    ASSERT_EQ(presser.Answers().size(), pressAndAsk.size());
    for (int k = 0; k < kPairs; ++k) {
        const QDBusMessage& pressed = presser.Answers()[static_cast<size_t>(2 * k)];
        const QDBusMessage& state = presser.Answers()[static_cast<size_t>(2 * k + 1)];
        ASSERT_EQ(pressed.type(), QDBusMessage::ReplyMessage) << k << ": " << pressed.errorMessage().toStdString();
        ASSERT_EQ(state.type(), QDBusMessage::ReplyMessage) << k << ": " << state.errorMessage().toStdString();
        ASSERT_EQ(state.arguments().size(), 1);
        EXPECT_EQ(qdbus_cast<QVariantMap>(state.arguments()[0]).value("backlight").toInt(), k % 3) << k;
    }
    ASSERT_EQ(asker.Answers().size(), ask.size());
    for (const QDBusMessage& state : asker.Answers()) {
        ASSERT_EQ(state.type(), QDBusMessage::ReplyMessage) << state.errorMessage().toStdString();
        EXPECT_TRUE(qdbus_cast<QVariantMap>(state.arguments().value(0)).contains("backlight"));
    }
}

}  // namespace
}  // namespace tenlio
