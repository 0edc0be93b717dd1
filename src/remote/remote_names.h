// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The remote control's names on the session bus: one well-known name, one object, one interface,
// and the errors a call can end with.
#pragma once

namespace tenlio {

inline constexpr char kRemoteService[] = "org.tenlio.Q58";
inline constexpr char kRemotePath[] = "/org/tenlio/Q58";
inline constexpr char kRemoteInterface[] = "org.tenlio.Q58.ControlPanel";

// The control is locked now (no route yet, the display clear, the tape frame, an open dialog).
inline constexpr char kErrorLocked[] = "org.tenlio.Q58.Error.Locked";
// The reset showed a message instead of loading the route; the message is the error's text.
inline constexpr char kErrorResetRefused[] = "org.tenlio.Q58.Error.ResetRefused";
// The control showed an error message (a picture that cannot be read, a sound that cannot be
// played); the message is the error's text, and its box stays on the screen for the operator.
inline constexpr char kErrorFailed[] = "org.tenlio.Q58.Error.Failed";
// An argument outside what the control can take.
inline constexpr char kErrorInvalidArgs[] = "org.freedesktop.DBus.Error.InvalidArgs";

}  // namespace tenlio
