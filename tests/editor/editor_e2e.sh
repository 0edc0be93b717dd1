#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real q58-editor in Xvfb, driven from the keyboard with xdotool, makes route 5 in an empty
# folder: ten stops issuing eight ticket numbers, their fare zones, the fare chart from a zone
# rule, the announcements and one reading. The route's files are checked with hy3tool and the
# formats' readers, then the real Q58 loads the route and is reset to a stop by the editor's
# "Show in the simulator" over a session bus of their own.
# Usage: editor_e2e.sh q58-editor Q58 q58ctl hy3tool x11_wait_window
set -eu
if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
  TENLIO_E2E_DISPLAY=1 exec timeout 170 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1400x1000x24" \
    dbus-run-session -- "$0" "$@"
fi
editor=$(realpath "$1") q58=$(realpath "$2") ctl=$(realpath "$3") hy3tool=$(realpath "$4") x11_wait=$(realpath "$5")

. "$(dirname "$(realpath "$0")")/../e2e/scratch.sh"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config LANG=C.UTF-8
mkdir -p "$work/bin" "$work/routes" "$HOME"
cp "$q58" "$work/bin/Q58"
routes=$work/routes

fail=0
problem() { echo "FAIL: $*"; fail=1; }
has() { grep -qF -- "$2" "$1" || problem "$3: no $2 in $(head -c 400 "$1")"; }
# The editor's window, found by the start of its title.
window() { xdotool search --sync --onlyvisible --name "^Route 5" | head -1; }
keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }

