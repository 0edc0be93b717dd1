#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Q58 in Xvfb, ended without a confirmed close: by SIGTERM, SIGINT and SIGHUP it saves its
# settings and exits with 0; when its X server goes away it still saves them.
# Usage: unattended_end_e2e.sh Q58
set -u
q58=$1
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
fail=0

# Starts Q58 on display $1 in a folder of its own ($2), so it has no settings file yet (or with
# the further arguments), and waits until its windows are up.
start() {
    mkdir -p "$2"
    cp "$q58" "$2/Q58"
    (cd "$2" && DISPLAY=$1 SDL_AUDIODRIVER=dummy exec ./Q58 "${@:3}" 2>"$2/stderr") &
    pid=$!
    if ! DISPLAY=$1 timeout 60 xdotool search --sync --onlyvisible --name "^Tenlio" >/dev/null; then
        echo "$2: no window"; fail=1
    fi
    sleep 1  # the settings are read once the windows show
}

# Waits up to 60 s for the program to end and gives its exit status.
finish() {
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then kill -9 "$pid"; echo "$1: did not end"; fail=1; fi
    wait "$pid"
}

new_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    xvfb=$!
    # Xvfb writes its display number once it takes connections; a loaded machine may take a while.
    for _ in $(seq 600); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.1; done
    display=":$(head -1 "$work/display")"
    [ "$display" != ":" ] || { echo "Xvfb did not start within 60 s"; exit 1; }
}

for signal in TERM INT HUP; do
    new_display
    start "$display" "$work/$signal"
    kill -"$signal" "$pid"
    finish "$signal"; status=$?
    [ "$status" -eq 0 ] || { echo "SIG$signal: exit status $status"; fail=1; }
    [ -s "$work/$signal/Q58.in4" ] || { echo "SIG$signal: no settings saved"; fail=1; }
    kill "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=
done

# A settings path that is a named pipe: refused at the start with a message box, which a signal
# does not wait for; the save is refused as well, and the pipe stays.
new_display
mkdir -p "$work/pipe" && mkfifo "$work/pipe/Q58.in4"
start "$display" "$work/pipe" --settings Q58.in4
kill -TERM "$pid"
finish "SIGTERM with a pipe for settings"; status=$?
[ "$status" -eq 0 ] || { echo "SIGTERM with a pipe for settings: exit status $status"; fail=1; }
[ -p "$work/pipe/Q58.in4" ] || { echo "the pipe given as settings was replaced"; fail=1; }
grep -q "エラー Code:75" "$work/pipe/stderr" || { echo "no refusal of the pipe on stderr"; fail=1; }
kill "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=

new_display
start "$display" "$work/lost"
kill -9 "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=
finish "X server gone"
[ -s "$work/lost/Q58.in4" ] || { echo "X server gone: no settings saved"; cat "$work/lost/stderr"; fail=1; }
exit $fail
