#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The web server's figures (web_figures.py) in an X server and on a session bus of their own.
# Usage: bench/web/web_figures.sh [SECONDS]
set -eu
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  python3 "$(dirname "$(realpath "$0")")/web_figures.py" "$@"
