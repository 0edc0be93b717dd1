#!/bin/bash
# Start-up of the real Q58 until both its windows are on the screen, beside a minimal Qt Widgets
# program until its one window is, in Xvfb. Prints the median of several runs of each.
# Usage: startup_vs_minimal.sh Q58 minimal_window [RUNS]
set -eu
if [ -z "${TENLIO_BENCH_DISPLAY:-}" ]; then
  TENLIO_BENCH_DISPLAY=1 exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi
q58=$(realpath "$1") minimal=$(realpath "$2") runs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$q58" "$work/Q58"  # no settings file beside it

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
shown_after() {  # program, window names...
  local program=$1 start pid name
  shift
  start=$(now_ms)
  "$program" 2>/dev/null &
  pid=$!
  # xdotool's own --sync polls twice a second; this loop looks every few milliseconds.
  for name in "$@"; do
    until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do
      [ $(( $(now_ms) - start )) -lt 20000 ] || { echo "no window $name" >&2; return 1; }
      sleep 0.005
    done
  done
  echo $(( $(now_ms) - start ))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$minimal" & warm=$!; sleep 1; kill $warm; wait $warm 2>/dev/null || true  # libraries into the page cache
q=$(for _ in $(seq "$runs"); do shown_after "$work/Q58" "^Tenlio - 型番:Q58$" "^集中操作盤$"; done | median)
m=$(for _ in $(seq "$runs"); do shown_after "$minimal" "^minimal$"; done | median)
echo "Q58 both windows shown: ${q} ms (median of $runs)"
echo "minimal Qt Widgets window shown: ${m} ms (median of $runs)"
awk -v q="$q" -v m="$m" 'BEGIN { printf "ratio: %.2f (target at most 1.5)\n", q / m }'
