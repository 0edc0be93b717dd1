// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_server.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QTcpSocket>
#include <QWebSocket>
#include <memory>
#include <string_view>

#include <sys/socket.h>

#include "board/form1.h"
#include "remote/remote_control.h"
#include "remote/remote_names.h"

namespace tenlio {
namespace {

// A page without the token asked to drive the board.
constexpr char kErrorNoToken[] = "org.tenlio.Q58.Error.NoToken";
// Accept starts this limit on each connection's own timer, and Upgrade deletes that timer, so it
// bounds plain requests and refusals but not an open WebSocket.
constexpr int kRequestTimeoutMs = 10000;
constexpr qint64 kMaxDropped = 64 * 1024;

// Write puts this phrase after the number in the status line. 503 has no case of its own and comes
// from the default, so a new status needs its own case or it goes out as "Service Unavailable".
const char* StatusText(int status) {
    switch (status) {
        case 200: return "OK";
        case 303: return "See Other";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Content Too Large";
        case 431: return "Request Header Fields Too Large";
        default: return "Service Unavailable";
    }
}

// Path is compared whole with the request's path and Resource is the name inside the program's Qt
// resources. Type does more than fill the header: one that starts with "text/html" makes Respond
// put in the token and add the security headers.
struct Page {
    const char* Path;
    const char* Resource;
    const char* Type;
};
// The built-in pages: the only things the server sends besides the state and the layer.
constexpr Page kPages[] = {
    {"/board", ":/web/board.html", "text/html; charset=utf-8"},
    {"/panel", ":/web/panel.html", "text/html; charset=utf-8"},
    {"/board.js", ":/web/board.js", "text/javascript; charset=utf-8"},
    {"/panel.js", ":/web/panel.js", "text/javascript; charset=utf-8"},
    {"/link.js", ":/web/link.js", "text/javascript; charset=utf-8"},
    {"/web.css", ":/web/web.css", "text/css; charset=utf-8"},
};

QByteArray BuiltIn(const char* resource) {
    QFile file(resource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares without regard to ASCII case, for the Upgrade header: "WebSocket" matches "websocket".
// The cast matters because tolower is undefined for negative values, which a plain char above 127
// can be.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Sends a whole answer and half-closes the connection. `extra` must be empty or whole header lines
// that each end in CRLF, because the CRLF appended after it is the blank line that ends the head.
// With headOnly the Content-Length still tells the size of the body left out, as HEAD requires.
void Write(QTcpSocket* socket, int status, const QByteArray& type, const QByteArray& body, bool headOnly = false,
           const QByteArray& extra = {}) {
    QByteArray response = "HTTP/1.1 " + QByteArray::number(status) + ' ' + StatusText(status) + "\r\n";
    response += "Content-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    response += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\n";
    response += "Connection: close\r\n" + extra + "\r\n";
    if (!headOnly) response += body;
    socket->write(response);
    // The answer ends the connection. What the client still sends is read and dropped until it
    // closes (at most kMaxDropped bytes, within the request's time), so that it reads the whole
    // answer rather than a reset.
    socket->setReadBufferSize(0);
    // Shared because the lambda has to keep its count from one readyRead to the next, and the
    // count must live as long as the connection does.
    auto dropped = std::make_shared<qint64>(0);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, dropped] {
        *dropped += socket->readAll().size();
        if (*dropped > kMaxDropped) socket->abort();
    });
    const auto shutWriting = [socket] {
        // Shuts only the sending side, and only once Qt's own buffer is empty: a shutdown while
        // bytes are still queued there would cut the answer short.
        if (socket->bytesToWrite() == 0) ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    // A long answer leaves in several parts, so the check runs after each part. The direct call
    // after flush covers an answer that has already gone out whole.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, shutWriting);
    socket->flush();
    shutWriting();
}

void Refuse(QTcpSocket* socket, int status, const std::string& reason) {
    Write(socket, status, "text/plain; charset=utf-8", QByteArray::fromStdString("refused: " + reason + "\n"));
}

// Builds the state message by hand around the JSON text from ToJson. An id marks the answer to a
// "state" command; a pushed change has none.
QByteArray StateMessage(const BoardState& state, const QJsonValue& id = {}) {
    QByteArray message = "{\"type\":\"state\",";
    // QJsonDocument takes an array or an object but no bare value, so the id is wrapped in an
    // array and the brackets are cut off: 7 becomes "[7]", then "7]", then "7". A string id keeps
    // its quotes and escapes this way.
    if (!id.isNull() && !id.isUndefined())
        message += "\"id\":" + QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + ',';
    return message + "\"state\":" + QByteArray::fromStdString(ToJson(state)) + '}';
}

}  // namespace

// One open WebSocket with its rights and its message count. The entry goes when its socket reports
// disconnected, which happens inside that socket's own signal, so the deleter uses deleteLater
// instead of deleting at once.
struct WebServer::Client {
    std::unique_ptr<QWebSocket, void (*)(QWebSocket*)> Socket{nullptr, [](QWebSocket* s) { s->deleteLater(); }};
    bool Control = false;  // it gave the token
    bool Board = false;    // it draws the board
    qint64 Second = 0;     // the second its messages are counted in
    int Messages = 0;
};

// Wires two routes together. A TCP connection goes through Accept, ReadHead and Respond, and one
// for /ws passes through Upgrade into sockets_, which hands it back to Welcome. Board changes go
// out by StateChanged at once or by Frame on the timer, which stays stopped until a page that
// draws the board connects.
WebServer::WebServer(RemoteControl& control, Form1& board, WebServerOptions options)
    : control_(control),
      view_(board),
      options_(std::move(options)),
      sockets_(QStringLiteral("Q58"), QWebSocketServer::NonSecureMode) {
    sockets_.setMaxPendingConnections(kMaxConnections);
    connect(&server_, &QTcpServer::newConnection, this, &WebServer::Accept);
    connect(&sockets_, &QWebSocketServer::newConnection, this, &WebServer::Welcome);
    connect(&control_, &RemoteControl::StateChanged, this, &WebServer::StateChanged);
    frame_.setTimerType(Qt::PreciseTimer);
    // At least 1 ms: an interval of 0 would fire on every pass of the event loop.
    frame_.setInterval(std::max(1, options_.FrameMs));
    connect(&frame_, &QTimer::timeout, this, &WebServer::Frame);
}

WebServer::~WebServer() {
    // Sockets closed from here on are no longer counted or answered.
    for (QTcpSocket* socket : server_.findChildren<QTcpSocket*>())
        socket->disconnect(this);
    // No event loop may come to delete them later.
    for (const auto& client : clients_) {
        QWebSocket* socket = client->Socket.release();
        // Disconnected before the abort, because abort emits disconnected and Welcome's handler
        // would then erase from clients_ while this loop walks it.
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    clients_.clear();
}

// Call it before any request is served: access_ is made here, and Respond and Welcome use it
// unchecked. It returns the problem as text, or nothing when the server listens.
std::optional<std::string> WebServer::Start() {
    const QHostAddress address(QString::fromStdString(options_.Listen.Host));
    if (address.isNull()) return options_.Listen.Host + " is not an address";
    server_.setMaxPendingConnections(kMaxConnections);
    if (!server_.listen(address, options_.Listen.Port))
        return "cannot listen on " + options_.Listen.Host + ":" + std::to_string(options_.Listen.Port) + " (" +
               server_.errorString().toStdString() + ")";
    // Read back from the server because a configured port 0 lets the system choose one. WebAccess
    // gets the real port, so it is made after listen has succeeded.
    port_ = server_.serverPort();
    loopback_ = address.isLoopback();
    const std::string name = QHostInfo::localHostName().toStdString();
    access_ = std::make_unique<WebAccess>(port_, loopback_, options_.Token, std::vector<std::string>{name});
    return std::nullopt;
}

std::string PanelAddress(const ListenAddress& listen, uint16_t port, const std::string& token) {
    QString host = QString::fromStdString(listen.Host);
    const QHostAddress listening(host);
    if (listening == QHostAddress::AnyIPv4 || listening == QHostAddress::AnyIPv6) {
        for (const QHostAddress& own : QNetworkInterface::allAddresses())
            if (!own.isLoopback() && own.protocol() == QAbstractSocket::IPv4Protocol) {
                host = own.toString();
                break;
            }
    }
    // An IPv6 address needs brackets in a URL, or its colons would run into the port: "::1"
    // becomes "[::1]".
    if (host.contains(':')) host = '[' + host + ']';
    return "http://" + host.toStdString() + ":" + std::to_string(port) + "/panel?token=" + token;
}

void WebServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request and its answer take at most this long, however slowly the client reads.
        auto* timeout = new QTimer(socket);
        timeout->setObjectName("requestTimeout");
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        timeout->start(kRequestTimeoutMs);
        // The refusal comes before the count goes up and before destroyed is connected, so a
        // refused connection neither adds to open_ nor takes from it. It still has its timer and
        // its deleteLater.
        if (open_ >= kMaxConnections) {
            Refuse(socket, 503, "too many connections");
            continue;
        }
        ++open_;
        // Tied to the socket's destruction rather than to its disconnect, so the connection keeps
        // its place in the count after the upgrade too.
        connect(socket, &QObject::destroyed, this, [this] { --open_; });
        // Nothing past the head is read; what a client sends beyond it waits in its own buffers.
        socket->setReadBufferSize(kMaxRequestHead);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadHead(socket); });
        // Bytes may have arrived before readyRead was connected, and a client that has sent its
        // whole request may cause no further signal.
        if (socket->bytesAvailable() > 0) ReadHead(socket);
    }
}

