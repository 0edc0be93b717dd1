# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers of the checks here, sourced by them. The end-to-end ones run in Xvfb with no window manager,
# where the board of a first start lies at the screen's top-left corner.

# Runs the calling script again inside a display of its own (a number of its own, so that tests
# run side by side do not race for one), unless it runs in one already.
in_xvfb() {
  if [ -z "${TENLIO_E2E_DISPLAY:-}" ]; then
    TENLIO_E2E_DISPLAY=1 exec timeout 150 xvfb-run -a -n $((1000 + $$ % 800)) -s "-screen 0 1024x768x24" "$@"
  fi
}

# The id of the window titled exactly $1 (its _NET_WM_NAME, whatever the locale), waiting up to
# 20 s for it with x11_wait_window, which the script names in $x11_wait.
wait_window() { "$x11_wait" "$1" 20 || true; }

# Waits up to 30 s for the board to show the sample route's first stop on its stop-name line,
# drawn as q58-render ($1) draws it in the colours the options start with; $2 is a scratch folder.
wait_first_stop() {
  "$1" chimei --text "JR若葉台駅" --tsugiwa-mode 0 --font-mode 0 --tsugiwa-font-mode 0 \
    --back 0x808080 --fore 0x00FFFF --tsugiwa-color 0x00FFFF -o "$2/stop1.png"
  for _ in $(seq 1 60); do
    import -window root -crop 432x56+140+26 +repage "$2/line.png"
    [ "$(compare -metric AE "$2/line.png" "$2/stop1.png" null: 2>&1)" = 0 ] && return 0
    sleep 0.5
  done
  return 1
}

# Notes a failed check in $fail.
fail=0
problem() { echo "FAIL: $*"; fail=1; }
