// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a page sends the web server: the head of its request and, over the WebSocket, its commands.
// The first byte chooses which reader gets the rest. A head read whole says how long it is, within
// the bound; a command read is one of the known ones, a refused one says why, and every reply is
// one JSON object.
#include <QJsonDocument>

#include "fuzz_support.h"
#include "web/web_command.h"
#include "web/web_request.h"

using namespace tenlio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
    if (data[0] & 1) {
        RequestHead head;
        size_t length = 0;
        if (ParseRequestHead(bytes, head, &length) == HeadStatus::Complete) {
            fuzz::Check(length <= kMaxRequestHead && length <= bytes.size(), "a head stays within its bound");
            fuzz::Check(!head.Path.empty() && head.Path[0] == '/', "a target is a path from the root");
            fuzz::Check(head.Fields.size() <= kMaxHeaderFields, "a head has a bounded number of fields");
            (void)QueryValue(head.Query, "token");
        }
        return 0;
    }
    const ParsedCommand parsed = ParseWebCommand(QByteArray(bytes.data(), qsizetype(bytes.size())));
    fuzz::Check(parsed.Command.has_value() == parsed.Problem.empty(), "a refused command says why");
    const QByteArray reply = parsed.Command
                                 ? ReplyMessage(parsed.Id)
                                 : ReplyMessage(parsed.Id, "org.freedesktop.DBus.Error.InvalidArgs", parsed.Problem);
    fuzz::Check(QJsonDocument::fromJson(reply).isObject(), "a reply is one JSON object");
    return 0;
}
