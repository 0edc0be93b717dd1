// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The commands a page sends over the WebSocket, one JSON object a message, and the replies. They
// are q58ctl's commands: {"do":"reset","route":"12","section":"3"}, {"do":"next"},
// {"do":"clear","on":true}, {"do":"backlight","state":2}, {"do":"tape-stop"},
// {"do":"scroll","speed":200,"wait":1000}, {"do":"state"}; an "id" (a number or a short text)
// comes back in the reply.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <optional>
#include <string>

namespace tenlio {

struct WebCommand {
    enum class Kind {
        Reset,
        Next,
        Back,
        DisplayClear,
        LateNight,
        Backlight,
        TapeNext,
        TapeBack,
        TapeStop,
        Scroll,
        State
    };
    Kind What = Kind::State;
    std::string Route, Section;  // Reset
    bool On = false;             // DisplayClear, LateNight
    int Number = 0;              // Backlight's state, Scroll's speed
    int Wait = 0;                // Scroll
    // Whether the command drives the board (every one but State).
    bool Controls() const { return What != Kind::State; }
};

struct ParsedCommand {
    std::optional<WebCommand> Command;  // none when the message is refused
    QJsonValue Id;                      // the message's id, or null
    std::string Problem;                // why it is refused
};

// Reads one message. The values' ranges (digits, states, speeds) are the remote control's to check.
ParsedCommand ParseWebCommand(const QByteArray& message);

// The reply to a command: {"type":"reply","id":...,"ok":true} or with "ok":false, the error's
// name and its message.
QByteArray ReplyMessage(const QJsonValue& id, const std::string& errorName = {}, const std::string& message = {});

}  // namespace tenlio
