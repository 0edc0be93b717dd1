# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced as the first step of a script that needs an X display of its own: runs the script again
# inside a new Xvfb of 1280 x 1024 unless it already runs in one. Usage: source own-display.sh "$@"
if [ -z "${TENLIO_OWN_DISPLAY:-}" ]; then
  TENLIO_OWN_DISPLAY=1 exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" "$0" "$@"
fi
