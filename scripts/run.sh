#!/usr/bin/env bash
# Sets up, builds and starts the simulator on the bundled sample data.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}

"$top/scripts/build.sh"
# The sample routes are built into build/data/sample. The program reads route files from the
# current folder until another folder is set in its options, so pressing リセット with nothing
# entered loads the sample route 0. Its settings are kept in build/bin/Q58.in4.
cd "$build/data/sample"
exec "$build/bin/Q58"
