#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Draws the pictures of docs/route-editor.md afresh: q58-editor on a copy of sample route 0, each
# of its parts, in a virtual X server.
# Usage: scripts/make-editor-images.sh   (after scripts/build.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}
images=$top/docs/images

if [ -z "${TENLIO_DOC_DISPLAY:-}" ]; then
  TENLIO_DOC_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$work/routes" "$HOME"
cp "$build/data/sample/0.hy3" "$build/data/sample/0tp.csv" "$build/data/sample/yomi.csv" \
   "$build/data/sample/12.hy3" "$work/routes/"
# A fare rule beside route 0 with its stops' distances, as the rule dialog shows it.
{
  printf 'basis = km\nfare = 180\nstep = 2 0.5 10\nround = 10 up\n'
} >"$work/routes/0fare.txt"

SDL_AUDIODRIVER=dummy "$build/bin/q58-editor" "$work/routes" 0 2>/dev/null &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Route 0" | head -n 1)
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 2
keys() { xdotool key --clearmodifiers --delay 80 "$@"; sleep 0.6; }
shot() { import -window "$win" "$images/$1"; }

# The third stop selected: the stops, the fare chart, the problems and the preview.
keys Down Down
shot editor-window.png
# A fare over 9999 and one that falls, in the chart: the problems list them.
xdotool mousemove --window "$win" 700 150 click 1
sleep 0.5
xdotool mousemove --window "$win" 700 150 click 1
sleep 0.5
keys 1 2 3 4 5 Return
sleep 1
shot editor-problems.png
keys ctrl+z
keys alt+h
shot editor-child-fares.png
keys alt+u
shot editor-columns.png
keys alt+a
shot editor-announcements.png
keys alt+r
shot editor-readings.png
keys alt+f
keys ctrl+shift+f
rule=$(timeout 10 xdotool search --sync --onlyvisible --name "^Fill from a fare rule$" | head -n 1)
sleep 0.5
import -window "$rule" "$images/editor-fare-rule.png"
keys Escape
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 0.5
keys ctrl+r
list=$(timeout 10 xdotool search --sync --onlyvisible --name "^Routes in " | head -n 1)
sleep 0.5
import -window "$list" "$images/editor-routes.png"
keys Escape
# Smaller copies for the page.
for picture in "$images"/editor-*.png; do
  mogrify -strip "$picture"
done
