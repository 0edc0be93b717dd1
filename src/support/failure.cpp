// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failure.h"

#include <array>
#include <utility>

namespace tenlio {
namespace {

// Maps error codes to fixed Japanese texts, which ErrorDescription searches in order and
// MakeFailure copies into a Failure. A code without a row gets the general text. The array size
// must equal the number of rows: a spare element would hold code 0 with a null text, and
// ErrorDescription(0) would then return null.
constexpr std::array<std::pair<int, const char*>, 16> kDescriptions{{
    {kErrInvalidCall, "プロシージャの呼び出し、または引数が不正です。"},
    {kErrOverflow, "オーバーフローしました。"},
    {kErrOutOfMemory, "メモリが不足しています。"},
    {kErrOutOfRange, "インデックスが有効範囲にありません。"},
    {kErrTypeMismatch, "型が一致しません。"},
    {kErrBadFileName, "ファイル名または番号が不正です。"},
    {kErrFileNotFound, "ファイルが見つかりません。"},
    {kErrDeviceIo, "デバイス I/O エラーです。"},
    {kErrPastEndOfFile, "ファイルにこれ以上データがありません。"},
    {kErrDeviceUnavailable, "デバイスが準備されていません。"},
    {kErrPermissionDenied, "書き込みできません。"},
    {kErrPathFileAccess, "パス名が無効です。"},
    {kErrPathNotFound, "パスが見つかりません。"},
    {kErrNoSuchElement, "コントロール配列の要素が存在しません。"},
    {kErrInvalidProperty, "プロパティの値が不正です。"},
    {kErrInvalidPicture, "ピクチャが不正です。"},
}};

}  // namespace

const char* ErrorDescription(int code) {
    for (const auto& [c, text] : kDescriptions)
        if (c == code) return text;
    return "アプリケーション定義またはオブジェクト定義のエラーです。";
}

Failure MakeFailure(int code) { return Failure{code, ErrorDescription(code)}; }

}  // namespace tenlio
