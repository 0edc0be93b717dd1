#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The performance figures side by side: the real Q58 in an Xvfb of its own, each figure measured in
# the same run as its yardstick. Builds nothing; run it on a Release or RelWithDebInfo build.
#   scroll      processor time of Q58 scrolling a long stop name at Speed 200, against the scroll
#               loop run literally (scroll_loop): target at most a tenth of it
#   start-up    until both windows are mapped, against a minimal Qt Widgets program and a Qt program
#               with as many controls of each kind as Q58 (census_windows); and until both windows
#               are completely drawn, as the X server sees it: at most the census program's time
#   memory      peak resident memory (VmHWM) after a reset, five steps and one announcement: under
#               60 MiB; the private part (heap, stacks) under 16 MiB, apart from what is mapped from
#               files (libraries, fonts, dictionaries), at its highest during the announcement and
#               after it
#   data step   BM_DataStepWithTicketUntilRepainted of panel_bench, offscreen, on the Xvfb and on the
#               Xvfb kept busy by another client drawing (x11_flood): under 1 ms each
#   plug-in     the preview's part of a data step with a plug-in at the format's limits
#               (ticket_bench): under one display frame (16.7 ms); beside it the time until the
#               preview shows the complete ticket, drawn off the step, which has no target
#   burst       Q58's resident memory two seconds after 10,000 pipelined State() calls, and after
#               four clients at once sent 10,000 mixed calls each (remote_bench): within 10 MiB of
#               where it was
#   voice       from the call to speak to the first audible sample in the mix (sound_bench)
#   slots       the engine's own latency for a WAV and a MIDI file: from the call to play to the
#               first audible sample in the mix, without the wait for the driver's next block
# Every line names the machine's core count: the figures depend on it.
# Usage: bench/compare.sh [BUILD-DIR [RUNS]]   (build/ and 40 start-up runs unless given: the
# medians of 15 moved by about 5 % from run to run, of 40 by about 2 %)
set -eu
source "$(dirname "$0")/../scripts/own-display.sh" "$@"
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
runs=${2:-40}
bin=$build/bin
for tool in Q58 minimal_window census_windows painted_after scroll_loop panel_bench ticket_bench remote_bench sound_bench \
    hy3tool ini_probe x11_close; do
  [ -x "$bin/$tool" ] || { echo "compare: no $bin/$tool; build first" >&2; exit 2; }
done
export SDL_AUDIODRIVER=dummy

work=$(mktemp -d -t tenlio-compare.XXXXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/bin" "$work/data"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
cp "$bin/Q58" "$work/bin/Q58"
# The reading's corrections and accent dictionary beside bin/, as in the build folder; the cache
# file marks the folder as a build's, so the settings stay beside the program, not in ~/.config.
ln -s "$build/share" "$work/share"
touch "$work/CMakeCache.txt"
# Route 0 of the sample data with a first stop whose name is long enough to scroll.
awk -F, -v OFS=, 'NR == 2 { $1 = "県立総合運動公園北口停留所前" } { print }' "$top/data/sample/0.csv" >"$work/0.csv"
"$bin/hy3tool" build "$work/0.csv" -o "$work/data/0.hy3" >/dev/null
cp "$top/data/sample/0tp.csv" "$work/data/"
cd "$work/data"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
wait_window() { timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Percent of one core that process $1 used over $2 seconds.
cpu_percent() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$2"
  after=$(cpu_ticks "$1")
  awk -v t=$((after - before)) -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}
peak_mib() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# Resident memory of process $1 in MiB: private (anonymous) and mapped from files or shared.
private_mib() { awk '/^RssAnon/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
file_mib() { awk '/^RssFile|^RssShmem/ { kb += $2 } END { printf "%.1f", kb / 1024 }' "/proc/$1/status"; }
# For $2 seconds, samples process $1's private and file-backed resident memory every 10 ms and
# prints the highest of each in MiB (the kernel keeps the peak of their sum only).
sampled_peaks() {
  local end=$((SECONDS + $2)) anon=0 files=0 a f
  while [ $SECONDS -lt $end ]; do
    read -r a f < <(awk '/^RssAnon/ { a = $2 } /^RssFile|^RssShmem/ { f += $2 } END { print a, f }' "/proc/$1/status")
    [ "$a" -gt "$anon" ] && anon=$a
    [ "$f" -gt "$files" ] && files=$f
    sleep 0.01
  done
  awk -v a="$anon" -v f="$files" 'BEGIN { printf "%.1f %.1f\n", a / 1024, f / 1024 }'
}
cores=$(nproc)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() {
  [ -n "$1" ] || { echo "not measured"; return; }
  awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t ? "met" : "NOT met") }'
}

