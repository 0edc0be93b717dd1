#!/bin/bash
# The numbered-ticket preview of the real Q58 in Xvfb: a settings file names the sample barcode
# ticket; after リセット the open preview shows the ticket of stop 1, and after データ送り that of
# stop 2, each exactly as q58-render draws it.
# Usage: ticket_preview_e2e.sh Q58 q58-render ticket_settings SAMPLE-FOLDER PLUGIN-FOLDER
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  TENLIO_E2E_DISPLAY=1 exec timeout 80 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" "$0" "$@"
fi
q58=$(realpath "$1") render=$(realpath "$2") settings=$(realpath "$3") sample=$(realpath "$4") plugins=$(realpath "$5")

work=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
[ -z "${TENLIO_E2E_KEEP:-}" ] || trap 'echo "kept $work"' EXIT
mkdir -p "$work/bin" "$work/data"
cp "$q58" "$work/bin/Q58"
cp "$sample/0.hy3" "$work/data/"
cp "$plugins/barcode.4SP" "$work/data/"
cd "$work/data"
"$settings" "$work/bin/Q58.in4" "$work/data/barcode.4SP" 300 400

fail=0
problem() { echo "FAIL: $*"; fail=1; }

# The ticket of stop n of route 0 (ticket number n), the first company chosen.
for n in 1 2; do
  "$render" ticket "$work/data/barcode.4SP" --route 0 --ticket "$n" --row "$n" --company 0 -o "$work/ticket$n.png" 2>/dev/null
done

wait_window() { timeout 15 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }
# Waits until the preview (220 x 118 at 361,26 of the panel) shows the ticket, or 20 s pass.
shows() {
  local diff=unknown
  for _ in $(seq 1 40); do
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "220x118+$((X + 361))+$((Y + 26))" +repage "$work/part.png"
    diff=$(compare -metric AE "$work/part.png" "$work/$1.png" null: 2>&1) || true
    [ "$diff" = "0" ] && return 0
    sleep 0.5
  done
  problem "the preview does not show $1: $diff pixels differ"
}
click() { xdotool mousemove --window "$panel" "$1" "$2" click 1; }

"$work/bin/Q58" 2>>"$work/q58.log" &
pid=$!
panel=$(wait_window "^集中操作盤$")
[ -n "$panel" ] || { echo "FAIL: no panel"; exit 1; }
for _ in $(seq 1 40); do
  eval "$(xdotool getwindowgeometry --shell "$panel")"
  [ "$X,$Y,$WIDTH" = "300,400,594" ] && break
  sleep 0.25
done
[ "$X,$Y,$WIDTH" = "300,400,594" ] || problem "the panel is not open where the settings put it: $X,$Y ${WIDTH}"

click 70 103        # リセット: route 0 from section 1
shows ticket1
click 205 58        # データ送り
shows ticket2

[ "$fail" = 0 ] && echo "ticket preview: all checks passed"
exit "$fail"
