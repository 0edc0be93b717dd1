#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up, builds and runs every test; exits non-zero when any test fails. Then builds the Debian
# package twice and checks it (scripts/check-package.sh), builds again with the sanitizers into
# build-asan/, runs every test there once more and runs each fuzz target for 20 seconds from its
# seeds. `test.sh --quick` stops after the first run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}

# A warning (build.sh builds with -Werror) or a formatting difference fails the run as a failing
# test does.
"$top/scripts/build.sh"
"$top/scripts/check-format.sh"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600
[ "${1:-}" != "--quick" ] || exit 0

"$top/scripts/check-package.sh"

"$top/scripts/test-sanitized.sh"
"$top/scripts/fuzz.sh" 20