// Runs on each readyRead until the head is whole. Since the bytes are only peeked, every run
// parses again from the first byte and no partial state is kept between runs.
void WebServer::ReadHead(QTcpSocket* socket) {
    // Peeked, so that a WebSocket's handshake is still there for the WebSocket server to read.
    const QByteArray bytes = socket->peek(kMaxRequestHead);
    RequestHead head;
    const HeadStatus status = ParseRequestHead(std::string_view(bytes.constData(), size_t(bytes.size())), head);
    if (status == HeadStatus::Incomplete) return;
    // A request is decided once. Left connected, this slot would run again on later bytes, and
    // also on the readyRead that Upgrade emits itself.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (status == HeadStatus::TooLarge) return Refuse(socket, 431, "the request's head is too large");
    if (status == HeadStatus::Malformed) return Refuse(socket, 400, "not an HTTP/1.1 request");
    Respond(socket, head);
}

// The order counts: method, body and access are settled before the path is looked at, so a request
// that fails the access check gets the same refusal whether or not its page exists.
void WebServer::Respond(QTcpSocket* socket, const RequestHead& head) {
    const bool headOnly = head.Method == "HEAD";
    if (head.Method != "GET" && !headOnly) {
        Write(socket, 405, "text/plain; charset=utf-8", "refused: only GET and HEAD\n", false, "Allow: GET, HEAD\r\n");
        return;
    }
    const std::string length = head.Field("content-length");
    // "Content-Length: 0" passes, as it announces no body. Any Transfer-Encoding is refused, since
    // it means a body whose length is not known beforehand.
    if ((!length.empty() && length != "0") || !head.Field("transfer-encoding").empty())
        return Refuse(socket, 413, "a request has no body here");
    if (auto refused = access_->Check(head, false)) return Refuse(socket, refused->Status, refused->Reason);

    if (head.Path == "/ws") {
        if (!SameText(head.Field("upgrade"), "websocket")) return Refuse(socket, 400, "/ws is a WebSocket");
        return Upgrade(socket);
    }
    if (head.Path == "/state")
        return Write(socket, 200, "application/json", QByteArray::fromStdString(ToJson(control_.State())), headOnly);
    if (head.Path == "/board/layer.png") {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        view_.Layer(QueryValue(head.Query, "transparent") == "1").save(&buffer, "PNG");
        return Write(socket, 200, "image/png", png, headOnly);
    }
    if (head.Path == "/") {
        // The query goes along, so a token in the address survives the redirect: "/?token=x" leads
        // to "/board?token=x".
        const QByteArray to =
            "/board" + (head.Query.empty() ? QByteArray() : "?" + QByteArray::fromStdString(head.Query));
        return Write(socket, 303, "text/plain; charset=utf-8", "see /board\n", headOnly, "Location: " + to + "\r\n");
    }
    for (const Page& page : kPages) {
        if (head.Path != page.Path) continue;
        QByteArray extra;
        QByteArray body = BuiltIn(page.Resource);
        if (std::string_view(page.Type).rfind("text/html", 0) == 0) {
            // Off loopback the page's scripts and style need the token too: it goes with them.
            body.replace("%TOKEN%", access_->HasToken(head) ? "?token=" + QByteArray::fromStdString(options_.Token)
                                                            : QByteArray());
            // Left without its closing CRLF on purpose: the policy is one header line, and the
            // next statement either adds frame-ancestors to it or ends it.
            extra =
                "Content-Security-Policy: default-src 'none'; script-src 'self'; style-src 'self'; "
                "img-src 'self'; connect-src 'self'";
            // The panel's buttons are never shown inside another site's page.
            extra += head.Path == "/panel" ? "; frame-ancestors 'none'\r\nX-Frame-Options: DENY\r\n" : "\r\n";
        }
        return Write(socket, 200, page.Type, body, headOnly, extra);
    }
    Refuse(socket, 404, "no such page; the pages are /board and /panel");
}

