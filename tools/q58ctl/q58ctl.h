// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// q58ctl: drives a running Q58 over the session bus. The command line read into one request.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>
#include <string>

namespace tenlio {

// Exit statuses.
constexpr int kExitDone = 0;
constexpr int kExitRefused = 1;    // the program refused the call; its message on stderr
constexpr int kExitNoProgram = 2;  // no Tenlio on the bus, or the arguments are wrong

struct CtlRequest {
    enum Kind { Call, State, Watch } What = Call;
    QString Method;  // for Call
    QVariantList Arguments;
};

// The request the arguments (without the program name) ask for; none when they are wrong.
std::optional<CtlRequest> ParseCtlArguments(const QStringList& arguments);

// What is wrong with arguments ParseCtlArguments refuses, naming the word at fault and what the
// command takes; empty when there are no arguments at all.
QString CtlArgumentProblem(const QStringList& arguments);

extern const char* const kCtlUsage;

}  // namespace tenlio
