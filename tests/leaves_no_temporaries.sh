#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command with a temporary folder of its own and fails when the command fails or leaves
# anything in that folder. Usage: leaves_no_temporaries.sh COMMAND [ARGUMENT...]
set -u
tmp=$(mktemp -d)
# Without a runtime folder Qt makes one in the temporary folder; it gets one of its own.
runtime=$(mktemp -d)
trap 'rm -rf "$tmp" "$runtime"' EXIT
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} TMPDIR=$tmp "$@"
status=$?
left=$(ls -A "$tmp")
if [ -n "$left" ]; then
  echo "FAIL: $(basename "$1") left in the temporary folder: $left"
  exit 1
fi
exit "$status"