// Turns a plain connection into a WebSocket. What Accept set up for a short request has to be
// undone first: the deleteLater on disconnect, the timer that would abort the socket after ten
// seconds, and the read limit.
void WebServer::Upgrade(QTcpSocket* socket) {
    // The WebSocket server owns the connection from here on, and deletes it when it fails.
    disconnect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    delete socket->findChild<QTimer*>("requestTimeout", Qt::FindDirectChildrenOnly);
    socket->setReadBufferSize(0);  // the WebSocket bounds its messages itself
    sockets_.handleConnection(socket);
    // The handshake has already arrived and was only peeked at, so no new signal may come for it.
    // This one makes the WebSocket server read it.
    emit socket->readyRead();
}

void WebServer::Welcome() {
    while (QWebSocket* socket = sockets_.nextPendingConnection()) {
        // What the pages drawing the board have not been sent yet goes to them first: the new
        // page's whole picture counts as sent for all of them.
        Frame();
        auto client = std::make_unique<Client>();
        client->Socket.reset(socket);
        socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        RequestHead head;
        // Kept percent-encoded because QueryValue decodes it. Decoding twice would change a value:
        // "%252B" should give "%2B", not "+".
        head.Query = socket->requestUrl().query(QUrl::FullyEncoded).toStdString();
        const QByteArray bearer = socket->request().rawHeader("Authorization");
        if (!bearer.isEmpty()) head.Fields.emplace_back("authorization", bearer.toStdString());
        // The token is checked once, from the query or the Authorization header, and the result
        // holds for the life of the connection. A client without it stays connected and may still
        // ask for the state.
        client->Control = access_->HasToken(head);
        client->Board = QueryValue(head.Query, "view") == "board";
        // This pointer stays good while clients_ grows, because the vector holds unique_ptrs and
        // moves those, not the Client. It ends when the disconnected handler erases the entry.
        Client* raw = client.get();
        clients_.push_back(std::move(client));
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, raw](const QString& text) { Received(*raw, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket] {
            Drop(socket, QWebSocketProtocol::CloseCodeDatatypeNotSupported, "commands are text");
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            std::erase_if(clients_, [socket](const auto& c) { return c->Socket.get() == socket; });
        });
        Send(*raw, StateMessage(control_.State()));
        // A page that draws the board gets the whole picture once and only changes after that, so
        // the picture has to go out before the timer can send it a change.
        if (raw->Board) {
            Send(*raw, view_.Whole());
            if (!frame_.isActive()) frame_.start();
        }
    }
}

