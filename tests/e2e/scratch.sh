# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the end-to-end scripts: a scratch folder $work, removed at the end together with the
# processes listed in pids (kept, with TENLIO_E2E_KEEP set, for a look afterwards).
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # A Q58 ended by a signal saves its settings first: the folder goes once it has.
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
[ -z "${TENLIO_E2E_KEEP:-}" ] || trap 'echo "kept $work"' EXIT

# Starts $work/bin/Q58 under `env` with the given settings and waits for its two windows (with the
# script's wait_window); sets pid, panel and board.
start_q58() {
  env "$@" "$work/bin/Q58" 2>>"$work/q58.log" &
  pid=$!
  pids+=("$pid")
  panel=$(wait_window "集中操作盤")
  board=$(wait_window "Tenlio - 型番:Q58")
  sleep 1
}
