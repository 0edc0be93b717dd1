// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web server inside Q58: its built-in pages /board and /panel, the state at /state, the
// layer under the board's cells, and a WebSocket at /ws that pushes each change and takes the
// remote control's commands. It reads one request a connection, at most kMaxRequestHead bytes of
// head and no body, opens no file, and keeps at most kMaxConnections connections open.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocketServer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "web/board_view.h"
#include "web/web_access.h"
#include "web/web_command.h"
#include "web/web_module.h"

class QTcpSocket;
class QWebSocket;

namespace tenlio {

class Form1;
class RemoteControl;
struct BoardState;

constexpr int kMaxConnections = 32;
constexpr qint64 kMaxMessageBytes = 4096;  // a larger command closes its connection
constexpr int kMaxMessagesPerSecond = 20;  // more close it too
// A page that does not take what it is sent is closed rather than queued for without end.
constexpr qint64 kMaxUnsentBytes = 4 * 1024 * 1024;

// The address of the panel with the token, as a page of another machine reaches it: on the
// machine's first network address when the server listens on all of them.
std::string PanelAddress(const ListenAddress& listen, uint16_t port, const std::string& token);

class WebServer : public QObject {
    Q_OBJECT
public:
    WebServer(RemoteControl& control, Form1& board, WebServerOptions options);
    ~WebServer() override;

    // Listens; the problem when it cannot (an address that is not this machine's, a port in use).
    std::optional<std::string> Start();
    uint16_t Port() const { return port_; }
    bool Loopback() const { return loopback_; }

    int Clients() const { return int(clients_.size()); }

    // A refused reset's message as it shows, before the operator has closed it.
    void MessageShown(const std::string& text);

private:
    struct Client;
    void Accept();
    void ReadHead(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const RequestHead& head);
    void Upgrade(QTcpSocket* socket);
    void Welcome();
    void Received(Client& client, const QString& message);
    void Run(Client& client, const ParsedCommand& parsed);
    void Drop(QWebSocket* socket, QWebSocketProtocol::CloseCode code, const QString& reason);
    void StateChanged(const BoardState& state);
    void Frame();
    void Send(Client& client, const QByteArray& message);
    Client* Find(const QWebSocket* socket);

    RemoteControl& control_;
    BoardView view_;
    WebServerOptions options_;
    QTcpServer server_;
    QWebSocketServer sockets_;
    std::unique_ptr<WebAccess> access_;
    uint16_t port_ = 0;
    bool loopback_ = true;
    int open_ = 0;  // connections, before and after their upgrade
    std::vector<std::unique_ptr<Client>> clients_;
    QTimer frame_;
    bool running_ = false;  // a command is running
    std::optional<QJsonValue> unanswered_;
    QPointer<QWebSocket> caller_;  // the client whose command runs
};

}  // namespace tenlio
