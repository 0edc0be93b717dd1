# Sourced by the end-to-end scripts: a scratch folder $work, removed at the end together with the
# processes listed in pids (kept, with TENLIO_E2E_KEEP set, for a look afterwards).
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
[ -z "${TENLIO_E2E_KEEP:-}" ] || trap 'echo "kept $work"' EXIT
