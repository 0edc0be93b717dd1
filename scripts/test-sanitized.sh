#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Tenlio with clang's AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (and
# the fuzz targets) into build-asan/, and runs every test there once more. Any sanitizer report,
# also from a program a test starts whose exit status the test does not look at, fails the run.
# The folder is $TENLIO_ASAN_BUILD_DIR when set.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_ASAN_BUILD_DIR:-$top/build-asan}

"$top/scripts/setup.sh"
CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTENLIO_SANITIZE=ON -DTENLIO_FUZZ=ON -DTENLIO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
# shellcheck source=scripts/sanitizer-options.sh
source "$top/scripts/sanitizer-options.sh"
export ASAN_OPTIONS="$ASAN_OPTIONS:log_path=$reports/report"
export UBSAN_OPTIONS="$UBSAN_OPTIONS:log_path=$reports/report"

status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 900 || status=$?
# A file with warnings alone (a program killed by its test while it symbolised a stack) is no report.
if found=$(grep -lE "ERROR: |runtime error|SUMMARY: " "$reports"/report.* 2>/dev/null); then
  echo "test-sanitized: sanitizer reports:" >&2
  cat $found >&2
  status=1
fi
exit "$status"