# The kana the test types get keys of their own before the editor reads the keymap: xdotool would
# otherwise map each one at the moment it types it, and a program may read the key before the
# new mapping.
reading=ホンマチ
code=250
for ((i = 0; i < ${#reading}; i++)); do
  xmodmap -e "keycode $code = $(printf 'U%04X' "'${reading:$i:1}")"
  code=$((code + 1))
done

"$editor" "$routes" 5 2>"$work/editor.log" &
pids+=($!)
win=$(timeout 30 bash -c "$(declare -f window); window") || { cat "$work/editor.log"; echo "FAIL: no editor window"; exit 1; }
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 1

# Ten stops: stops 3 and 7 share the ticket of the stop before them.
names=(JR-Ekimae Honmachi Honmachi-2 Shiyakusho Byoin Koen Koen-Kita Danchi Gakko Shako)
for i in "${!names[@]}"; do
  if [ "$i" = 2 ] || [ "$i" = 6 ]; then keys ctrl+shift+j; else keys ctrl+shift+i; fi
  type_text "${names[$i]}"
  keys Return
done
# Their fare zones, in the Zone / km column from the first stop down.
zones=(0 0 1 1 2 2 2 3 3 4)
keys ctrl+Home Right Right Right
for zone in "${zones[@]}"; do
  type_text "$zone"
  keys Return Down
done
# Stop 2's reading, in the Reading column.
keys ctrl+Home Down Right Right F2 ctrl+a
type_text "$reading"
keys Return

# The fare rule: 170 yen, 210 from one zone, 250 from two, then 40 more a zone beyond two.
keys ctrl+shift+f
rule=$("$x11_wait" "Fill from a fare rule" 10) || problem "no fare rule dialog"
keys Tab ctrl+a
type_text "170"
keys Tab
type_text "1 210"
keys Return
type_text "2 250"
keys Tab
type_text "2"
keys Tab
type_text "1"
keys Tab
type_text "40"
keys Return
for _ in $(seq 100); do xdotool search --onlyvisible --name "^Fill from a fare rule$" >/dev/null || break; sleep 0.1; done
# Without a window manager the focus does not come back by itself when the dialog closes.
focus() { xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"; sleep 0.5; }
focus

keys ctrl+shift+a   # an announcement for each stop
keys ctrl+s
# Every file of the save, with a wide margin for a loaded machine.
for _ in $(seq 300); do
  [ -f "$routes/5.hy3" ] && [ -f "$routes/5tp.csv" ] && [ -f "$routes/yomi.csv" ] && [ -f "$routes/5fare.txt" ] && break
  sleep 0.1
done

# ---- the files --------------------------------------------------------------------------------
"$hy3tool" check "$routes/5.hy3" >"$work/check" 2>&1 || true
has "$work/check" "Loaded 10 records" "hy3tool check"
"$hy3tool" show "$routes/5.hy3" >"$work/show" 2>&1 || problem "hy3tool show failed"
cut -f2,3 "$work/show" >"$work/tickets"
printf '%s\n' "1	JR-Ekimae" "2	Honmachi" "2	Honmachi-2" "3	Shiyakusho" "4	Byoin" "5	Koen" "5	Koen-Kita" \
  "6	Danchi" "7	Gakko" "8	Shako" >"$work/tickets.want"
cmp -s "$work/tickets" "$work/tickets.want" || problem "stops and tickets: $(diff "$work/tickets.want" "$work/tickets" | head -5)"
# The last stop (zone 4): ticket 1 (zone 0) pays 250 + 2 * 40, ticket 3 (zone 1) 250 + 40,
# ticket 4 (zone 2) 250, ticket 6 (zone 3) 210, ticket 8 (its own) 170.
last=$(sed -n 10p "$work/show" | cut -f4-11)
[ "$last" = "$(printf '330\t330\t290\t250\t250\t210\t210\t170')" ] || problem "the last stop's fares: $last"
first=$(sed -n 1p "$work/show" | cut -f4-5)
[ "$first" = "$(printf '170\t0')" ] || problem "the first stop's fares: $first"
iconv -f CP932 -t UTF-8 "$routes/5tp.csv" >"$work/tape" || problem "5tp.csv is not code page 932"
[ "$(wc -l <"$work/tape")" = 10 ] || problem "5tp.csv has $(wc -l <"$work/tape") lines, not 10"
has "$work/tape" '"次は、終点、Shakoです。",1,1' "the last announcement"
grep -q $'\r$' "$routes/5tp.csv" || problem "5tp.csv lines do not end in CR LF"
iconv -f CP932 -t UTF-8 "$routes/yomi.csv" >"$work/yomi" 2>/dev/null || problem "no yomi.csv in code page 932"
has "$work/yomi" "Honmachi,ホンマチ" "the reading"
has "$routes/5fare.txt" "band = 2 250" "the fare rule file"
has "$routes/5fare.txt" "stop = 4 Shako" "the fare rule file"

# ---- the simulator loads it -------------------------------------------------------------------
cd "$routes"   # Q58's empty fare-data folder setting reads the current folder
SDL_AUDIODRIVER=dummy "$work/bin/Q58" 2>"$work/q58.log" &
pids+=($!)
"$x11_wait" "集中操作盤" 20 >/dev/null || problem "Q58 shows no panel"
for _ in $(seq 100); do "$ctl" state >/dev/null 2>&1 && break; sleep 0.1; done
"$ctl" reset 5 >"$work/out" 2>&1 || problem "q58ctl reset 5: $(cat "$work/out")"
"$ctl" state >"$work/state" 2>&1
has "$work/state" '"route":"5","section":1,"row":1,"stop_name":"JR-Ekimae","ticket_no":1' "Q58 at the first stop"
has "$work/state" '"fares":[" 170"' "Q58's first fare"

# "Show in the simulator" at the fourth stop.
focus
keys ctrl+Home Down Down Down F9
for _ in $(seq 300); do
  "$ctl" state >"$work/state" 2>&1 || true
  grep -qF '"row":4' "$work/state" && grep -qF '"resetting":false' "$work/state" && break
  sleep 0.1
done
has "$work/state" '"route":"5","section":4,"row":4,"stop_name":"Shiyakusho","ticket_no":3' "Q58 shown at stop 4"

if [ "$fail" != 0 ]; then
  echo "--- editor log"; cat "$work/editor.log"
  echo "--- show"; cat "$work/show" | cut -f1-12
  import -window root "/tmp/editor_e2e_failed.png" 2>/dev/null || true
fi
exit "$fail"
