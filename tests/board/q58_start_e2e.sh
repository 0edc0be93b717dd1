#!/bin/bash
# Starts the real Q58 in Xvfb without a settings file and checks the screen: the board at the
# top-left corner with its corners cut, the built-in panel, blank cells and the white labels.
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
xdotool search --sync --onlyvisible --name "^Tenlio" >/dev/null
sleep 2
import -window root screen.png
kill "$pid"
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
exit $fail
