// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web server on loopback, driving a control panel on the remote tests' fakes: what it serves,
// what it refuses (and that a refused request changes nothing), and the WebSocket's commands on
// the remote control's own calls.
#include "web/web_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <deque>

#include "../remote/remote_rig.h"
#include "board/form1.h"
#include "remote/remote_names.h"

namespace tenlio {
namespace {
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A real server listens on a free loopback port and is spoken to over real sockets, by raw HTTP
// text or by a WebSocket client. Requests go through Http or Get, which return the whole answer;
// commands go through Command, which sends a message and waits for the reply with the same id. The
// tests then look at the state of the rig's remote control, to see that a command arrived or that
// a refused one left no trace. Waiting is done with QTest::qWaitFor, which keeps the event loop
// running so that the sockets can make progress.
const std::string kToken(64, 'a');

class Web : public Remote {
protected:
    // The order matters: the server is given references to the remote control and the board, so
    // both must exist first. Port 0 lets the system pick a free port, which is known only after
    // Start, so host_ is put together last. It includes the port because the access rules compare
    // it too.
    void SetUp() override {
        Remote::SetUp();
        rig_ = MakeRig();
        board_ = std::make_unique<Form1>(boardOptions_);
        server_ = std::make_unique<WebServer>(*rig_->remote, *board_,
                                              WebServerOptions{ListenAddress{"127.0.0.1", 0}, kToken, 10});
        ASSERT_EQ(server_->Start(), std::nullopt);
        host_ = "127.0.0.1:" + std::to_string(server_->Port());
    }

    // The whole answer to a request sent as these bytes.
    std::string Http(const std::string& request) {
        // The end of the answer is known by the server closing the connection. After 10 seconds
        // without that, whatever has come is returned, and the caller's check fails on it.
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", server_->Port());
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(QByteArray::fromStdString(request));
        QByteArray answer;
        (void)QTest::qWaitFor(
            [&] {
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            10000);
        // Bytes can still be waiting in the socket when the loop ends, so they are read once more.
        return (answer + socket.readAll()).toStdString();
    }
    // Each extra field must bring its own line end, as in "X: 1\r\n"; the blank line that ends the
    // head is added here.
    std::string Get(const std::string& target, const std::string& fields = {}) {
        return Http("GET " + target + " HTTP/1.1\r\nHost: " + host_ + "\r\n" + fields + "\r\n");
    }

    // A WebSocket client that keeps what it is sent.
    struct Page {
        QWebSocket socket;
        std::deque<QJsonObject> messages;
        bool closed = false;
        // The handlers keep a pointer to this object, so a Page must not be moved; Open hands it
        // out in a unique_ptr for that reason.
        explicit Page(const QString& origin) : socket(origin) {
            QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
                messages.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
            });
            QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        }
        // The reply to the command with this id.
        QJsonObject Reply(int id) {
            // Messages are kept for the life of the page, so an id must not be used twice on it. A
            // message without an id reads as 0, so ids start at 1. If the connection closes or the
            // time runs out, the object returned is empty.
            QJsonObject found;
            (void)QTest::qWaitFor(
                [&] {
                    for (const QJsonObject& m : messages)
                        if (m.value("id").toInt() == id) found = m;
                    return !found.isEmpty() || closed;
                },
                10000);
            return found;
        }
    };
    // Returns as soon as the connection stands or has been refused, so the caller has to look at
    // the socket's state. Without an origin the page claims to come from the server itself.
    std::unique_ptr<Page> Open(const std::string& query, const QString& origin = {}) {
        auto page = std::make_unique<Page>(origin.isEmpty() ? QString::fromStdString("http://" + host_) : origin);
        page->socket.open(QUrl(QString::fromStdString("ws://" + host_ + "/ws" + query)));
        (void)QTest::qWaitFor([&] { return page->socket.state() == QAbstractSocket::ConnectedState || page->closed; },
                              10000);
        return page;
    }
    QJsonObject Command(Page& page, int id, QJsonObject command) {
        command.insert("id", id);
        page.socket.sendTextMessage(QJsonDocument(command).toJson(QJsonDocument::Compact));
        return page.Reply(id);
    }