q58_start() {
  "$work/bin/Q58" 2>>"$work/q58.log" &
  q58=$!
  pids+=("$q58")
  panel=$(wait_window "^集中操作盤$")
  board=$(wait_window "^Tenlio - 型番:Q58$")
  [ -n "$panel" ] && [ -n "$board" ] || { echo "compare: Q58 showed no windows" >&2; exit 1; }
}
q58_close() {  # confirms the close question, so the settings file is written
  "$bin/x11_close" "$panel"
  xdotool windowfocus --sync "$(wait_window "^Tenlioの終了確認$")" key Return
  timeout 20 tail --pid="$q58" -f /dev/null
}
click() { xdotool mousemove --window "$panel" "$1" "$2" click 1; }
# リセット of the keypad panel, which a start with a settings file brings to the front; then the
# three-second pause.
reset_and_wait() { click 68 156; sleep 4; }

# Speed 200 in the settings file: a first run writes it with the defaults, then the ScrollSpeed
# field of record 7 is set. Records 7 to 11 are the file's last 460 bytes; ScrollSpeed is the
# 32-bit field after record 7's first 16-bit one.
q58_start
q58_close
settings=$work/bin/Q58.in4
size=$(stat -c %s "$settings")
printf '\xc8\x00\x00\x00' | dd of="$settings" bs=1 seek=$((size - 458)) conv=notrunc status=none
"$bin/ini_probe" "$settings" | grep -qx "ScrollSpeed=200" || { echo "compare: ScrollSpeed not set" >&2; exit 1; }

# ---- scroll ---------------------------------------------------------------------------------
q58_start
reset_and_wait
line() { import -window "$board" -crop 432x56+140+26 +repage "$work/$1.png"; }
line a; sleep 0.3; line b
[ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)" != "0" ] ||
  { echo "compare: the stop name does not scroll" >&2; exit 1; }
sleep 1
q58_scroll=$(cpu_percent "$q58" 10)
q58_close
"$bin/scroll_loop" &
loop=$!
pids+=("$loop")
wait_window "^scroll loop$" >/dev/null
sleep 1
loop_scroll=$(cpu_percent "$loop" 10)
kill "$loop"

# ---- start-up -------------------------------------------------------------------------------
# painted_after starts a program and listens for the X server's map and damage events, so no
# polling interval is in the figures: the time until every window is mapped, and until what the
# server has drawn in each covers all of it that can be seen. The census program builds as many
# Qt controls of each kind as Q58 shows.
shown() {  # program, window titles...; a run that came late to a window (status 3) is run again
  local program=$1 status
  shift
  for _ in 1 2 3 4 5; do
    status=0
    "$bin/painted_after" 20 "$@" -- "$program" 2>/dev/null || status=$?
    [ "$status" = 3 ] || break
  done
  [ "$status" = 0 ] || { echo "compare: $program showed no window $* (or did not draw it whole)" >&2; exit 1; }
}
"$bin/minimal_window" & warm=$!; sleep 1; kill $warm; wait $warm 2>/dev/null || true  # libraries into the page cache
for _ in $(seq "$runs"); do
  echo "q58 $(shown "$work/bin/Q58" "Tenlio - 型番:Q58" "集中操作盤")"
  echo "minimal $(shown "$bin/minimal_window" minimal)"
  echo "census $(shown "$bin/census_windows" "census board" "census panel")"
