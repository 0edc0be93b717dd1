#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The remote control of the real Q58 in Xvfb on a session bus of its own: q58ctl resets onto the
# sample route, reads the first stop and its fares, steps, follows a step made with the mouse,
# blanks the board and is refused a step; then the program starts without any session bus.
# Usage: remote_e2e.sh Q58 q58ctl SAMPLE-FOLDER remote-control.md x11_wait_window
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  # A display number of its own, so that end-to-end tests run side by side do not race for one.
  TENLIO_E2E_DISPLAY=1 exec timeout 100 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$0" "$@"
fi
q58=$(realpath "$1") ctl=$(realpath "$2") sample=$(realpath "$3") docs=$(realpath "$4") x11_wait=$(realpath "$5")

. "$(dirname "$(realpath "$0")")/scratch.sh"
mkdir -p "$work/bin" "$work/data"
cp "$q58" "$work/bin/Q58"
cp "$sample/12.hy3" "$work/data/"
cd "$work/data"   # an empty fare-data folder setting looks here

fail=0
problem() { echo "FAIL: $*"; fail=1; }
# Runs q58ctl; the status must be $1; stdout goes to $work/out, stderr to $work/err.
expect() {
  local want=$1 status=0
  shift
  "$ctl" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$want" ] || problem "q58ctl $*: status $status, want $want ($(cat "$work/err"))"
}
has() { grep -qF -- "$2" "$1" || problem "$3: no $2 in $(cut -c1-300 "$1")"; }
cells() {  # the fares array: the first cell, then 59 blank cells
  local text="\"fares\":[\"$1\""
  for _ in $(seq 59); do text+=",\"    \""; done
  echo "$text]"
}
wait_window() { "$x11_wait" "$1" "${2:-15}" || true; }

expect 2 state               # no Tenlio yet
expect 2 next now            # wrong arguments
expect 2 backlight on3
has "$work/err" "q58ctl: backlight takes off, on1 or on2, not on3; see q58ctl --help" "a bad argument"

SDL_AUDIODRIVER=dummy "$work/bin/Q58" 2>"$work/q58.log" &
pids+=($!)
panel=$(wait_window "集中操作盤")
for _ in $(seq 100); do "$ctl" state >/dev/null 2>&1 && break; sleep 0.1; done
expect 0 state
has "$work/out" '"row":0' "state before a reset"
# The interface as the document shows it.
interface() { sed -n '/<interface name="org.tenlio.Q58.ControlPanel">/,/<\/interface>/p' | sed 's/^ *//'; }
dbus-send --session --print-reply=literal --dest=org.tenlio.Q58 /org/tenlio/Q58 \
  org.freedesktop.DBus.Introspectable.Introspect | interface >"$work/live.xml"
interface <"$docs" >"$work/doc.xml"
[ -s "$work/live.xml" ] && cmp -s "$work/live.xml" "$work/doc.xml" ||
  problem "the interface differs from the document: $(diff "$work/doc.xml" "$work/live.xml" | head -5)"
expect 1 next
has "$work/err" "no route has been reset yet" "a step before the reset"

"$ctl" watch >"$work/watch" 2>&1 &
pids+=($!)
watcher=$!

expect 1 reset 99            # no such route: the reset's message
has "$work/err" "指定した系統のデータがありません..." "the refused reset"
box=$(wait_window "Tenlio")   # the message stays on the screen for the operator
if [ -n "$box" ]; then
  xdotool windowfocus --sync "$box" key Return
  for _ in $(seq 50); do [ -z "$(wait_window "Tenlio" 0)" ] && break; sleep 0.1; done
else
  problem "no message box for the refused reset"
fi

expect 0 reset 12
expect 0 state
has "$work/out" '"route":"12","section":1,"row":1,"stop_name":"若葉台駅北口","ticket_no":1' "the first stop"
has "$work/out" "$(cells " 160")" "the first stop's fares"
has "$work/out" '"resetting":false' "the state after the reset"
expect 0 next
expect 0 state
has "$work/out" '"row":2,"stop_name":"北口商店街"' "the state after next"

# A step made with the mouse: データ送り on the panel.
xdotool mousemove --window "$panel" 205 58 click 1
for _ in $(seq 50); do grep -q '"row":3' "$work/watch" && break; sleep 0.1; done
has "$work/watch" '"row":3,"stop_name":"市民病院"' "watch after a step by mouse"
has "$work/watch" '"resetting":true' "watch during the reset's pause"

expect 0 clear on
expect 0 state
has "$work/out" "$(cells "    ")" "the cells after clear on"
has "$work/out" '"display_clear":true' "the state after clear on"
expect 1 next
has "$work/err" "the display clear is on" "a step while the display is cleared"
expect 0 clear off
expect 0 backlight on2
expect 0 late-night on
expect 0 scroll 200 1000
expect 0 state
has "$work/out" '"late_night":true,"backlight":2,"display_clear":false' "the switches"

# Broadcast data that is refused says why: on stderr at the reset, in the state and when the tape
# is refused; once it is mended, the reason goes.
printf 'a,1,1\r\nb,x,0\r\n' >12tp.csv
why="12tp.csv: line 2: the step flag x is not a whole number"
expect 0 reset 12
has "$work/q58.log" "$why" "stderr at the reset"
expect 0 state
has "$work/out" "\"broadcast_problem\":\"$why\"" "the state with refused broadcast data"
expect 1 tape next
has "$work/err" "no broadcast data for this route: $why" "the tape with refused broadcast data"
printf 'a,1,1\r\nb,0,0\r\n\r\n' >12tp.csv
expect 0 reset 12
expect 0 state
has "$work/out" '"broadcast_problem":""' "the state with broadcast data"

kill "${pids[0]}"
wait "${pids[0]}" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$watcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watcher" 2>/dev/null && problem "watch went on after Q58 ended"
expect 2 state

# Without a session bus the program starts as ever, with one line on stderr.
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" SDL_AUDIODRIVER=dummy "$work/bin/Q58" 2>"$work/nobus.log" &
pids+=($!)
[ -n "$(wait_window "集中操作盤")" ] || problem "no panel without a session bus"
[ -n "$(wait_window "Tenlio - 型番:Q58")" ] || problem "no board without a session bus"
grep -q "^Q58: no session bus" "$work/nobus.log" || problem "no note on stderr: $(cat "$work/nobus.log")"
kill -0 "${pids[-1]}" 2>/dev/null || problem "Q58 ended without a session bus"

[ "$fail" = 0 ] && echo "remote control: all checks passed"
exit "$fail"
