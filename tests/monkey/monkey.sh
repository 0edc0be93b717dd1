#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The monkey test: the real Q58 in an Xvfb of its own gets random clicks, double-clicks,
# right-clicks, wheel turns, drags and keys on every window it shows, answering any message box,
# for a fixed time. It reports crashes, hangs (a window that does not answer a ping for 30 s) and
# the memory the program holds. Not part of the test command; see docs/monkey-test.md.
# Usage: monkey.sh BUILD-DIR [SECONDS [SEED]]   (180 seconds and a random seed unless given)
# Exits non-zero on a crash, a hang, a sanitizer report or a failed end.
set -u
source "$(dirname "$0")/../../scripts/own-display.sh" "$@"
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "$1")
seconds=${2:-180}
seed=${3:-$((RANDOM * 32768 + RANDOM))}
RANDOM=$seed
ping=$build/bin/x11_ping
close=$build/bin/x11_close
for tool in "$build/bin/Q58" "$ping" "$close"; do
  [ -x "$tool" ] || { echo "monkey: no $tool; build the tests first" >&2; exit 2; }
done

# The program in a folder of its own (its settings file starts absent and stays there), the
# sample routes and broadcast data in the current folder, where an empty fare-data folder looks.
work=$(mktemp -d -t tenlio-monkey.XXXXXXXX)
[ -n "${TENLIO_MONKEY_KEEP:-}" ] && trap 'echo "monkey: kept $work"' EXIT || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/data" "$work/reports"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cp "$build/bin/Q58" "$work/bin/"
cp "$build"/data/sample/*.hy3 "$build"/data/sample/*tp.csv "$work/data/"
cd "$work/data" || exit 2
# On a sanitizer build, reports go to files, so that none is missed; elsewhere these do nothing.
source "$top/scripts/sanitizer-options.sh"
export ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$work/reports/report"
export UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$work/reports/report"
export SDL_AUDIODRIVER=dummy
events=$work/events.log

declare -A count=([click]=0 [double]=0 [right]=0 [wheel]=0 [drag]=0 [key]=0 [answer]=0)
ends=0 crashes=0 hangs=0 total=0
instances=()  # "events first-MiB max-MiB last-MiB" of each run of the program
keys=(0 1 2 3 4 5 6 7 8 9 Return KP_Enter Escape space Tab shift+Tab BackSpace Delete Up Down Left Right
      Home End Prior Next F1 F2 F4 F5 F10 a q x alt+f ctrl+a ctrl+c ctrl+v ctrl+z ctrl+q shift+F10 Menu)

x() { timeout 10 xdotool "$@" >/dev/null 2>&1; }
rss() { awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status" 2>/dev/null; }
last_events() { echo "  last events:"; tail -n 15 "$events" | sed 's/^/    /'; }

start() {
  "$work/bin/Q58" >>"$work/q58.log" 2>&1 &
  pid=$!
  panel=$(timeout 60 xdotool search --sync --onlyvisible --name "^集中操作盤$" | head -n 1)
  board=$(timeout 60 xdotool search --sync --onlyvisible --name "^Tenlio - 型番:Q58$" | head -n 1)
  [ -n "$panel" ] && [ -n "$board" ] || { echo "monkey: the program showed no windows" >&2; exit 1; }
  run_events=0 first_rss="" max_rss=0 last_rss=0
  echo "start pid $pid" >>"$events"
}
finish_instance() { instances+=("$run_events ${first_rss:-$last_rss} $max_rss $last_rss"); }

# The program ended by itself: a confirmed close is a normal end; anything else is a crash. It is
# started again unless this is the end of the run.
ended() {
  wait "$pid"
  local status=$?
  finish_instance
  if [ "$status" -eq 0 ]; then
    ends=$((ends + 1))
  else
    crashes=$((crashes + 1))
    echo "monkey: CRASH: Q58 ended with status $status after $total events"
    tail -n 20 "$work/q58.log" | sed 's/^/    /'
    last_events
  fi
  [ "${1:-}" = last ] || start
}

sample() {
  local r
  r=$(rss)
  [ -n "$r" ] || return
  last_rss=$r
  [ "$r" -gt "$max_rss" ] && max_rss=$r
  [ -z "$first_rss" ] && [ "$run_events" -ge 200 ] && first_rss=$r
}

# A window that does not answer for 10 s is asked twice more before it counts as hung.
responsive() {
  local w tries
  for w in "$panel" "$board"; do
    for tries in 1 2 3; do
      "$ping" "$w" 10000 && continue 2
      kill -0 "$pid" 2>/dev/null || return 0
    done
    return 1
  done
}

# The program's visible windows and their sizes, looked up again every few events.
windows=() refreshed=0
declare -A size
refresh_windows() {
  local w
  mapfile -t windows < <(timeout 10 xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
  [ ${#windows[@]} -gt 0 ] || windows=("$panel" "$board")
  size=()
  for w in "${windows[@]}"; do
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
    size[$w]="${WIDTH:-100} ${HEIGHT:-100}"
  done
  refreshed=$total
}

one_event() {
  local w=${windows[RANDOM % ${#windows[@]}]} width height kind r k
  local extra=0
  [ "$w" != "$panel" ] && [ "$w" != "$board" ] && extra=1
  read -r width height <<<"${size[$w]:-100 100}"
  local px=$((RANDOM % width)) py=$((RANDOM % height)) qx=$((RANDOM % width)) qy=$((RANDOM % height))
  r=$((RANDOM % 100))
  # A dialog, message box or menu is answered now and then, as a person would.
  if [ "$extra" = 1 ] && [ $((RANDOM % 4)) = 0 ]; then
    k=$([ $((RANDOM % 2)) = 0 ] && echo Return || echo Escape)
    kind=answer
    x windowfocus "$w" key "$k"
  elif [ "$r" -lt 35 ]; then
    kind=click
    x mousemove --window "$w" "$px" "$py" click 1
  elif [ "$r" -lt 50 ]; then
    kind=double
    x mousemove --window "$w" "$px" "$py" click --repeat 2 --delay 40 1
  elif [ "$r" -lt 58 ]; then
    kind=right
    x mousemove --window "$w" "$px" "$py" click 3
  elif [ "$r" -lt 63 ]; then
    kind=wheel
    x mousemove --window "$w" "$px" "$py" click $((4 + RANDOM % 2))
  elif [ "$r" -lt 78 ]; then
    kind=drag
    x mousemove --window "$w" "$px" "$py" mousedown 1 mousemove --window "$w" "$qx" "$qy" mouseup 1
  else
    kind=key
    k=${keys[RANDOM % ${#keys[@]}]}
    x windowfocus "$w" key "$k"
  fi
  count[$kind]=$((count[$kind] + 1))
  total=$((total + 1)) run_events=$((run_events + 1))
  echo "$total $kind $w $px,$py ${k:-} $qx,$qy" >>"$events"
}

echo "monkey: $seconds s, seed $seed, on $build/bin/Q58"
start
refresh_windows
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  one_event
  sleep 0.02
  if ! kill -0 "$pid" 2>/dev/null; then ended; refresh_windows; continue; fi
  [ $((total - refreshed)) -ge 8 ] && refresh_windows
  if [ $((total % 50)) = 0 ]; then
    sample
    if ! responsive; then
      hangs=$((hangs + 1))
      echo "monkey: HANG: a window stopped answering after $total events"
      last_events
      kill -KILL "$pid"
      wait "$pid" 2>/dev/null
      finish_instance
      start
      refresh_windows
    fi
  fi
done

# The end as a person would: answer what is open, close the panel and confirm. The options
# dialog ignores Escape and its close box: its OK button (Command4, at 7995, 5145 twips, 1380 x 375)
# is the way out, and what OK finds wrong a message box says, which the next round answers.
sample
for _ in 1 2 3 4 5 6; do
  refresh_windows
  for w in "${windows[@]}"; do
    [ "$w" = "$panel" ] || [ "$w" = "$board" ] || x windowfocus "$w" key Escape
  done
  sleep 0.3
  options=$(timeout 10 xdotool search --onlyvisible --name "^オプション$" 2>/dev/null | head -n 1)
  [ -z "$options" ] || { x mousemove --window "$options" 579 355 click 1; sleep 0.5; }
done
closed=0
# The program's windows on the screen, by title, for a close that fails.
shown_windows() {
  local w
  for w in $(timeout 10 xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    echo "    $w \"$(timeout 10 xdotool getwindowname "$w" 2>/dev/null)\""
  done
}
if kill -0 "$pid" 2>/dev/null; then
  "$close" "$panel"
  question=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tenlioの終了確認$" | head -n 1)
  if [ -n "$question" ]; then
    x windowfocus "$question" key Return  # Yes is the default
    if timeout 120 tail --pid="$pid" -f /dev/null; then
      wait "$pid"
      status=$?
      [ "$status" -eq 0 ] && closed=1 || echo "monkey: Q58 ended with status $status at the close"
    else
      echo "monkey: Q58 did not end within 120 s of the confirmed close; its windows:"
      shown_windows
    fi
  else
    echo "monkey: no close question within 30 s of the close request; the windows:"
    shown_windows
  fi
  finish_instance
else
  ended last
fi
[ "$closed" = 1 ] || { echo "monkey: the program did not end normally at the close"; kill -KILL "$pid" 2>/dev/null; }

reports=$(grep -lE "ERROR: |runtime error|SUMMARY: " "$work"/reports/* 2>/dev/null | wc -l)
echo "monkey: $total events in $seconds s: ${count[click]} clicks, ${count[double]} double-clicks," \
     "${count[right]} right-clicks, ${count[wheel]} wheel turns, ${count[drag]} drags, ${count[key]} keys," \
     "${count[answer]} dialogs answered"
echo "monkey: $ends ends by a confirmed close on the way, $crashes crashes, $hangs hangs, $reports sanitizer reports"
for i in "${!instances[@]}"; do
  read -r n first max last <<<"${instances[$i]}"
  echo "monkey: run $((i + 1)): $n events; VmRSS $first MiB after 200 events, at most $max MiB, $last MiB at the end"
done
if [ "$reports" -gt 0 ]; then
  grep -lE "ERROR: |runtime error|SUMMARY: " "$work"/reports/* | xargs cat | sed 's/^/    /'
fi
[ "$crashes" = 0 ] && [ "$hangs" = 0 ] && [ "$reports" = 0 ] && [ "$closed" = 1 ]
