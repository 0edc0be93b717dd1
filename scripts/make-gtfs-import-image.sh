#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Draws docs/images/editor-gtfs-import.png afresh: q58-editor's File ▸ Import from GTFS-JP on the
# test feed zipped, a pattern of route R10 chosen, in a virtual X server.
# Usage: scripts/make-gtfs-import-image.sh   (after scripts/build.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}

if [ -z "${TENLIO_DOC_DISPLAY:-}" ]; then
  TENLIO_DOC_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1400x1000x24" "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$work/routes" "$HOME"
(cd "$top/tests/gtfs/data/feed" && python3 -m zipfile -c "$work/wakaba-bus.zip" ./*.txt)

SDL_AUDIODRIVER=dummy "$build/bin/q58-editor" "$work/routes" 10 2>/dev/null &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Route 10" | head -n 1)
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
sleep 1
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep "${3:-1}"; }
# File ▸ Import from GTFS-JP…; the empty new route is not kept.
click 19 8
click 100 253 2
click 692 408 2
xdotool type --delay 10 "$work/wakaba-bus.zip"
xdotool key Return
sleep 3
# The first stop pattern of the first route.
click 281 186 3
dialog=$(xdotool search --onlyvisible --name "^Import from GTFS-JP" | head -n 1)
import -window "$dialog" "$top/docs/images/editor-gtfs-import.png"