    // Members are destroyed from the last to the first, so the server goes before the board and
    // the rig it refers to.
    std::unique_ptr<Rig> rig_;
    OptionInfo boardOptions_;
    std::unique_ptr<Form1> board_;
    std::unique_ptr<WebServer> server_;
    std::string host_;
};

TEST_F(Web, ServesItsPagesTheStateAndTheLayer) {
    const std::string state = Get("/state");
    EXPECT_THAT(state, StartsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_THAT(state, HasSubstr("\r\n\r\n{\"route\":\"\",\"section\":0,\"row\":0,"));
    const std::string panel = Get("/panel");
    EXPECT_THAT(panel, HasSubstr("Content-Security-Policy: default-src 'none'; script-src 'self';"));
    EXPECT_THAT(panel, HasSubstr("frame-ancestors 'none'"));
    EXPECT_THAT(panel, HasSubstr("<title>Tenlio 集中操作盤</title>"));
    // The page's own scripts and style carry the token it was opened with, and no other.
    EXPECT_THAT(Get("/board?token=" + kToken), HasSubstr("<script src=\"/board.js?token=" + kToken + "\">"));
    // A wrong token is dropped and not copied into the page; the page itself is still served,
    // since reading on loopback needs none.
    EXPECT_THAT(Get("/board?token=" + std::string(64, 'b')), HasSubstr("<script src=\"/board.js\">"));
    for (const char* page : {"/board", "/board.js", "/panel.js", "/link.js", "/web.css"})
        EXPECT_THAT(Get(page), StartsWith("HTTP/1.1 200 OK\r\n")) << page;
    EXPECT_THAT(Get("/board/layer.png?transparent=1"), HasSubstr("\r\n\r\n\x89PNG"));
    // The redirect keeps the query, so the scale is not lost on the way.
    EXPECT_THAT(Get("/?scale=2"), HasSubstr("Location: /board?scale=2\r\n"));
    const std::string head = Http("HEAD /state HTTP/1.1\r\nHost: " + host_ + "\r\n\r\n");
    EXPECT_THAT(head, StartsWith("HTTP/1.1 200 OK\r\n"));
    // From the blank line on there is nothing more: HEAD gets the header fields but no body.
    EXPECT_EQ(head.substr(head.find("\r\n\r\n")), "\r\n\r\n");
}

TEST_F(Web, RefusesWhatIsNotItsOwnAndChangesNothing) {
    // Reset returns an error or nothing, so false is success. It gives the board a route and a
    // section that a wrongly accepted request could change.
    ASSERT_FALSE(rig_->remote->Reset("12", "3"));
    const BoardState before = rig_->remote->State();
    const std::string token = "?token=" + kToken;
    // The page from another site has the right token and is still refused for its origin. The body
    // is only announced, never sent, and the oversized head has no closing blank line, so the
    // server must answer both without waiting for the rest.
    const struct {
        const char* What;
        std::string Request;
        const char* Status;
    } cases[] = {
        {"a name pointed at it", "GET /state HTTP/1.1\r\nHost: evil.example\r\n\r\n", "403"},
        {"no Host", "GET /state HTTP/1.1\r\n\r\n", "403"},
        {"another site's page",
         "GET /ws" + token + " HTTP/1.1\r\nHost: " + host_ +
             "\r\nOrigin: http://evil.example\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
         "403"},
        {"another site's request", "GET /state HTTP/1.1\r\nHost: " + host_ + "\r\nSec-Fetch-Site: cross-site\r\n\r\n",
         "403"},
        {"a post", "POST /state HTTP/1.1\r\nHost: " + host_ + "\r\nContent-Length: 2\r\n\r\n{}", "405"},
        {"a body", "GET /state HTTP/1.1\r\nHost: " + host_ + "\r\nContent-Length: 100000000\r\n\r\n", "413"},
        {"a head too large", "GET /state HTTP/1.1\r\nHost: " + host_ + "\r\nX: " + std::string(9000, 'x'), "431"},
        {"not HTTP", "HELLO\r\n\r\n", "400"},
        {"a file", "GET /../../etc/passwd HTTP/1.1\r\nHost: " + host_ + "\r\n\r\n", "404"},
        {"/ws without an upgrade", "GET /ws HTTP/1.1\r\nHost: " + host_ + "\r\n\r\n", "400"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Http(c.Request), StartsWith(std::string("HTTP/1.1 ") + c.Status)) << c.What;
    EXPECT_EQ(rig_->remote->State(), before);
}

// Two pages are open at once: the reader has no token, so it may ask for the state but not change
// it, while the driver has one. What the driver does must also reach the reader.
TEST_F(Web, TheWebSocketDrivesThePanelOnlyWithTheToken) {
    auto reader = Open("");
    ASSERT_EQ(reader->socket.state(), QAbstractSocket::ConnectedState);
    // The state at once, then a command refused for want of the token.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reader->messages.empty(); }, 10000));
    EXPECT_EQ(reader->messages.front().value("type").toString(), "state");
    EXPECT_EQ(Command(*reader, 1, {{"do", "next"}}).value("error").toString(), "org.tenlio.Q58.Error.NoToken");
    EXPECT_EQ(Command(*reader, 2, {{"do", "state"}}).value("state").toObject().value("row").toInt(), 0);

    auto driver = Open("?token=" + kToken);
    // Refused the way the bus refuses it: no reset yet.
    const QJsonObject early = Command(*driver, 3, {{"do", "next"}});
    EXPECT_EQ(early.value("error").toString(), kErrorLocked);
    EXPECT_THAT(early.value("message").toString().toStdString(), HasSubstr("no route has been reset yet"));
    EXPECT_TRUE(Command(*driver, 4, {{"do", "reset"}, {"route", "12"}, {"section", "3"}}).value("ok").toBool());
    EXPECT_TRUE(Command(*driver, 5, {{"do", "next"}}).value("ok").toBool());
    // The reset went to section 3, and one step on from there is row 4.
    EXPECT_EQ(rig_->remote->State().Row, 4);
    EXPECT_EQ(Command(*driver, 6, {{"do", "backlight"}, {"state", 3}}).value("error").toString(), kErrorInvalidArgs);
    EXPECT_EQ(Command(*driver, 7, {{"do", "jump"}}).value("error").toString(), kErrorInvalidArgs);
    // Every page hears of the change.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The list cannot be empty here, because the first state message was awaited above.
            // Older messages stay in it, so only the last one tells the present row.
            const QJsonObject& last = reader->messages.back();
            return last.value("type") == "state" && last.value("state").toObject().value("row").toInt() == 4;
        },
        10000));
}

