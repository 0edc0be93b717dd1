#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The broadcast data of every route of the test feed, imported by hy3tool gtfs import, passes
# q58-speak --check: one line per stop, spoken with the readings the import put into yomi.csv,
# and no word the voice cannot read.
# Usage: import_speaks.sh hy3tool q58-speak FEED
set -eu
hy3tool=$1 speak=$2 feed=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

check() {  # trip route stops: a reading the check must show
  local trip=$1 route=$2 stops=$3 reading=$4
  "$hy3tool" gtfs import "$feed" --trip "$trip" --route "$route" -o "$work" >/dev/null 2>"$work/import.err" ||
    { problem "import of $trip: $(cat "$work/import.err")"; return; }
  "$speak" --check "$work/${route}tp.csv" >"$work/out" 2>"$work/err" || problem "q58-speak --check ${route}tp.csv failed: $(cat "$work/err")"
  [ -s "$work/err" ] && problem "q58-speak reports for ${route}tp.csv: $(cat "$work/err")"
  [ "$(wc -l <"$work/out")" = "$stops" ] || problem "${route}tp.csv: $(wc -l <"$work/out") entries, want $stops"
  grep -qF -- "$reading" "$work/out" || problem "${route}tp.csv: no reading $reading in $(cat "$work/out")"
}
check T10-1 10 6 "ツギワ、ヨシノチョウ。"
check T20-1 20 3 "ツギワ、ケンリツビョウインマエ。"
check T30-1 30 65 "ツギワ、シューテン、ヤマテ"
[ "$fail" = 0 ] && echo "imported broadcast data: all checks passed"
exit "$fail"
