#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every fuzz target of a TENLIO_FUZZ build (build-asan/, as scripts/test-sanitized.sh makes it)
# from its seed corpus in fuzz/corpus/ for a fixed time each; exits non-zero when any finds a fault.
# Usage: fuzz.sh [SECONDS-EACH [TARGET...]]   (20 seconds and every target unless given)
# New inputs are kept in build-asan/fuzz/found/<target>/, a fault's input in build-asan/fuzz/faults/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${TENLIO_ASAN_BUILD_DIR:-$top/build-asan}
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets <"$build/fuzz/fuzzers.txt"

# shellcheck source=scripts/sanitizer-options.sh
source "$top/scripts/sanitizer-options.sh"
export QT_QPA_PLATFORM=offscreen
faults=$build/fuzz/faults
mkdir -p "$faults"
failed=()
for target in "${targets[@]}"; do
  found=$build/fuzz/found/$target
  mkdir -p "$found"
  log=$build/fuzz/$target.log
  # The first folder takes what the run finds; the committed seeds are only read.
  run() {
    "$build/bin/$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
      -artifact_prefix="$faults/$target-" "$found" "$top/fuzz/corpus/$target" >"$log" 2>&1
  }
  # LeakSanitizer's own tracer can fail now and then while it stops the threads for a leak check
  # ("has encountered a fatal error", unlike a leak it found): that run is tried once more.
  if run || { grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
              echo "fuzz: $target: the leak checker itself failed; trying once more" >&2 && run; }; then
    echo "fuzz: $target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') runs, no fault"
  else
    echo "fuzz: $target: FAULT (input kept in $faults/)" >&2
    tail -n 40 "$log" >&2
    failed+=("$target")
  fi
done
echo "fuzz: $(( ${#targets[@]} - ${#failed[@]} )) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}" >&2
  exit 1
fi
