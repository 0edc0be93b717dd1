#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A route imported from the test feed runs in the real Q58, in Xvfb on a session bus of its own:
# q58ctl resets onto it, reads the stop names and fares row by row, and steps it with the
# announcement tape of the imported broadcast data.
# Usage: gtfs_route_e2e.sh Q58 q58ctl hy3tool FEED x11_wait_window
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  TENLIO_E2E_DISPLAY=1 exec timeout 100 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$0" "$@"
fi
q58=$(realpath "$1") ctl=$(realpath "$2") hy3tool=$(realpath "$3") feed=$(realpath "$4") x11_wait=$(realpath "$5")

. "$(dirname "$(realpath "$0")")/../e2e/scratch.sh"
mkdir -p "$work/bin" "$work/data"
cp "$q58" "$work/bin/Q58"
"$hy3tool" gtfs import "$feed" --trip T10-1 --route 10 -o "$work/data" >/dev/null 2>"$work/import.err" ||
  { echo "FAIL: the import: $(cat "$work/import.err")"; exit 1; }
cd "$work/data"   # the empty fare-data and broadcast-data folder settings look here

fail=0
problem() { echo "FAIL: $*"; fail=1; }
expect() {
  local want=$1 status=0
  shift
  "$ctl" "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" = "$want" ] || problem "q58ctl $*: status $status, want $want ($(cat "$work/err"))"
}
has() { grep -qF -- "$2" "$1" || problem "$3: no $2 in $(cut -c1-400 "$1")"; }
# The fares array: the given cells, then blank cells up to 60.
cells() {
  local text="\"fares\":[" n=0 cell
  for cell in "$@"; do text+="\"$cell\","; n=$((n + 1)); done
  for _ in $(seq $((60 - n))); do text+="\"    \","; done
  echo "${text%,}]"
}

SDL_AUDIODRIVER=dummy "$work/bin/Q58" 2>"$work/q58.log" &
pids+=($!)
"$x11_wait" "集中操作盤" 15 >/dev/null || problem "no control panel"
for _ in $(seq 100); do "$ctl" state >/dev/null 2>&1 && break; sleep 0.1; done

expect 0 reset 10
expect 0 state
has "$work/out" '"route":"10","section":1,"row":1,"stop_name":"JR若葉台駅","ticket_no":1' "the first stop"
has "$work/out" "$(cells " 180")" "the first stop's fares"
expect 0 next
expect 0 next
expect 0 state
has "$work/out" '"row":3,"stop_name":"本町","ticket_no":3' "the third stop"
has "$work/out" "$(cells " 220" " 220" " 180")" "the third stop's fares"
expect 0 next
expect 0 state
has "$work/out" '"row":4,"stop_name":"吉野町","ticket_no":4' "the mapped name"

# The tape of the imported broadcast data: back at the start, the first 送り speaks the
# destination, the second steps to 駅前通り with its announcement.
expect 0 reset 10
expect 0 tape next
expect 0 state
has "$work/out" '"row":1,' "after the first announcement"
expect 0 tape next
for _ in $(seq 100); do "$ctl" state >"$work/out" 2>&1; grep -q '"row":2' "$work/out" && break; sleep 0.1; done
has "$work/out" '"row":2,"stop_name":"駅前通り","ticket_no":2' "the step of the second announcement"
has "$work/out" "$(cells " 180" " 180")" "the second stop's fares"

[ "$fail" = 0 ] && echo "imported route in Q58: all checks passed"
exit "$fail"