TEST_F(Web, AFloodOrAnOversizedMessageClosesTheConnection) {
    ASSERT_FALSE(rig_->remote->Reset("12", "1"));
    auto big = Open("?token=" + kToken);
    // The message is a valid command padded beyond 5000 characters, so if it were carried out the
    // row would move; the check below on row 1 shows that it was not.
    big->socket.sendTextMessage(QString(R"({"do":"next","pad":")") + QString(5000, 'x') + "\"}");
    EXPECT_TRUE(QTest::qWaitFor([&] { return big->closed; }, 10000));
    EXPECT_EQ(rig_->remote->State().Row, 1);

    auto flood = Open("?token=" + kToken);
    // The state command is allowed to everyone, so only the number of messages can be the reason
    // for closing. They are sent in one go, at twice the limit.
    for (int i = 0; i < 2 * kMaxMessagesPerSecond; ++i)
        flood->socket.sendTextMessage(R"({"do":"state"})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood->closed; }, 10000));
    EXPECT_EQ(flood->socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);

    auto foreign = Open("?token=" + kToken, "http://evil.example");
    EXPECT_NE(foreign->socket.state(), QAbstractSocket::ConnectedState);
    // The closed connections and the refused one must not stay in the count.
    EXPECT_EQ(server_->Clients(), 0);
}

// Connections that send nothing take up places too. With kMaxConnections of them open, the next
// request is turned away with 503, and once they are gone it must be served again.
TEST_F(Web, KeepsABoundOnItsConnections) {
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < kMaxConnections; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost("127.0.0.1", server_->Port());
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    QTest::qWait(50);  // the server takes them in
    EXPECT_THAT(Get("/state"), StartsWith("HTTP/1.1 503"));
    idle.clear();
    // The server learns of the closed sockets only as events are processed, so the request is
    // repeated until a place is free.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Get("/state").rfind("HTTP/1.1 200", 0) == 0; }, 10000));
}

}  // namespace
}  // namespace tenlio
