#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package of debian/ twice, each time from a fresh copy of the tree in a folder
# of a different name, with `dpkg-buildpackage -us -uc -b` (DEB_BUILD_OPTIONS=nocheck: the test
# command has run the tests already), and checks that
#   - lintian reports no error and no warning (it prints the info-level tags it shows);
#   - hardening-check passes on every program;
#   - the package's fields, run-time Depends and contents are those of an installed Tenlio;
#   - apt on this machine could install it (a simulation; nothing is installed);
#   - the two builds' .deb files are byte for byte the same.
# A build, install, run and purge in fresh Debian 12 roots is scripts/check-package-clean-root.sh.
# Usage: scripts/check-package.sh [WORK-FOLDER]   (a temporary folder, removed after, by default)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${1:-}" ]; then
  mkdir -p "$1"
  work=$(cd "$1" && pwd)
  rm -rf "${work:?}"/*  # nothing of an earlier run is taken for this one's
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
fail=0
problem() { echo "FAIL: $*"; fail=1; }

upstream=$(sed -n 's/^project(Tenlio VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
version=$(cd "$top" && dpkg-parsechangelog -SVersion)
[ "${version%-*}" = "$upstream" ] || problem "debian/changelog's version $version is not of the project's $upstream"
arch=$(dpkg --print-architecture)
deb=tenlio_${version}_$arch.deb
dbgsym=tenlio-dbgsym_${version}_$arch.deb

# ---- two builds ----------------------------------------------------------------------------------
(cd "$top" && dpkg-checkbuilddeps -Pnocheck) || { echo "setup: scripts/setup.sh installs the Build-Depends"; exit 1; }
build() {  # $1: the folder the tree is copied into
  mkdir -p "$1/tenlio-$upstream"
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
     xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
     xargs -0 cp --parents -t "$1/tenlio-$upstream")
  echo "check-package: building in $1" >&2
  (cd "$1/tenlio-$upstream" &&
     DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc -b -Pnocheck) >"$1/build.log" 2>&1 ||
    { tail -n 60 "$1/build.log"; echo "FAIL: dpkg-buildpackage failed in $1 (log: $1/build.log)"; exit 1; }
}
build "$work/first"
build "$work/second-build-elsewhere"
one=$work/first two=$work/second-build-elsewhere

# ---- lintian (overridden tags are listed as O:; debian/ gives each override its reason) ----------
lintian --fail-on error,warning --display-info "$one/tenlio_${version}_$arch.changes" >"$work/lintian.log" 2>&1 ||
  problem "lintian reports errors or warnings (or failed): $(grep -v 'root privileges' "$work/lintian.log")"
lintian --display-info --show-overrides "$one/tenlio_${version}_$arch.changes" 2>/dev/null | grep -e '^[IO]: ' |
  sed 's/^/lintian: /' || true

# ---- hardening -----------------------------------------------------------------------------------
# Debian 12's C library start files carry no control-flow marks, so no program linked there can
# have them, and its dpkg-buildflags has no such feature: --nocfprotection. A program none of whose
# calls to the guarded functions has a size the compiler can check shows no fortified call; for it
# the compile commands must show -D_FORTIFY_SOURCE=2 -O2 for every object instead.
dpkg-deb -x "$one/$deb" "$work/root"
commands=$one/tenlio-$upstream/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/compile_commands.json
unfortified=$(grep '"command":' "$commands" | { grep -v -e '-D_FORTIFY_SOURCE=2 .*-O2 ' -e '-O2 .*-D_FORTIFY_SOURCE=2 ' || true; } | wc -l)
[ "$(grep -c '"command":' "$commands")" -gt 0 ] || problem "no compile commands in $commands"
for program in "$work/root/usr/bin/"* "$work/root/usr/lib/"*/tenlio/tenlio-web.so; do
  name=$(basename "$program")
  report=$(hardening-check --nocfprotection "$program" 2>&1) && continue
  if grep -q 'Fortify Source functions: no, only unprotected functions found' <<<"$report" &&
     hardening-check --nocfprotection --nofortify --quiet "$program" >/dev/null && [ "$unfortified" = 0 ]; then
    echo "hardening-check: $name: no fortified call to see; every object was compiled with -D_FORTIFY_SOURCE=2 -O2"
  else
    problem "hardening-check: $report"
  fi
done
[ "$unfortified" = 0 ] || problem "$unfortified compile commands lack -D_FORTIFY_SOURCE=2 -O2 ($commands)"

