#!/usr/bin/env bash
# Sets up, builds and starts the simulator on the bundled sample data.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}

"$top/scripts/build.sh"
# The sample route, its broadcast data and sounds are in build/data/sample; the program reads
# route files from the current folder until another folder is set in its options.
cd "$build/data/sample"
if [ -x "$build/bin/Q58" ]; then
  exec "$build/bin/Q58"
fi
exec "$build/bin/hy3tool" show 0.hy3