done >"$work/start-up"
start_up() { awk -v k="$1" -v c="${2:-2}" '$1 == k { print $c }' "$work/start-up" | median; }
q58_up=$(start_up q58)
minimal_up=$(start_up minimal)
census_up=$(start_up census)
q58_drawn=$(start_up q58 3)
census_drawn=$(start_up census 3)

# ---- memory ---------------------------------------------------------------------------------
q58_start
sleep 1
q58_started=$(peak_mib "$q58")
reset_and_wait
for _ in 1 2 3 4 5; do click 205 58; sleep 0.5; done  # データ送り
q58_stepped=$(peak_mib "$q58")
click 202 122  # the tape's 送り speaks the next announcement
read -r q58_private_peak q58_files_peak < <(sampled_peaks "$q58" 8)
q58_peak=$(peak_mib "$q58")
q58_private=$(private_mib "$q58")
q58_files=$(file_mib "$q58")
q58_now=$(awk -v a="$q58_private" -v f="$q58_files" 'BEGIN { printf "%.1f", a + f }')
q58_close
"$bin/minimal_window" &
minimal=$!
pids+=("$minimal")
wait_window "^minimal$" >/dev/null
sleep 1
minimal_peak=$(peak_mib "$minimal")
kill "$minimal"

# ---- data step ------------------------------------------------------------------------------
# Offscreen, as the benchmark runs elsewhere; on this Xvfb, where each repaint also goes to the X
# server; and on it while another client (x11_flood) keeps the server drawing large pictures.
# Prints the median time in microseconds and the bytes written to the server a step.
step_us() {
  QT_QPA_PLATFORM=$1 "$bin/panel_bench" --benchmark_filter='^BM_DataStepWithTicketUntilRepainted$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"bytes_written\"") b = i }
             /_median"/ { printf "%.0f %.0f", $3, b ? $b : 0 }'
}
[ -x "$bin/x11_flood" ] || { echo "compare: no $bin/x11_flood; build first" >&2; exit 2; }
read -r step_offscreen _ <<<"$(step_us offscreen)"
read -r step_xvfb step_bytes <<<"$(step_us xcb)"
"$bin/x11_flood" &
busy_client=$!
pids+=("$busy_client")
sleep 0.5
read -r step_busy _ <<<"$(step_us xcb)"
kill "$busy_client"

# ---- plug-in at the limits, burst memory, the voice -----------------------------------------
median_of() {  # benchmark, filter, column of the csv (3 real time), extra arguments...
  local bench=$1 filter=$2
  shift 2
  QT_QPA_PLATFORM=offscreen "$bin/$bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv "$@" 2>/dev/null |
    awk -F, '/_median"/ { printf "%.2f", $3 }'
}
# The step's time is the benchmark's time; the counter is the time until the ticket shows.
preview_step() {  # benchmark; prints "step complete" in ms
  QT_QPA_PLATFORM=offscreen "$bin/ticket_bench" --benchmark_filter="^$1(/|\$)" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"until_complete_ms\"") c = i }
             /_median"/ && c { printf "%.2f %.1f", $3, $c }'
}
read -r plugin_texts plugin_texts_complete <<<"$(preview_step BM_PreviewStepAtLimitsTexts)"
read -r plugin_pictures plugin_pictures_complete <<<"$(preview_step BM_PreviewStepAtLimitsPictures)"
plugin_fast=$(median_of ticket_bench '^BM_PreviewFastStepsAtLimitsTexts$')
voice_first=$(median_of sound_bench '^BM_SpeechFirstAudibleSample(/|$)')
wav_engine=$(median_of sound_bench '^BM_WavEngineLatency(/|$)')
midi_engine=$(median_of sound_bench '^BM_MidiEngineLatency(/|$)')
kept_after() {  # the memory kept after the remote_bench benchmark $1, in MiB
  dbus-run-session -- "$bin/remote_bench" --benchmark_filter="^$1(/|\$)" --benchmark_format=csv 2>/dev/null |
    awk -F, -v want=kept_growth_MiB 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"" want "\"") c = i }
                                     NR == 2 && c { printf "%.1f", $c }'
}
burst=$(kept_after BM_StateBurstMemory)
flood=$(kept_after BM_MixedFloodMemory)

