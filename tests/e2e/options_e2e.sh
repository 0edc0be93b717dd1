#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The options dialog in the real Q58 under Xvfb: 設定... opens it, a page button brings its page to
# the front, Enter in a text box keeps it there, a fare-data folder typed into Text2(0) and OK make the next reset load the route from
# that folder; after a confirmed close and a restart the dialog shows the folder again.
# Usage: options_e2e.sh Q58 q58-render x11_close SAMPLE-FOLDER x11_wait_window
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  TENLIO_E2E_DISPLAY=1 exec timeout 100 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi
q58=$(realpath "$1") render=$(realpath "$2") x11_close=$(realpath "$3") sample=$(realpath "$4")
x11_wait=$(realpath "$5")

. "$(dirname "$(realpath "$0")")/scratch.sh"
# The route lies only in a folder of its own: with the fare-data folder empty the program looks in
# the current folder, which holds nothing.
mkdir -p "$work/bin" "$work/elsewhere" "$work/routes" "$work/ref"
cp "$q58" "$work/bin/Q58"
cp "$sample/0.hy3" "$work/routes/"
cd "$work/elsewhere"

fail=0
problem() { echo "FAIL: $*"; fail=1; }

"$render" chimei --text "JR若葉台駅" --tsugiwa-mode 0 --font-mode 0 --tsugiwa-font-mode 0 \
  --back 0x808080 --fore 0x00FFFF --tsugiwa-color 0x00FFFF -o "$work/ref/stop1.png" 2>/dev/null

# A shown window by its exact _NET_WM_NAME, the title's UTF-8 bytes whatever the locale.
wait_window() { "$x11_wait" "$1" "${2:-15}" || true; }
# Waits until no window of this name has shown for a second, for up to 15 seconds.
wait_gone() {
  local i
  for i in $(seq 1 15); do
    "$x11_wait" "$1" 1 >/dev/null || return 0
    sleep 0.2
  done
  return 1
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# Runs the command until it succeeds, for up to 15 seconds.
eventually() {
  local i
  for i in $(seq 1 75); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
# The colour of one pixel of a window's picture, as "r,g,b".
pixel() {
  import -window "$1" "$work/pixel.png"
  convert "$work/pixel.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
pixel_is() { [ "$(pixel "$1" "$2" "$3")" = "$4" ]; }
pixel_is_not() { [ "$(pixel "$1" "$2" "$3")" != "$4" ]; }
# Crops a part of a window's picture into a file.
crop() {
  import -window "$1" "$work/whole.png"
  convert "$work/whole.png" -crop "$2" +repage "$3"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
# Text2(0) as it stands once it has stopped changing.
text2_settled() {
  crop "$options" "$text2_crop" "$work/text2-a.png"
  sleep 0.3
  crop "$options" "$text2_crop" "$1"
  same_picture "$work/text2-a.png" "$1"
}
text2_is() {
  crop "$options" "$text2_crop" "$work/text2-now.png"
  same_picture "$work/text2-now.png" "$1"
}
first_stop_shown() {
  import -window root "$work/root.png"
  convert "$work/root.png" -crop 432x56+140+26 +repage "$work/line.png"
  same_picture "$work/line.png" "$work/ref/stop1.png"
}
open_options() {
  click "$panel" 258 160   # 設定...
  options=$(wait_window "オプション")
  [ -n "$options" ] || { problem "the options dialog did not open"; exit 1; }
}
# Text2(0) on page 0, in the dialog's own pixels.
text2_crop=443x21+128+58

# ---- first run: pages, the folder, OK, a reset from that folder -------------------------------
start_q58
open_options
# The preview digit's grey (128) on page 2 stands where page 0 has only the dialog's grey.
eventually pixel_is "$options" 300 360 "192,192,192" || problem "the dialog is not drawn"
pixel_is_not "$options" 561 51 "128,128,128" || problem "page 2 in front at first"
click "$options" 48 143    # Option1(2)
eventually pixel_is "$options" 561 51 "128,128,128" || problem "page 2 not brought to the front"
# Enter in a text box of another page neither brings the first page back nor closes the dialog.
click "$options" 48 256    # Option1(4)
eventually pixel_is_not "$options" 561 51 "128,128,128" || problem "page 4 not brought to the front"
click "$options" 415 33    # into txtSelectSound(0)
page4_settled() {
  crop "$options" 560x150+100+120 "$work/page4-a.png"
  sleep 0.3
  crop "$options" 560x150+100+120 "$work/page4.png"
  same_picture "$work/page4-a.png" "$work/page4.png"
}
eventually page4_settled || problem "page 4 does not settle"
xdotool key Return
sleep 0.5
if [ -n "$(wait_window "オプション" 1)" ]; then
  crop "$options" 560x150+100+120 "$work/page4-enter.png"
  same_picture "$work/page4.png" "$work/page4-enter.png" || problem "Enter in a text box changed the page"
else
  problem "Enter in a text box closed the dialog"
  exit 1
fi
click "$options" 48 30     # Option1(0)
eventually pixel_is_not "$options" 561 51 "128,128,128" || problem "page 0 not brought back"
click "$options" 300 68    # into Text2(0)
xdotool type --delay 20 "$work/routes"
xdotool key Tab            # on to the folder picker button, so that no cursor shows
eventually text2_settled "$work/typed-text2.png" || problem "Text2(0) does not settle"
click "$options" 579 355   # OK
wait_gone "オプション" || problem "OK did not close the dialog"

click "$panel" 70 103      # リセット: route 0 from its first stop, after the three-second pause
eventually first_stop_shown || problem "the first stop of the route in $work/routes is not shown"
"$x11_wait" "Tenlio" 1 >/dev/null && problem "the reset showed a message"

"$x11_close" "$panel"
question=$(wait_window "Tenlioの終了確認")
xdotool windowfocus --sync "$question" key Return
timeout 10 tail --pid="$pid" -f /dev/null || problem "Q58 did not end after the close was confirmed"

# ---- second run: the dialog shows the folder again ---------------------------------------------
start_q58
open_options
eventually text2_is "$work/typed-text2.png" || problem "Text2(0) after the restart differs from what was typed"
blank=$(convert "$work/typed-text2.png" -format "%[fx:minima.r<0.5 ? 1 : 0]" info:)
[ "$blank" = "1" ] || problem "Text2(0) showed no text"
click "$options" 579 355

[ "$fail" = 0 ] && echo "options: all checks passed"
exit "$fail"
