#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Draws every picture in docs/images/ afresh from the build: the components with q58-render, the
# program itself at the third stop of sample route 0 and each page of its options dialog, in a
# virtual X server.
# Usage: scripts/make-doc-images.sh   (after scripts/build.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}
images=$top/docs/images
render=$build/bin/q58-render

if [ -z "${TENLIO_DOC_DISPLAY:-}" ]; then
  TENLIO_DOC_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

# ---- the components, as docs/q58-render.md shows them ------------------------------------------
degit() { QT_QPA_PLATFORM=offscreen "$render" degit "$@"; }
chimei() { QT_QPA_PLATFORM=offscreen "$render" chimei "$@"; }
degit --value -1 -o "$images/degit-minus-one.png"
degit --value 23 --shift 1 -o "$images/degit-shift.png"
for style in 0 1 2; do degit --value 1234567890 --keta 10 --style $style -o "$work/style$style.png"; done
convert "$work/style0.png" "$work/style1.png" "$work/style2.png" -append "$images/degit-styles.png"
chimei --text バス -o "$images/chimei-basu.png"
chimei --text 市役所前 --tsugiwa-mode 1 -o "$images/chimei-tsugiwa.png"
chimei --text 東京ドーム --tsugiwa-mode 1 --font-mode 2 --tsugiwa-bold -o "$images/chimei-font-mode-2.png"

# ---- the sample ticket plug-ins, as docs/ticket-plugin.md shows them -----------------------------
ticket() { QT_QPA_PLATFORM=offscreen "$render" ticket "$top/data/plugins/$1.4SP" --stop 市役所前 --date 12-20-2026 \
             --time 09:05:07 --route 12 --ticket 7 --row 7 --company 0 -o "$images/ticket-$1.png"; }
for plugin in plain dated barcode; do ticket $plugin; done

# ---- the program at the third stop of the sample route -----------------------------------------
mkdir -p "$work/bin" "$work/data"
cp "$build/bin/Q58" "$work/bin/Q58"
cp "$build/data/sample/0.hy3" "$build/data/sample/0tp.csv" "$work/data/"
cd "$work/data"
SDL_AUDIODRIVER=dummy "$work/bin/Q58" 2>/dev/null &
pid=$!
panel=$(timeout 15 xdotool search --sync --onlyvisible --name "^集中操作盤$" | head -n 1)
board=$(timeout 15 xdotool search --sync --onlyvisible --name "^Tenlio - 型番:Q58$" | head -n 1)
sleep 1
click() { xdotool mousemove --window "$panel" "$1" "$2" click 1; }
click 70 103   # リセット: route 0 from its first stop, after the three-second pause
sleep 4.5
click 205 58   # データ送り, twice
sleep 0.5
click 205 58
sleep 1
import -window "$board" "$work/board.png"
import -window "$panel" "$work/panel.png"
convert "$work/board.png" "$work/panel.png" -background '#202020' -gravity south +append "$images/tenlio.png"

# ---- the options dialog, page by page, as docs/options.md shows it ----------------------------
click 258 160  # 設定...
options=$(timeout 15 xdotool search --sync --onlyvisible --name "^オプション$" | head -n 1)
sleep 1
in_options() { xdotool mousemove --window "$options" "$1" "$2" click 1; sleep 0.5; }
page_button_y=(30 86 143 199 255 311)  # the page buttons Option1(0) to (5)
for page in 0 1 2 3 4 5; do
  in_options 48 "${page_button_y[$page]}"
  case $page in
    1) in_options 380 64 ;;  # 個別に設定する: the three per-state picture frames
    2) in_options 133 126 ;; # the stop's position in a cell: its list in use
    5) in_options 140 29 ;;  # 整理券プレビュー機能を使用する: the plug-in and date frames
  esac
  import -window "$options" "$images/options-page$page.png"
done
in_options 376 89  # 放送前のサウンド...
import -window "$options" "$images/options-page4-broadcast.png"

# ---- the board in a browser and the panel on a phone, as docs/web.md shows them ---------------
kill "$pid" 2>/dev/null || true
"$top/tests/web/web_browser_e2e.sh" "$build/bin/Q58" "$build/bin/q58ctl" "$build/data/sample" \
  "$build/bin/x11_wait_window" "$work" >/dev/null
cp "$work/web-board.png" "$work/web-panel.png" "$images/"
# The overlay over a sample scene: sky, road and the board at the lower right.
convert -size 1280x720 gradient:'#7fa3cf'-'#e9dcb8' \( -size 1280x250 gradient:'#505050'-'#262626' \) \
  -gravity south -composite -fill '#e8e8e8' -draw 'rectangle 0,596 1280,604' \
  "$work/web-board-transparent.png" -gravity southeast -geometry +24+24 -composite "$images/web-overlay.png"
echo "pictures written to $images"
