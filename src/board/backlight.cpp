// SPDX-FileCopyrightText: 2026 The Tenlio developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "board/backlight.h"

#include <array>
#include <initializer_list>

namespace tenlio {
namespace {

// Per backlight state: the "ユーザーパネル" button of its frame.
constexpr std::array<int, 3> kUserPanelButton{6, 2, 5};

// One message shared by several error codes.
struct DetailText {
    std::initializer_list<int> Codes;
    const char* Text;
};

const DetailText kDetails[] = {
    {{kErrOutOfMemory, 28, 51}, "　内部的なエラーです。Tavrinへ報告してください。エラー場所：frmCtl.Option4_Click()"},
    {{kErrFileNotFound, kErrPathFileAccess, kErrPathNotFound},
     "　画像ファイルが見つからないか、指定している場所が不正です。"},
    {{kErrDeviceIo, kErrDeviceUnavailable}, "　デバイスエラーもしくは準備が出来ていません。"},
    {{kErrInvalidPicture}, "　指定した画像の内容が不正です。この部分では扱えません。"},
};

}  // namespace

// Option3[1] is the switch for per-state panels; when it is cleared, the state's own button is not
// looked at. State indexes a three-entry array unchecked, so it must be 0 to 2.
PanelChoice ChoosePanel(const PanelInfo& panel, int state) {
    const bool perState = panel.Option3[1] != kCleared;
    if (perState && panel.Option3[kUserPanelButton[state]] != kCleared) return {-1, panel.txtSelectPanel[state]};
    return {state, {}};
}

// A given detail replaces the table's text, even for a code the table knows. A code found in no
// entry yields just the heading and the number.
std::string BacklightFailureText(int code, const std::string& detail) {
    std::string text = "エラーです。\r\n\r\nエラーコード：" + std::to_string(code);
    if (!detail.empty()) return text + detail;
    for (const DetailText& detail : kDetails)
        for (int c : detail.Codes)
            if (c == code) return text + detail.Text;
    return text;
}

}  // namespace tenlio