on="[$cores cores]"
echo "$on scroll at Speed 200: Q58 $q58_scroll % of a core, the scroll loop $loop_scroll %;" \
     "ratio $(ratio "$q58_scroll" "$loop_scroll") (target at most 0.10: $(verdict "$(ratio "$q58_scroll" "$loop_scroll")" 0.10))"
echo "$on start-up until both windows are mapped: Q58 $q58_up ms, a minimal Qt program $minimal_up ms (medians of $runs);" \
     "ratio $(ratio "$q58_up" "$minimal_up");" \
     "a Qt program with Q58's controls $census_up ms, ratio $(ratio "$census_up" "$minimal_up");" \
     "Q58 against it $(ratio "$q58_up" "$census_up")"
echo "$on start-up until both windows are completely drawn: Q58 $q58_drawn ms, a Qt program with Q58's controls" \
     "$census_drawn ms (medians of $runs, from the X server's damage events);" \
     "ratio $(ratio "$q58_drawn" "$census_drawn") (target at most 1.0: $(verdict "$(ratio "$q58_drawn" "$census_drawn")" 1.0))"
echo "$on peak memory: Q58 $q58_started MiB started, $q58_stepped MiB after a reset and five steps," \
     "$q58_peak MiB after an announcement; a minimal Qt program $minimal_peak MiB" \
     "(target under 60: $(verdict "$q58_peak" 59.99))"
echo "$on resident memory during the announcement (highest of samples every 10 ms): $q58_private_peak MiB private" \
     "(target under 16: $(verdict "$q58_private_peak" 15.99)), $q58_files_peak MiB mapped from files;" \
     "after it: $q58_private MiB private, $q58_files MiB from files, $q58_now MiB in all (target under 60: $(verdict "$q58_now" 59.99))"
echo "$on data step until both windows are repainted, preview open: $step_offscreen us offscreen" \
     "(median of 5; target under 1000: $(verdict "$step_offscreen" 999)), $step_xvfb us on Xvfb" \
     "(target under 1000: $(verdict "$step_xvfb" 999)), $step_busy us on Xvfb kept busy by another client" \
     "(target under 1000: $(verdict "$step_busy" 999)); $step_bytes bytes to the X server a step"
echo "$on the preview's part of a data step with a plug-in at the format's limits:" \
     "256 largest texts $plugin_texts ms (target under 16.7: $(verdict "$plugin_texts" 16.7))," \
     "the ticket drawn off the step and complete after $plugin_texts_complete ms" \
     "(within a frame: $(verdict "$plugin_texts_complete" 16.7)), steps back to back $plugin_fast ms;" \
     "256 pictures of 4000 x 4000 $plugin_pictures ms (target under 16.7: $(verdict "$plugin_pictures" 16.7))," \
     "complete after $plugin_pictures_complete ms (within a frame: $(verdict "$plugin_pictures_complete" 16.7))"
echo "$on memory kept after 10,000 pipelined State() calls: $burst MiB (target within 10: $(verdict "$burst" 10));" \
     "after four clients' floods of 10,000 mixed calls each: $flood MiB (target within 10: $(verdict "$flood" 10))"
echo "$on the voice's first audible sample in the mix: $voice_first ms after the call to speak" \
     "(the dummy driver's first block comes after about 10 ms)"
echo "$on the sound slots' own latency, from the call to play to the first audible sample in the mix," \
     "the driver's period left out: WAV $wav_engine ms, MIDI $midi_engine ms (medians of 5)"
