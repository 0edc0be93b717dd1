#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The run command and the test command configure the build folder alike, so that one serves both
# without a full rebuild between them. Run on copies of the scripts beside a cmake, a ctest and a
# Q58 that only write down how they were called.
# Usage: one_build_test.sh SCRIPTS-FOLDER
set -eu
scripts=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

mkdir -p "$work/top/scripts" "$work/tools" "$work/build/bin" "$work/build/data/sample"
cp "$scripts/build.sh" "$scripts/run.sh" "$scripts/test.sh" "$work/top/scripts/"
for stub in setup.sh check-format.sh; do printf '#!/bin/sh\n' >"$work/top/scripts/$stub"; done
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/calls" >"$work/tools/cmake"
printf '#!/bin/sh\n' >"$work/tools/ctest"
printf '#!/bin/sh\n' >"$work/build/bin/Q58"
touch "$work/build/data/first-run.in4"
chmod +x "$work/top/scripts/"*.sh "$work/tools/"* "$work/build/bin/Q58"
export PATH=$work/tools:$PATH TENLIO_BUILD_DIR=$work/build

"$work/top/scripts/run.sh" >/dev/null
mv "$work/calls" "$work/run.calls"
"$work/top/scripts/test.sh" --quick >/dev/null
configure() { grep -- "-S " "$1" || true; }
[ -n "$(configure "$work/run.calls")" ] || problem "run.sh configured nothing"
[ "$(configure "$work/run.calls")" = "$(configure "$work/calls")" ] ||
  problem "run.sh configures '$(configure "$work/run.calls")', test.sh '$(configure "$work/calls")'"
grep -q -- "-DTENLIO_WERROR=ON" "$work/calls" || problem "test.sh builds without -Werror"

[ "$fail" = 0 ] && echo "one build folder: all checks passed"
exit "$fail"
