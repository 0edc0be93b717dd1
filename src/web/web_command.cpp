// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_command.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cmath>
#include <utility>

namespace tenlio {
namespace {

using Kind = WebCommand::Kind;

// The command words, as q58ctl's, with the fields each takes.
enum Fields { kNone, kDigits, kOn, kState, kScroll };
// Ties a word in "do" to its kind and to the group of fields that ParseWebCommand then reads. A
// command with a new set of fields needs a value in Fields and a case in the switch, and each new
// word belongs in the refusal's list as well.
struct CommandWord {
    const char* Word;
    Kind What;
    Fields Takes;
};
// The array's size is written out: one row too many does not compile, while one too few leaves a
// row with a null Word for the search to read.
constexpr std::array<CommandWord, 11> kWords{{
    {"reset", Kind::Reset, kDigits},
    {"next", Kind::Next, kNone},
    {"back", Kind::Back, kNone},
    {"clear", Kind::DisplayClear, kOn},
    {"late-night", Kind::LateNight, kOn},
    {"backlight", Kind::Backlight, kState},
    {"tape-next", Kind::TapeNext, kNone},
    {"tape-back", Kind::TapeBack, kNone},
    {"tape-stop", Kind::TapeStop, kNone},
    {"scroll", Kind::Scroll, kScroll},
    {"state", Kind::State, kNone},
}};

constexpr qsizetype kMaxIdLength = 64;

// JSON numbers arrive as doubles: 2.0 passes and 2.5 does not. The limit of 1e9 keeps the cast
// within an int.
std::optional<int> WholeNumber(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 1e9) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace

// The id is read before the command word, so a refusal for a bad word or field still carries the
// id for the reply. When the JSON or the id itself is bad, Id stays null.
ParsedCommand ParseWebCommand(const QByteArray& message) {
    ParsedCommand parsed;
    const auto refuse = [&parsed](std::string problem) {
        parsed.Command.reset();
        parsed.Problem = std::move(problem);
        return parsed;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return refuse("a command is one JSON object");
    const QJsonObject object = document.object();
    const QJsonValue id = object.value("id");
    // WholeNumber is tested for having a value, not for being nonzero, so an id of 0 is kept.
    if ((id.isDouble() && WholeNumber(id)) || (id.isString() && id.toString().size() <= kMaxIdLength))
        parsed.Id = id;
    else if (!id.isUndefined() && !id.isNull())
        return refuse("the id is a whole number or a text of up to 64 characters");

    // A missing "do" or one that is not text becomes an empty string and ends as an unknown
    // command.
    const QString word = object.value("do").toString();
    const CommandWord* found = nullptr;
    for (const CommandWord& entry : kWords)
        if (word == QLatin1String(entry.Word)) found = &entry;
    if (!found)
        return refuse(
            "unknown command; \"do\" is one of reset, next, back, clear, late-night, backlight, "
            "tape-next, tape-back, tape-stop, scroll, state");
    WebCommand command;
    command.What = found->What;
    // An absent key is fine and leaves the field empty. Only the type and a length of up to 16 are
    // checked here, not that the characters are digits.
    const auto text = [&object](const char* key, std::string& out) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) return true;
        if (!value.isString() || value.toString().size() > 16) return false;
        out = value.toString().toStdString();
        return true;
    };
    switch (found->Takes) {
        case kNone: break;
        case kDigits:
            if (!text("route", command.Route) || !text("section", command.Section))
                return refuse("the route and the section are texts of digits");
            break;
        case kOn:
            // Must be present and a real boolean; 1 or "true" is refused, because toBool would
            // quietly read them as false.
            if (!object.value("on").isBool()) return refuse("\"on\" is true or false");
            command.On = object.value("on").toBool();
            break;
        case kState: {
            // An absent value is undefined, not a number, and so is refused; a whole number out of
            // range, such as 5, goes through.
            const auto state = WholeNumber(object.value("state"));
            if (!state) return refuse("\"state\" is 0 (OFF), 1 (ON1) or 2 (ON2)");
            command.Number = *state;
            break;
        }
        case kScroll: {
            const auto speed = WholeNumber(object.value("speed"));
            const auto wait = WholeNumber(object.value("wait"));
            if (!speed || !wait) return refuse("\"speed\" and \"wait\" are whole numbers");
            command.Number = *speed;
            command.Wait = *wait;
            break;
        }
    }
    // Set only once all fields have been read, so Command and Problem are never both filled.
    parsed.Command = command;
    return parsed;
}

// An empty error name means success, and the message is then ignored. A null id is sent as null.
QByteArray ReplyMessage(const QJsonValue& id, const std::string& errorName, const std::string& message) {
    QJsonObject reply{{"type", "reply"}, {"id", id}, {"ok", errorName.empty()}};
    if (!errorName.empty()) {
        reply.insert("error", QString::fromStdString(errorName));
        reply.insert("message", QString::fromStdString(message));
    }
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

}  // namespace tenlio
