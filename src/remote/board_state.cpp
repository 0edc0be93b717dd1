// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/board_state.h"

#include <algorithm>
#include <cstdio>

namespace tenlio {
namespace {

// Builds the JSON line for a BoardState, pads digit text to its cell count and works out how long
// a report must still wait. ToJson appends to one string through small lambdas that write the key
// with AppendKey and then the value, while strings pass through AppendString for quoting and
// escaping. FrameGate::Wait only reads the time of the last report, so the bound holds only if the
// caller also calls Reported.
void AppendString(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is
                // signed, and would be escaped instead of copied unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void AppendKey(std::string& out, const char* key) {
    // A length of 1 means only the opening brace is there, so the first key gets no comma.
    if (out.size() > 1) out += ',';
    AppendString(out, key);
    out += ':';
}

}  // namespace

std::string ShownDigits(const DegitValue& value, const DegitSettings& settings) {
    const std::string shown = FormatDegit(value, settings);
    // A negative Keta counts as 0, since the cast would otherwise make it huge. With Keta 5, "120"
    // gets two leading spaces; longer text is returned uncut.
    const size_t cells = static_cast<size_t>(std::max<int16_t>(settings.Keta, 0));
    return shown.size() >= cells ? shown : std::string(cells - shown.size(), ' ') + shown;
}

std::string ToJson(const BoardState& s) {
    std::string out = "{";
    const auto text = [&out](const char* key, const std::string& value) {
        AppendKey(out, key);
        AppendString(out, value);
    };
    const auto number = [&out](const char* key, int value) {
        AppendKey(out, key);
        out += std::to_string(value);
    };
    const auto boolean = [&out](const char* key, bool value) {
        AppendKey(out, key);
        out += value ? "true" : "false";
    };
    text("route", s.Route);
    number("section", s.Section);
    number("row", s.Row);
    text("stop_name", s.StopName);
    number("ticket_no", s.TicketNo);
    AppendKey(out, "fares");
    out += '[';
    for (size_t i = 0; i < s.Fares.size(); ++i) {
        if (i > 0) out += ',';
        AppendString(out, s.Fares[i]);
    }
    out += ']';
    boolean("prefix", s.Prefix);
    boolean("late_night", s.LateNight);
    number("backlight", s.Backlight);
    boolean("display_clear", s.DisplayClear);
    boolean("resetting", s.Resetting);
    text("broadcast_problem", s.BroadcastProblem);
    out += '}';
    return out;
}

// With a last report at 100 and a 16 ms frame, 105 gives 11 and 120 gives 0. The initial last_
// lies far in the past without overflowing the sum, so the first report need not wait.
int64_t FrameGate::Wait(int64_t nowMs) const { return std::max<int64_t>(0, last_ + frameMs_ - nowMs); }

}  // namespace tenlio
