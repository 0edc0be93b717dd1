#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A whole run of the real Q58 in Xvfb: start without a settings file, press リセット, see
# "系統選別中" and every segment lit during the pause, then the sample route's first stop; step
# forward and back; find that the board refuses a close and that a close asked for while a cell's
# digit dialog is open is asked once it closes; bring the keypad to the front, move the panel,
# close it and confirm; check the written settings file; start again and find the panel as it was
# left. The program runs first without LANG, as on a fresh minimal system, then in a UTF-8 locale;
# no library may change the locale once threads run.
# Usage: whole_run_e2e.sh Q58 q58-render x11_close ini_probe SAMPLE-FOLDER x11_wait_window locale_watch.so
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  # A display number of its own, so that end-to-end tests run side by side do not race for one.
  TENLIO_E2E_DISPLAY=1 exec timeout 80 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi
q58=$(realpath "$1") render=$(realpath "$2") x11_close=$(realpath "$3") ini_probe=$(realpath "$4") sample=$(realpath "$5")
x11_wait=$(realpath "$6") locale_watch=$(realpath "$7")

. "$(dirname "$(realpath "$0")")/scratch.sh"
# The program in a folder of its own, so that its settings file starts absent; the route files
# in the current folder, where an empty fare-data folder setting looks.
mkdir -p "$work/bin" "$work/data" "$work/ref"
cp "$q58" "$work/bin/Q58"
cp "$sample/0.hy3" "$work/data/"
cd "$work/data"

fail=0
problem() { echo "FAIL: $*"; fail=1; }

# Reference pictures of the board's parts, drawn by the components the board is made of, with the
# colours the options start with.
line() { "$render" chimei --text "$1" --tsugiwa-mode "$2" --font-mode 0 --tsugiwa-font-mode 0 \
           --back 0x808080 --fore 0x00FFFF --tsugiwa-color 0x00FFFF -o "$work/ref/$3.png" 2>/dev/null; }
cell() { "$render" degit --value "$1" --style 1 --back 0x808080 --base 0x969696 --fore 0x72D2F8 \
           ${2:+$2} -o "$work/ref/$3.png" 2>/dev/null; }
line "系統選別中" 0 reset
line "JR若葉台駅" 0 stop1
line "駅前通り" 0 stop2
cell 0 --reset-all lit
cell 180 "" fare180
cell 0 "" blank

# The stop-name line at 140,26 (432 x 56) and fare cell n (52 x 20) of a board at the top-left.
cell_at() { local n=$1; echo "52x20+$(( (600 + 850 * ((n - 1) % 10) + 7) / 15 ))+$(( (1860 + 620 * ((n - 1) / 10) + 7) / 15 ))"; }
same() {  # screenshot, crop, reference, what
  local diff
  convert "$1" -crop "$2" +repage "$work/part.png"
  convert "$work/ref/$3.png" -crop "${2%%+*}+0+0" +repage "$work/want.png"
  diff=$(compare -metric AE "$work/part.png" "$work/want.png" null: 2>&1) || true
  [ "$diff" = "0" ] || problem "$4: $diff pixels differ from $3"
}
shot() { import -window root "$work/$1.png"; }
# A shown window by its exact _NET_WM_NAME, the title's UTF-8 bytes whatever the locale.
wait_window() { "$x11_wait" "$1" "${2:-15}" || true; }
start() {  # [LANG]
  start_q58 -u LANG -u LC_ALL -u LC_CTYPE ${1:+LANG=$1} LD_PRELOAD="$locale_watch" TENLIO_LOCALE_LOG="$work/locale.log"
  eval "$(xdotool getwindowgeometry --shell "$panel")"
}
click() { xdotool mousemove --window "$panel" "$1" "$2" click ${3:+--repeat $3 --delay 80} 1; }

# ---- first run, no settings file --------------------------------------------------------------
start
[ -n "$board" ] || problem "no board window"
[ "$((X + WIDTH)),$((Y + HEIGHT))" = "1024,768" ] || problem "panel not at the bottom-right corner: $X,$Y ${WIDTH}x$HEIGHT"

