#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs web_browser_e2e.py in an X server and on a session bus of its own.
# Usage: web_browser_e2e.sh Q58 q58ctl SAMPLE-FOLDER x11_wait_window [PICTURES-FOLDER]
set -eu
exec timeout 300 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1024x768x24" \
  dbus-run-session -- python3 -B "$(dirname "$(realpath "$0")")/web_browser_e2e.py" "$@"
