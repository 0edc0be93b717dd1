#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A normal run writes at most one line on stderr: on a machine whose sound output cannot open
# (here an ALSA device that does not exist), and without XDG_RUNTIME_DIR, the line that says that
# sound is off, and nothing from the libraries below.
# Usage: quiet_stderr_e2e.sh Q58 FIRST-RUN-SETTINGS x11_wait_window
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  TENLIO_E2E_DISPLAY=1 exec timeout 80 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$0" "$@"
fi
q58=$(realpath "$1") first=$(realpath "$2") x11_wait=$(realpath "$3")

. "$(dirname "$(realpath "$0")")/scratch.sh"
mkdir -p "$work/bin"
cp "$q58" "$work/bin/Q58"
cp "$first" "$work/bin/Q58.in4"   # the bundled sounds: a key click opens the output
cd "$work"

fail=0
problem() { echo "FAIL: $*"; fail=1; }
wait_window() { "$x11_wait" "$1" "${2:-15}" || true; }

start_q58 -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=alsa AUDIODEV=hw:97
[ -n "$panel" ] || problem "no panel"
xdotool mousemove --window "$panel" 70 103 click 1   # リセット: the key click and the set sound
sleep 4
xdotool mousemove --window "$panel" 205 58 click 1   # データ送り, after the output was tried again
sleep 2
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true

lines=$(wc -l <"$work/q58.log")
[ "$lines" -le 1 ] || problem "$lines lines on stderr: $(head -c 600 "$work/q58.log")"
grep -q "sound is off" "$work/q58.log" || problem "nothing says that sound is off: $(head -c 300 "$work/q58.log")"

[ "$fail" = 0 ] && echo "quiet stderr: all checks passed"
exit "$fail"
