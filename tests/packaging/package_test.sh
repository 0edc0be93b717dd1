#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package as "cpack -G DEB" in the build folder does, into a folder of its own,
# and checks its control fields and contents with dpkg-deb, and that apt could install it here.
# Usage: package_test.sh BUILD-FOLDER
set -eu
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$work/tenlio_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work"; problem "no $deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tenlio ] || problem "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || problem "Version is $(field Version)"
[ -n "$(field Maintainer)" ] || problem "no Maintainer"
depends=$(field Depends)
depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
# The shared libraries the programs link (found by dpkg-shlibdeps), then the data they need.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libfreetype6 libfontconfig1 \
               libsdl2-2.0-0 libsndfile1 libfluidsynth3 libespeak-ng1 libmecab2 \
               fonts-ipafont-gothic fonts-ipafont-mincho timgm6mb-soundfont espeak-ng-data mecab-ipadic-utf8 \
               qt6-translations-l10n fonts-dejavu-extra; do
  grep -qxF "$package" <<<"$depended" || problem "Depends lacks $package: $depends"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/Q58 ./usr/bin/hy3tool ./usr/bin/q58-render ./usr/bin/q58-settings ./usr/bin/q58-speak \
            ./usr/bin/q58ctl ./usr/share/man/man1/Q58.1.gz ./usr/share/applications/org.tenlio.Tenlio.desktop \
            ./usr/share/metainfo/org.tenlio.Tenlio.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.tenlio.Tenlio.svg \
            ./usr/share/tenlio/sample/0.hy3 ./usr/share/tenlio/sample/0tp.csv ./usr/share/tenlio/sounds/key.wav \
            ./usr/share/tenlio/first-run.txt ./usr/share/tenlio/reading-corrections.dic; do
  grep -qx "$path" "$work/contents" || problem "the package lacks $path"
done
grep -v '^./usr/' "$work/contents" | grep -qv '^./$' && problem "the package installs outside /usr: $(grep -v '^./usr/' "$work/contents" | grep -v '^./$')"

# The installed places are /usr's.
dpkg-deb -x "$deb" "$work/root"
grep -qx "Path=/usr/share/tenlio/sample" "$work/root/usr/share/applications/org.tenlio.Tenlio.desktop" ||
  problem "the menu entry does not start in /usr/share/tenlio/sample"
grep -qx 'Text2\[0\] = "/usr/share/tenlio/sample"' "$work/root/usr/share/tenlio/first-run.txt" ||
  problem "the first-run settings do not name /usr/share/tenlio/sample"
file "$work/root/usr/bin/Q58" | grep -q ", stripped" || problem "Q58 is not stripped"

# apt resolves its dependencies on this machine (a simulation; nothing is installed).
if command -v apt-get >/dev/null; then
  apt-get install -s -q "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; problem "apt-get cannot install the package"; }
fi

[ "$fail" = 0 ] && echo "package $(basename "$deb"): all checks passed"
exit "$fail"