// Starts the closing handshake only. The Client stays in clients_ until the socket reports
// disconnected.
void WebServer::Drop(QWebSocket* socket, QWebSocketProtocol::CloseCode code, const QString& reason) {
    socket->close(code, reason);
}

// Counts messages per clock second, not over a sliding window: the 21st within one second closes
// the connection, while 20 late in one second and 20 early in the next pass. Counting comes before
// parsing, so malformed messages count too.
void WebServer::Received(Client& client, const QString& message) {
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (second != client.Second) {
        client.Second = second;
        client.Messages = 0;
    }
    if (++client.Messages > kMaxMessagesPerSecond)
        return Drop(client.Socket.get(), QWebSocketProtocol::CloseCodePolicyViolated, "too many messages");
    const ParsedCommand parsed = ParseWebCommand(message.toUtf8());
    if (!parsed.Command) return Send(client, ReplyMessage(parsed.Id, kErrorInvalidArgs, parsed.Problem));
    Run(client, parsed);
}

// Runs one command and answers it with its id. The event loop can turn while the command runs, as
// when a message box opens, so Received and Run may be entered again before this call ends, and
// `client` may be gone by then.
void WebServer::Run(Client& client, const ParsedCommand& parsed) {
    const WebCommand& c = *parsed.Command;
    if (c.What == WebCommand::Kind::State) return Send(client, StateMessage(control_.State(), parsed.Id));
    if (!client.Control)
        return Send(client, ReplyMessage(parsed.Id, kErrorNoToken, "driving the board needs the token"));
    // A second command during such a nested loop is turned away, since it would overwrite
    // unanswered_ and caller_ of the first. State was handled above and is still answered.
    if (running_) return Send(client, ReplyMessage(parsed.Id, kErrorLocked, "the panel is busy with another command"));
    using Kind = WebCommand::Kind;
    running_ = true;
    unanswered_ = parsed.Id;
    caller_ = client.Socket.get();
    RemoteResult result;
    switch (c.What) {
        case Kind::Reset: result = control_.Reset(c.Route, c.Section); break;
        case Kind::Next: result = control_.Next(); break;
        case Kind::Back: result = control_.Back(); break;
        case Kind::DisplayClear: result = control_.SetDisplayClear(c.On); break;
        case Kind::LateNight: result = control_.SetLateNight(c.On); break;
        case Kind::Backlight: result = control_.SetBacklight(c.Number); break;
        case Kind::TapeNext: result = control_.TapeNext(); break;
        case Kind::TapeBack: result = control_.TapeBack(); break;
        case Kind::TapeStop: result = control_.TapeStop(); break;
        case Kind::Scroll: result = control_.SetScroll(c.Number, c.Wait); break;
        case Kind::State: break;
    }
    running_ = false;
    // The caller may have gone while the command ran (a message box waits for the operator).
    Client* caller = Find(std::exchange(caller_, nullptr));
    // unanswered_ is already empty when MessageShown has answered this command, so one command
    // gets one reply. An empty result means success.
    if (!unanswered_ || !caller) return;
    const QJsonValue id = *std::exchange(unanswered_, std::nullopt);
    Send(*caller, result ? ReplyMessage(id, result->Name, result->Message) : ReplyMessage(id));
}

