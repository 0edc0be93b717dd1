#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the real Q58 in Xvfb without a settings file and checks the screen: the board at the
# top-left corner with its corners cut, the built-in panel, blank cells and the white labels; then
# drags the board by its surface, and presses on a fare cell, which does not move it.
set -eu
q58=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$q58" "$work/Q58"   # a folder of its own, so no earlier settings file is read

cat > "$work/run.sh" <<'INNER'
set -eu
cd "$1"
convert -size 1024x768 xc:'#3366aa' backdrop.png
display -window root backdrop.png &
sleep 1
./Q58 & pid=$!
board=$(xdotool search --sync --onlyvisible --name "^Tenlio" | head -1)
sleep 2
import -window root screen.png
drag() {  # from, to
    xdotool mousemove $1 mousedown 1; sleep 0.3
    xdotool mousemove $2; sleep 0.3
    xdotool mouseup 1; sleep 0.5
    xdotool getwindowgeometry "$board" | sed -n 's/ *Position: \([0-9]*,[0-9]*\).*/\1/p' >> positions
}
drag "5 200" "105 300"   # the surface left of the grid
drag "166 234" "300 400" # fare cell 1, now at 140,224
kill "$pid"
wait "$pid" || true  # it saves its settings first
INNER
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/run.sh" "$work" 2>/dev/null

pixel() { convert "$work/screen.png" -format "%[pixel:p{$1}]" info:; }
fail=0
expect() {  # point, expected colour, what
    local got
    got=$(pixel "$1")
    if [ "$got" != "$2" ]; then echo "at $1 ($3): $got, expected $2"; fail=1; fi
}
expect 0,0 "srgb(51,102,170)" "corner cut"
expect 623,424 "srgb(51,102,170)" "corner cut"
expect 624,10 "srgb(51,102,170)" "right of the board"
expect 1,0 "srgb(0,0,0)" "top band"
expect 300,410 "srgb(0,0,0)" "bottom band"
expect 40,124 "srgb(128,128,128)" "fare cell 1, blank"
# Label 1 (40,109 52x16) shows a white "１".
white=$(convert "$work/screen.png" -crop 52x15+40+109 -colorspace gray -threshold 70% -format "%[fx:mean*w*h]" info:)
if [ "$(printf '%.0f' "$white")" -lt 5 ]; then echo "label 1 is not white"; fail=1; fi
positions=$(tr '\n' ' ' < "$work/positions")
if [ "$positions" != "100,100 100,100 " ]; then echo "board positions after the drags: $positions"; fail=1; fi
exit $fail
