#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The numbered-ticket preview of the real Q58 in Xvfb, each ticket compared with q58-render's.
# 1. A settings file names the sample barcode ticket: after リセット the open preview shows the
#    ticket of stop 1, and after データ送り that of stop 2.
# 2. As a new user: open the preview, switch it on on the options' page 5, choose the plug-in in
#    its file dialog, pick the second company on the panel; the ticket of each stop shows; after a
#    confirmed close and a restart the plug-in is still chosen.
# 3. The date fixed without a date given: the ticket shows today's date.
# Usage: ticket_preview_e2e.sh Q58 q58-render ticket_settings x11_close SAMPLE-FOLDER PLUGIN-FOLDER
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  TENLIO_E2E_DISPLAY=1 exec timeout 80 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi
q58=$(realpath "$1") render=$(realpath "$2") settings=$(realpath "$3") x11_close=$(realpath "$4")
sample=$(realpath "$5") plugins=$(realpath "$6")

. "$(dirname "$(realpath "$0")")/scratch.sh"
mkdir -p "$work/bin" "$work/data"
cp "$q58" "$work/bin/Q58"
cp "$sample/0.hy3" "$work/data/"
cp "$plugins/barcode.4SP" "$work/data/"
cd "$work/data"
"$settings" "$work/bin/Q58.in4" "$work/data/barcode.4SP" 300 400

fail=0
problem() { echo "FAIL: $*"; fail=1; }

# The ticket of stop n of route 0 (ticket number n) with company c chosen.
for n in 1 2; do
  for c in 0 1; do
    "$render" ticket "$work/data/barcode.4SP" --route 0 --ticket "$n" --row "$n" --company "$c" \
      -o "$work/ticket$n-$c.png" 2>/dev/null
  done
done

wait_window() { timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
# Waits until the preview (220 x 118 at 361,26 of the panel) shows the ticket, or 20 s pass.
shows() {
  local diff=unknown
  for _ in $(seq 1 40); do
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "220x118+$((X + 361))+$((Y + 26))" +repage "$work/part.png"
    diff=$(compare -metric AE "$work/part.png" "$work/$1.png" null: 2>&1) || true
    [ "$diff" = "0" ] && return 0
    sleep 0.5
  done
  problem "the preview does not show $1: $diff pixels differ"
}
click() { xdotool mousemove --window "${3:-$panel}" "$1" "$2" click 1; }
wait_gone() {
  for _ in $(seq 1 150); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  problem "the window $1 did not close"
}
# Starts the program of folder $1 and waits for its panel to stand at $2 (X,Y,WIDTH).
start() {
  "$1/Q58" 2>>"$work/q58.log" &
  pid=$!
  pids+=("$pid")
  panel=$(wait_window "^集中操作盤$")
  [ -n "$panel" ] || { echo "FAIL: no panel"; exit 1; }
  for _ in $(seq 1 40); do
    eval "$(xdotool getwindowgeometry --shell "$panel")"
    [ "$X,$Y,$WIDTH" = "$2" ] && return 0
    sleep 0.25
  done
  problem "the panel is not at $2: $X,$Y,$WIDTH"
}
close() {
  "$x11_close" "$panel"
  question=$(wait_window "^Tenlioの終了確認$")
  xdotool windowfocus --sync "$question" key Return
  timeout 10 tail --pid="$pid" -f /dev/null || problem "Q58 did not end after the close was confirmed"
}

# ---- 1. the plug-in named by the settings file --------------------------------------------------
start "$work/bin" 300,400,594
click 70 103        # リセット: route 0 from section 1
shows ticket1-0
click 205 58        # データ送り
shows ticket2-0
close

# ---- 2. chosen by hand in the options dialog, kept over a restart -------------------------------
mkdir -p "$work/new"
cp "$q58" "$work/new/Q58"
start "$work/new" 671,595,353
click 340 13        # >>: the preview folds out, past the screen's edge; the user moves the panel
xdotool windowmove "$panel" 300 400
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$panel")"
click 258 160       # 設定...
options=$(wait_window "^オプション$")
[ -n "$options" ] || { echo "FAIL: the options dialog did not open"; exit 1; }
sleep 0.5
click 48 312 "$options"    # Option1(5): the ticket preview page
sleep 0.3
click 125 29 "$options"    # chkUseSeiriPrev
sleep 0.3
click 555 82 "$options"    # Command1 "...": the plug-in file dialog
chooser=$(wait_window "^プラグインの選択$")
[ -n "$chooser" ] || { echo "FAIL: no plug-in file dialog"; exit 1; }
sleep 0.5
xdotool type --delay 10 "$work/data/barcode.4SP"
xdotool key Return
wait_gone "^プラグインの選択$"
sleep 0.3
# List1 (113,109; 301 x 100) is filled down to its bottom row.
for _ in $(seq 1 40); do
  import -window "$options" "$work/page5.png"
  lines=$(convert "$work/page5.png" -crop 280x14+113+193 +repage -format "%[fx:minima.r<0.5 ? 1 : 0]" info:)
  [ "$lines" = "1" ] && break
  sleep 0.25
done
[ "$lines" = "1" ] || problem "the property list is not filled"
click 579 355 "$options"   # OK
wait_gone "^オプション$"

click 462 154       # Combo1: the second company
sleep 0.5
xdotool key Down Return
sleep 0.3
click 70 103        # リセット
shows ticket1-1
click 205 58        # データ送り
shows ticket2-1
close

start "$work/new" 300,400,594
# The keypad comes back in front; a double-click on it sends it behind.
xdotool mousemove --window "$panel" 7 146 click --repeat 2 --delay 80 1
sleep 0.3
click 70 103        # リセット: the same plug-in, its first company chosen again
shows ticket1-0
close

# ---- 3. a fixed date that was never given -------------------------------------------------------
mkdir -p "$work/fixed"
cp "$q58" "$work/fixed/Q58"
cat >"$work/data/date.4SP" <<'EOF'
tenlio-ticket 1
size 220 118
prints date
text 0 0 220 118 "{year}.{month:2}.{day:2}" size=20
end
EOF
"$settings" "$work/fixed/Q58.in4" "$work/data/date.4SP" 300 400 fixed
"$render" ticket "$work/data/date.4SP" --date "$(date +%Y/%m/%d)" --route 0 --ticket 1 --row 1 \
  -o "$work/today.png" 2>/dev/null
start "$work/fixed" 300,400,594
click 70 103        # リセット
shows today
close

[ "$fail" = 0 ] && echo "ticket preview: all checks passed"
exit "$fail"
