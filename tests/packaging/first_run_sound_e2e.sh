#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A first run on the build's first-run settings (given with --settings), with sound captured by
# SDL's disk driver: started in an empty folder, リセット loads the sample route from the
# settings' folders with the route-setting sound; データ送り chimes; the tape's 送り chimes and
# announces; a digit clicks.
# Usage: first_run_sound_e2e.sh Q58 q58-render FIRST-RUN-SETTINGS x11_wait_window
set -eu
. "$(dirname "$0")/board_e2e.sh"
in_xvfb "$0" "$@"
q58=$(realpath "$1") render=$(realpath "$2") first=$(realpath "$3") x11_wait=$(realpath "$4")
. "$(dirname "$(realpath "$0")")/../e2e/scratch.sh"

mkdir -p "$work/bin" "$work/empty"
cp "$q58" "$work/bin/Q58"
cp "$first" "$work/first-run.in4"
audio=$work/audio.raw
cd "$work/empty"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio "$work/bin/Q58" --settings ../first-run.in4 2>"$work/q58.log" &
pids+=($!)
panel=$(wait_window 集中操作盤)
[ -n "$panel" ] || { cat "$work/q58.log"; problem "no control panel"; exit 1; }
# The first-run settings put the panel below the board.
eval "$(xdotool getwindowgeometry --shell "$panel")"
[ "$X,$Y" = "0,450" ] || problem "the panel is at $X,$Y, not just below the board"
sleep 1

# Whether sound (samples other than silence) was played after byte $1 of the capture, waiting up
# to 10 s for it.
sound_after() {
  for _ in $(seq 1 40); do
    [ -f "$audio" ] && [ "$(tail -c +$(($1 + 1)) "$audio" | tr -d '\0' | head -c 4000 | wc -c)" -ge 4000 ] && return 0
    sleep 0.25
  done
  return 1
}
# Waits up to 30 s for the last of the capture to be silent, so that what sounds next is new.
wait_quiet() {
  for _ in $(seq 1 120); do
    [ -f "$audio" ] && [ "$(tail -c 20000 "$audio" | tr -d '\0' | wc -c)" = 0 ] && return 0
    sleep 0.25
  done
  problem "the sound does not end"
}
# Presses a control of the panel at $1,$2 and checks that it sounds ($3 says what).
press() {
  local at
  [ ! -f "$audio" ] || wait_quiet
  at=$(stat -c %s "$audio" 2>/dev/null || echo 0)  # the output opens at the first sound
  xdotool mousemove --window "$panel" "$1" "$2" click 1
  sound_after "$at" || problem "$3: no sound"
}

press 70 103 "リセット (the route-setting sound)"
wait_first_stop "$render" "$work" || problem "リセット does not show the sample route's first stop from the set folders"
press 205 58 "データ送り (the step chime)"
press 202 122 "the tape's 送り (the chime and the announcement)"
press 11 64 "a digit of the route list (the key click)"

[ "$fail" = 0 ] && echo "first run with sound: all checks passed"
exit "$fail"