// Compares addresses without reading through the pointer, so a null or unlisted socket just gives
// null.
WebServer::Client* WebServer::Find(const QWebSocket* socket) {
    for (const auto& client : clients_)
        if (socket && client->Socket.get() == socket) return client.get();
    return nullptr;
}

void WebServer::MessageShown(const std::string& text) {
    Client* caller = Find(caller_);
    // A message that shows while no web command runs has no caller to answer. A second message
    // during the same command finds unanswered_ empty and is not sent.
    if (!running_ || !unanswered_ || !caller) return;
    // Answered as the message shows, as the bus answers it; the box waits for the operator.
    Send(*caller, ReplyMessage(*std::exchange(unanswered_, std::nullopt), kErrorResetRefused, text));
    caller->Socket->flush();
}

void WebServer::StateChanged(const BoardState& state) {
    const QByteArray message = StateMessage(state);
    // Taken once and shared by all the board pages: asking the view for each client would leave
    // the later ones without what the first call reported.
    const QByteArray board = view_.Changes();
    for (const auto& client : clients_) {
        Send(*client, message);
        if (client->Board && !board.isEmpty()) Send(*client, board);
        // The reset's pause holds the event loop; what it shows goes out before it.
        client->Socket->flush();
    }
}

// Sends what changed on the board since the last sending. When the last board page has left it
// stops the timer, and Welcome starts it again for the next one.
void WebServer::Frame() {
    const bool drawing = std::any_of(clients_.begin(), clients_.end(), [](const auto& c) { return c->Board; });
    if (!drawing) return frame_.stop();
    const QByteArray board = view_.Changes();
    if (board.isEmpty()) return;
    for (const auto& client : clients_)
        if (client->Board) Send(*client, board);
}

void WebServer::Send(Client& client, const QByteArray& message) {
    QWebSocket* socket = client.Socket.get();
    if (socket->state() != QAbstractSocket::ConnectedState) return;
    // Checked before the message is queued, so the queue can pass the limit by one message. The
    // next Send then finds it too long and closes the connection.
    if (socket->bytesToWrite() > kMaxUnsentBytes)
        return Drop(socket, QWebSocketProtocol::CloseCodePolicyViolated, "the page does not keep up");
    socket->sendTextMessage(QString::fromUtf8(message));
}

}  // namespace tenlio
