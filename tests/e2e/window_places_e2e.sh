#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows' places under a window manager that decorates them (openbox in Xvfb): five starts,
# each ended by a confirmed close, leave the panel and the board where the settings file put them,
# on the screen and in the file written at each close.
# Usage: window_places_e2e.sh Q58 q58-settings x11_close ini_probe x11_wait_window
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  TENLIO_E2E_DISPLAY=1 exec timeout 150 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi
q58=$(realpath "$1") settings_tool=$(realpath "$2") x11_close=$(realpath "$3") ini_probe=$(realpath "$4")
x11_wait=$(realpath "$5")

. "$(dirname "$(realpath "$0")")/scratch.sh"
mkdir -p "$work/bin"
cp "$q58" "$work/bin/Q58"
cd "$work"

fail=0
problem() { echo "FAIL: $*"; fail=1; }
wait_window() { "$x11_wait" "$1" "${2:-15}" || true; }
# Where a window itself is on the screen, inside any frame: "x,y".
place() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x "," y }'; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=("$!")
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "FAIL: openbox did not start"; exit 1; }

# The panel somewhere in the middle, the board off the top-left corner (twips, 15 to a pixel).
printf 'PanelLeft = 3000\nPanelTop = 6750\n' >"$work/places.txt"
"$settings_tool" build "$work/places.txt" -o "$work/bin/Q58.in4"
cat >"$work/board.txt" <<'EOF'
PanelLeft=3000
PanelTop=6750
BoardLeft=0
BoardTop=0
EOF

for run in 1 2 3 4 5; do
  start_q58 SDL_AUDIODRIVER=dummy
  [ -n "$panel" ] && [ -n "$board" ] || { problem "run $run: the windows did not show"; break; }
  # Where the window itself is, inside the manager's frame.
  at=$(place "$panel")
  [ "$at" = "200,450" ] || problem "run $run: panel at $at, not at 200,450"
  at=$(place "$board")
  [ "$at" = "0,0" ] || problem "run $run: board at $at, not at 0,0"
  "$x11_close" "$panel"
  question=$(wait_window "Tenlioの終了確認")
  [ -n "$question" ] || { problem "run $run: no close question"; break; }
  xdotool windowfocus --sync "$question" key Return
  timeout 15 tail --pid="$pid" -f /dev/null || { problem "run $run: Q58 did not end"; break; }
  probe=$("$ini_probe" "$work/bin/Q58.in4") || { problem "run $run: settings file unreadable"; break; }
  while read -r expected; do
    grep -qx "$expected" <<<"$probe" || problem "run $run: want $expected, have $(tr '\n' ' ' <<<"$probe")"
  done <"$work/board.txt"
done

[ "$fail" = 0 ] && echo "window places: all checks passed"
exit "$fail"
