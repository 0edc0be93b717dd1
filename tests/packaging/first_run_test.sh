#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/run.sh puts the build's first-run settings in place only when there is no settings file
# yet, then starts Q58 in the sample folder with the arguments it was given. Run on a copy of the
# script beside a build step that does nothing and a Q58 that only reports how it was started.
# Usage: first_run_test.sh RUN-SCRIPT FIRST-RUN-SETTINGS
set -eu
run=$(realpath "$1") first=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

mkdir -p "$work/top/scripts" "$work/build/bin" "$work/build/data/sample"
cp "$run" "$work/top/scripts/run.sh"
printf '#!/bin/sh\n' >"$work/top/scripts/build.sh"
printf '#!/bin/sh\necho "started in $PWD with $*"\n' >"$work/build/bin/Q58"
chmod +x "$work/top/scripts/"*.sh "$work/build/bin/Q58"
cp "$first" "$work/build/data/first-run.in4"
settings=$work/build/bin/Q58.in4
run() { TENLIO_BUILD_DIR=$work/build "$work/top/scripts/run.sh" "$@"; }

said=$(run --settings other.in4)
[ "$said" = "started in $work/build/data/sample with --settings other.in4" ] || problem "run.sh started: $said"
cmp -s "$settings" "$first" || problem "a first run did not get the first-run settings"

echo "the user's own" >"$settings"
run >/dev/null
[ "$(cat "$settings")" = "the user's own" ] || problem "run.sh overwrote the user's settings"

rm "$settings"
ln -s "$work/elsewhere.in4" "$settings"  # a link to a file not made yet is the user's choice too
run >/dev/null
[ ! -e "$work/elsewhere.in4" ] || problem "run.sh wrote through the user's link"

[ "$fail" = 0 ] && echo "first run: all checks passed"
exit "$fail"
