// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A failure that a handler traps: the platform's error code and its description.
#pragma once

#include <string>

namespace tenlio {

struct Failure {
    int Code = 0;
    std::string Description;
};

// The error codes the program meets, with the descriptions a Japanese Windows shows for them.
enum ErrorCode : int {
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrOutOfRange = 9,
    kErrTypeMismatch = 13,
    kErrBadFileName = 52,
    kErrFileNotFound = 53,
    kErrDeviceIo = 57,
    kErrPastEndOfFile = 62,
    kErrDeviceUnavailable = 68,
    kErrPermissionDenied = 70,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    kErrNoSuchElement = 340,
    kErrInvalidProperty = 380,
    kErrInvalidPicture = 481,
};

// The description of a known code; "アプリケーション定義またはオブジェクト定義のエラーです。" otherwise.
const char* ErrorDescription(int code);

// A failure with the standard description of its code.
Failure MakeFailure(int code);

}  // namespace tenlio