click 70 103        # リセット of the list panel: nothing entered is route 0, section 1
sleep 1.2
shot pause
same "$work/pause.png" 432x56+140+26 reset "stop-name line during the pause"
for n in $(seq 1 60); do same "$work/pause.png" "$(cell_at "$n")" lit "cell $n during the pause"; done

sleep 3.5
shot stop1
same "$work/stop1.png" 432x56+140+26 stop1 "first stop's name"
same "$work/stop1.png" "$(cell_at 1)" fare180 "cell 1 at the first stop"
same "$work/stop1.png" "$(cell_at 2)" blank "cell 2 at the first stop"

click 205 58        # データ送り
sleep 0.8
shot stop2
same "$work/stop2.png" 432x56+140+26 stop2 "second stop's name"
same "$work/stop2.png" "$(cell_at 2)" fare180 "cell 2 at the second stop"
same "$work/stop2.png" "$(cell_at 3)" blank "cell 3 at the second stop"

click 160 58        # データ戻し
sleep 0.8
shot back
same "$work/back.png" 432x56+140+26 stop1 "first stop's name after a step back"
same "$work/back.png" "$(cell_at 2)" blank "cell 2 after a step back"

# The board refuses a close, whatever sends it; the program runs on.
"$x11_close" "$board"
[ -z "$(wait_window "Tenlioの終了確認" 1)" ] || problem "closing the board asked to end the program"
[ -n "$(wait_window "Tenlio - 型番:Q58" 1)" ] || problem "the board closed"

# A close asked for while a fare cell's digit dialog is open is asked once the dialog closes.
xdotool mousemove 60 130 click --repeat 2 --delay 80 1
dialog=$(wait_window "表示桁の設定")
[ -n "$dialog" ] || problem "no digit dialog"
"$x11_close" "$panel"
[ -z "$(wait_window "Tenlioの終了確認" 1)" ] || problem "the close was asked over the digit dialog"
xdotool windowfocus --sync "$dialog" key Escape
question=$(wait_window "Tenlioの終了確認")
[ -n "$question" ] || problem "the close asked for during the digit dialog was dropped"
xdotool windowfocus --sync "$question" key Escape   # No
sleep 0.5
[ -n "$(wait_window "集中操作盤" 1)" ] || problem "the panel closed after No"

click 7 146 2       # a double-click on the list panel brings the keypad to the front
xdotool windowmove "$panel" 650 500
sleep 0.5

"$x11_close" "$panel"
question=$(wait_window "Tenlioの終了確認")
[ -n "$question" ] || problem "no close question"
xdotool windowfocus --sync "$question" key Return   # Yes is the default
timeout 10 tail --pid="$pid" -f /dev/null || problem "Q58 did not end after the close was confirmed"

settings="$work/bin/Q58.in4"
if [ -f "$settings" ]; then
  probe=$("$ini_probe" "$settings") || problem "settings file unreadable"
  for expected in Size=618 EntryMode=0 ScrollSpeed=1 ScrollWait=0 LateNight=0 PreviewOpen=0 \
                  PanelLeft=9750 PanelTop=7500 BoardLeft=0 BoardTop=0 DegitCount=60; do
    grep -qx "$expected" <<<"$probe" || problem "settings file: want $expected, have $(tr '\n' ' ' <<<"$probe")"
  done
else
  problem "no settings file written"
fi

# ---- second run, with the settings file and a UTF-8 locale of the user's ---------------------
start C.utf8
[ "$X,$Y" = "650,500" ] || problem "panel not where it was left: $X,$Y"
shot restart
# The face of key "7", light grey, where the list panel has only black.
key7=$(convert "$work/restart.png" -format "%[pixel:p{$((X + 29)),$((Y + 39))}]" info:)
IFS='(,)' read -r _ r g b <<<"$key7"
[ "$r" = "$g" ] && [ "$g" = "$b" ] && [ "$r" -ge 200 ] || problem "the keypad is not in front after the restart ($key7)"

[ ! -s "$work/locale.log" ] || problem "the locale changed while threads ran: $(sort -u "$work/locale.log" | tr '\n' ' ')"

[ "$fail" = 0 ] && echo "whole run: all checks passed"
exit "$fail"
