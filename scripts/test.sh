#!/usr/bin/env bash
# Sets up, builds and runs every test; exits non-zero when any test fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}

# A warning or a formatting difference fails the run as a failing test does.
"$top/scripts/build.sh" -DTENLIO_WERROR=ON
"$top/scripts/check-format.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
