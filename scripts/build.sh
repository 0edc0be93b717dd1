#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up the machine and builds Tenlio into build/ (or the folder given as $TENLIO_BUILD_DIR).
# Arguments are passed on to CMake's configure step (for example -DTENLIO_WERROR=OFF). Warnings
# are errors, as for the tests, so that the run and the test command share one build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_BUILD_DIR:-$top/build}

"$top/scripts/setup.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTENLIO_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
