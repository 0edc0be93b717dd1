// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "q58ctl.h"

#include <QStringList>
#include <array>

namespace tenlio {
namespace {

std::optional<bool> OnOff(const QString& word) {
    if (word == "on") return true;
    if (word == "off") return false;
    return std::nullopt;
}

std::optional<int> Number(const QString& word) {
    bool ok = false;
    const int value = word.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

const char* const kCtlUsage =
    "usage: q58ctl COMMAND\n"
    "  reset [ROUTE [SECTION]]     enter the digits and press リセット; returns once the first row shows\n"
    "  next | back                 データ送り / データ戻し\n"
    "  clear on|off                表示消去\n"
    "  late-night on|off           深夜料金\n"
    "  backlight off|on1|on2       バックライト\n"
    "  tape next|back|stop         the announcement tape's 送り / 戻し / ■\n"
    "  scroll SPEED WAIT           ｽｸﾛｰﾙ速度 (1-2000) and ｽｸﾛｰﾙ間隔 (0-3000 ms)\n"
    "  state                       the board's state as one JSON object\n"
    "  watch                       the state now and after each change, one JSON object a line\n"
    "exit status: 0 done, 1 refused by the program, 2 no Tenlio running or wrong arguments\n";

std::optional<CtlRequest> ParseCtlArguments(const QStringList& args) {
    if (args.isEmpty()) return std::nullopt;
    const QString& command = args[0];
    const qsizetype n = args.size();
    const auto call = [](const char* method, QVariantList arguments = {}) {
        return CtlRequest{CtlRequest::Call, method, std::move(arguments)};
    };
    if (command == "reset" && n <= 3) return call("Reset", {n > 1 ? args[1] : QString(), n > 2 ? args[2] : QString()});
    if (command == "next" && n == 1) return call("Next");
    if (command == "back" && n == 1) return call("Back");
    if (command == "state" && n == 1) return CtlRequest{CtlRequest::State, {}, {}};
    if (command == "watch" && n == 1) return CtlRequest{CtlRequest::Watch, {}, {}};
    if (n == 2) {
        if (const auto on = OnOff(args[1])) {
            if (command == "clear") return call("SetDisplayClear", {*on});
            if (command == "late-night") return call("SetLateNight", {*on});
        }
        if (command == "backlight") {
            const std::array<const char*, 3> states{"off", "on1", "on2"};
            for (int i = 0; i < 3; ++i)
                if (args[1] == states[static_cast<size_t>(i)]) return call("SetBacklight", {i});
        }
        if (command == "tape") {
            if (args[1] == "next") return call("TapeNext");
            if (args[1] == "back") return call("TapeBack");
            if (args[1] == "stop") return call("TapeStop");
        }
    }
    if (command == "scroll" && n == 3) {
        const auto speed = Number(args[1]), wait = Number(args[2]);
        if (speed && wait) return call("SetScroll", {*speed, *wait});
    }
    return std::nullopt;
}

QString CtlArgumentProblem(const QStringList& args) {
    if (args.isEmpty()) return {};
    // What each command takes after its name.
    static const std::array<std::pair<const char*, const char*>, 10> takes{{
        {"reset", "up to two numbers, ROUTE and SECTION"},
        {"next", "nothing"},
        {"back", "nothing"},
        {"clear", "on or off"},
        {"late-night", "on or off"},
        {"backlight", "off, on1 or on2"},
        {"tape", "next, back or stop"},
        {"scroll", "two numbers, SPEED and WAIT"},
        {"state", "nothing"},
        {"watch", "nothing"},
    }};
    const QString& command = args[0];
    for (const auto& [name, what] : takes) {
        if (command != name) continue;
        const QStringList rest = args.mid(1);
        const QString given = rest.isEmpty() ? QStringLiteral("nothing") : rest.join(' ');
        return QStringLiteral("%1 takes %2, not %3").arg(command, QString::fromUtf8(what), given);
    }
    return QStringLiteral("unknown command %1").arg(command);
}

}  // namespace tenlio
