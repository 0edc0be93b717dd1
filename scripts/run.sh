#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and starts the simulator on the bundled sample data. Arguments go to Q58
# (Q58 --help lists them).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}

"$top/scripts/build.sh"
# A first run starts from the build's first-run settings: the sample route and broadcast data in
# build/data/sample, the bundled sounds and a sample ticket. They are put in place only when there
# is no settings file yet, so settings of your own are never overwritten; delete build/bin/Q58.in4
# to start from them again. The route files are also found from the current folder, where an
# empty fare-data folder setting looks, so リセット with nothing entered loads sample route 0.
settings=$build/bin/Q58.in4
if [ ! -e "$settings" ] && [ ! -L "$settings" ]; then
  cp "$build/data/first-run.in4" "$settings"
fi
cd "$build/data/sample"
exec "$build/bin/Q58" "$@"
