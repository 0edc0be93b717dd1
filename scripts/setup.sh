#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages Tenlio needs to build, run and test.
# Idempotent: only packages that are missing are installed; sudo is used only when not root.
set -euo pipefail

# Each of these is a Build-Depends of debian/control too, or is named in
# tests/packaging/build_depends_test.sh as one that the package build does not need.
packages=(
  # toolchain
  g++ cmake ninja-build pkg-config clang-format
  # the sanitizer suite and the fuzz targets: clang with its sanitizer and libFuzzer run-times
  clang-14 libclang-rt-14-dev
  # windows, drawing, pictures; Qt's own buttons in Japanese
  qt6-base-dev qt6-translations-l10n
  libxcb1-dev  # the stop-name line draws through the X server
  qt6-websockets-dev  # the web server's WebSocket (Q58 --web)
  # stop-name line rasterising and Japanese typefaces
  libfreetype-dev libfontconfig-dev fonts-ipafont-gothic fonts-ipafont-mincho
  fonts-dejavu-extra  # a condensed face for the ticket numbers
  # sound: output, WAV decoding, MIDI synthesis
  libsdl2-dev libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont
  # speech: synthesis and kanji readings
  libespeak-ng-dev espeak-ng-data espeak-ng libmecab-dev mecab-ipadic-utf8
  mecab-ipadic mecab-utils  # the reading corrections are compiled at build time
  open-jtalk-mecab-naist-jdic  # the words' pitch accents
  # barcodes on the numbered ticket, and reading them back in the tests
  libzint-dev zbar-tools
  libzip-dev  # GTFS-JP feeds arrive as zip archives (hy3tool gtfs)
  libdbus-1-dev  # the remote control asks the bus library whether its answers have left
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
  openbox  # a window manager that decorates windows, for the tests of the windows' places
  libx11-dev  # the end-to-end test closes windows as a window manager would
  libxdamage-dev  # bench/compare.sh times the start-up until both windows are drawn
  dbus-daemon dbus-bin  # the remote control's tests run on a session bus of their own (dbus-run-session)
  x11-xserver-utils  # xmodmap: the editor's end-to-end test gives the kana it types keys of their own
  chromium python3  # the web server's pages in a real browser, driven over its DevTools pipe
  # install and package checks: menu entry, metainfo, manual pages, the Debian package
  desktop-file-utils appstream man-db dpkg-dev file
  # the licence check, the Debian package's build and its checks (scripts/check-package*.sh)
  reuse build-essential debhelper lintian devscripts debootstrap
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