# ---- fields, Depends, contents -------------------------------------------------------------------
field() { dpkg-deb -f "$one/$deb" "$1"; }
[ "$(field Package)" = tenlio ] || problem "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || problem "Version is $(field Version)"
depended=$(field Depends | tr ',|' '\n\n' | awk '{print $1}')
# The packages of the libraries the engines open while they run, by their sonames on this machine,
# then the data the programs read.
sonames=$(sed -n 's/.*"\(lib[^"/]*\.so\.[0-9][0-9.]*\)".*/\1/p' "$top/src/sound/engine_libraries.h")
[ -n "$sonames" ] || problem "no sonames in src/sound/engine_libraries.h"
for soname in $sonames; do
  package=$(dpkg-query -S "*/$soname" | sed -n '1s/:.*//p')
  grep -qxF "$package" <<<"$depended" || problem "Depends lacks $package, which has $soname: $(field Depends)"
done
for package in libqt6widgets6 fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-extra timgm6mb-soundfont \
               mecab-ipadic-utf8 open-jtalk-mecab-naist-jdic qt6-translations-l10n; do
  grep -qxF "$package" <<<"$depended" || problem "Depends lacks $package: $(field Depends)"
done

dpkg-deb -c "$one/$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/Q58 ./usr/bin/hy3tool ./usr/bin/q58-render ./usr/bin/q58-settings ./usr/bin/q58-speak \
            ./usr/bin/q58ctl ./usr/bin/q58-editor ./usr/share/man/man1/Q58.1.gz \
            ./usr/share/applications/org.tenlio.Tenlio.desktop ./usr/share/applications/org.tenlio.Tenlio.Editor.desktop \
            ./usr/share/metainfo/org.tenlio.Tenlio.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.tenlio.Tenlio.svg \
            ./usr/share/tenlio/sample/0.hy3 ./usr/share/tenlio/sample/0tp.csv ./usr/share/tenlio/sounds/key.wav \
            ./usr/share/tenlio/first-run.txt ./usr/share/tenlio/first-run.in4 ./usr/share/tenlio/reading-corrections.dic \
            ./usr/share/tenlio/accent-dictionary/dicrc ./usr/share/tenlio/accent-dictionary/sys.dic \
            ./usr/share/doc/tenlio/copyright ./usr/share/doc/tenlio/changelog.Debian.gz \
            "./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tenlio/tenlio-web.so"; do
  grep -qxF "$path" "$work/contents" || problem "the package lacks $path"
done
outside=$(grep -v -e '^\./usr/' -e '^\./$' "$work/contents" || true)
[ -z "$outside" ] || problem "the package installs outside /usr: $outside"
grep -qx "Path=/usr/share/tenlio/sample" "$work/root/usr/share/applications/org.tenlio.Tenlio.desktop" ||
  problem "the menu entry does not start in /usr/share/tenlio/sample"
grep -qx 'Text2\[0\] = "/usr/share/tenlio/sample"' "$work/root/usr/share/tenlio/first-run.txt" ||
  problem "the first-run settings do not name /usr/share/tenlio/sample"
# The programs are stripped, their debugging symbols in the -dbgsym package under their build ids.
dpkg-deb -c "$one/$dbgsym" | awk '{print $6}' >"$work/debug-contents"
for program in "$work/root/usr/bin/"* "$work/root/usr/lib/"*/tenlio/tenlio-web.so; do
  file "$program" | grep -q ", stripped" || problem "$(basename "$program") is not stripped"
  id=$(readelf -n "$program" | sed -n 's/.*Build ID: \([0-9a-f]*\)/\1/p')
  grep -qxF "./usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" "$work/debug-contents" ||
    problem "$dbgsym has no debugging symbols of $(basename "$program")"
done

apt-get install -s -q "$one/$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; problem "apt-get cannot install the package"; }

# ---- reproducible --------------------------------------------------------------------------------
for file in "$deb" "$dbgsym"; do
  if ! cmp -s "$one/$file" "$two/$file"; then
    problem "the two builds of $file differ"
    for side in one two; do
      mkdir -p "$work/$side-x"
      dpkg-deb -R "${!side}/$file" "$work/$side-x/$file"
    done
    diff -r "$work/one-x/$file" "$work/two-x/$file" | head -n 20 || true
  fi
done

[ "$fail" = 0 ] && echo "package $deb: lintian clean, hardened, reproducible; all checks passed"
exit "$fail"
