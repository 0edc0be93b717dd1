#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The web server's module: Q58 itself links no network library; it opens the module from its own
# folder only (a module in the working folder is not taken), says so on stderr when the module is
# missing or broken, and then runs on without the web server.
# Usage: web_module_test.sh Q58
set -u
q58=$(realpath "$1")
. "$(dirname "$(realpath "$0")")/../e2e/scratch.sh"
fail=0
problem() { echo "FAIL: $*"; fail=1; }
qr() { env -u DISPLAY "$1" --settings "$work/web.in4" --web 127.0.0.1:8123 --web-qr 2>&1; }

needed=$(readelf -d "$q58" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || problem "readelf lists no libraries of $q58"
for library in libQt6Network libQt6WebSockets; do
  ! grep -q "^$library" <<<"$needed" || problem "Q58 links $library itself"
done

said=$(qr "$q58") && grep -q '^http://127\.0\.0\.1:8123/panel?token=' <<<"$said" ||
  problem "Q58 --web-qr in the build folder: $said"

# A copy of the program in a folder without the module, started from a folder that has one.
mkdir -p "$work/bin" "$work/here"
cp "$q58" "$work/bin/Q58"
cp -r "$(dirname "$q58")/../lib" "$work/here/"
cp "$(find "$work/here/lib" -name tenlio-web.so)" "$work/here/"
said=$(cd "$work/here" && qr "$work/bin/Q58") && problem "--web-qr without the module succeeded: $said"
grep -q "the web server's module cannot be opened: .*No such file" <<<"$said" || problem "without the module: $said"

# A broken module beside it: the loader's reason.
placed=$(cd "$(dirname "$q58")" && find ../lib -name tenlio-web.so)
mkdir -p "$(dirname "$work/bin/$placed")"
echo "not a module" >"$work/bin/$placed"
said=$(qr "$work/bin/Q58") && problem "--web-qr with a broken module succeeded: $said"
grep -q "the web server's module cannot be opened: .*tenlio-web.so: " <<<"$said" || problem "a broken module: $said"

# The program with --web runs on without the server.
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$work/bin/Q58" --settings "$work/run.in4" --web 127.0.0.1:8123 \
  >/dev/null 2>"$work/run.log" &
pid=$!
pids+=("$pid")
for _ in $(seq 600); do
  grep -q "the web server is off" "$work/run.log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "the web server is off" "$work/run.log" || problem "no word that the web server is off: $(cat "$work/run.log")"
kill -0 "$pid" 2>/dev/null || problem "Q58 ended without its web server module: $(cat "$work/run.log")"

[ "$fail" = 0 ] && echo "web server module: all checks passed"
exit "$fail"
