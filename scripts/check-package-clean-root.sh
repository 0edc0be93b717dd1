#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package from fresh Debian 12 roots, as a distribution would build and a user would
# install it. Too long for every test run (about 20 minutes on four cores, most of it the build and
# the tests), so it is run by hand, as root, before a release:
#   1. debootstrap a minimal bookworm root from the package mirror; a copy of it gets
#      build-essential and `apt-get build-dep` of the source tree, nothing else;
#   2. in that root, with no network (a network namespace of its own, only loopback),
#      `dpkg-buildpackage -us -uc -b`, which builds the package and runs the tests in dh_auto_test;
#   3. lintian on the result reports no error and no warning;
#   4. a second fresh copy installs the package with `apt-get install ./tenlio_*.deb`; Q58, every
#      other program and a reading through MeCab run there;
#   5. `apt-get purge tenlio` leaves no file of the package behind and adds none, and removing its
#      dependencies too gives back the fresh root's packages and files (what those packages leave
#      of their own is listed).
# Usage: scripts/check-package-clean-root.sh [--nocheck] [WORK-FOLDER]
#   --nocheck     builds with the nocheck profile: only the Build-Depends the build itself needs are
#                 installed, and the tests are neither built nor run (about 8 minutes)
#   WORK-FOLDER   a temporary folder by default, which is removed after; keep one to look at the
#                 roots and logs
# Environment: TENLIO_MIRROR (the Debian mirror, http://deb.debian.org/debian by default),
#              TENLIO_JOBS (the build's parallel jobs, 4 by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
mirror=${TENLIO_MIRROR:-http://deb.debian.org/debian}
jobs=${TENLIO_JOBS:-4}
nocheck=0
[ "${1:-}" != "--nocheck" ] || { nocheck=1; shift; }
profile="" apt_profile="" options="parallel=$jobs"
[ "$nocheck" = 0 ] || profile="-Pnocheck" apt_profile="--build-profiles=nocheck" options="nocheck parallel=$jobs"
[ "$(id -u)" = 0 ] || { echo "check-package-clean-root: run it as root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "check-package-clean-root: needs debootstrap (scripts/setup.sh)" >&2; exit 1; }

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  [ -z "${remove:-}" ] || rm -rf --one-file-system "$work"
}
if [ -n "${1:-}" ]; then
  mkdir -p "$1"
  work=$(cd "$1" && pwd)
else
  work=$(mktemp -d /var/tmp/tenlio-clean-root.XXXXXX)
  remove=1
fi
trap cleanup EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
step() { echo "== $(date -u +%H:%M:%S) $*"; }

upstream=$(sed -n 's/^project(Tenlio VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
version=$(cd "$top" && dpkg-parsechangelog -SVersion)
arch=$(dpkg --print-architecture)
deb=tenlio_${version}_$arch.deb

# Mounts what programs in root $1 expect (/proc, /sys, /dev, /dev/pts, /dev/shm).
mount_into() {
  local where
  for where in proc sys dev dev/pts dev/shm; do
    mkdir -p "$1/$where"
    case $where in
      proc) mount -t proc proc "$1/proc" ;;
      sys) mount -t sysfs sys "$1/sys" ;;
      dev) mount --bind /dev "$1/dev" ;;
      dev/pts) mount -t devpts -o newinstance,ptmxmode=0666 devpts "$1/dev/pts" ;;
      dev/shm) mount -t tmpfs -o mode=1777 shm "$1/dev/shm" ;;
    esac
    mounted+=("$1/$where")
  done
}
in_root() {  # $1: the root; the rest: a shell command run in it
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive /bin/sh -c "$*"
}
# The paths of root $1, without what apt, dpkg and the mounts keep changing.
paths_of() {
  (cd "$1" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp -o -path ./var/tmp \
      -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./run \
      -o -path ./root/.cache \) -prune -o -print | sort)
}

# ---- 1. the roots --------------------------------------------------------------------------------
step "debootstrap bookworm from $mirror"
debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -n 30 "$work/debootstrap.log"; echo "FAIL: debootstrap failed"; exit 1; }
cp -a "$work/base" "$work/build"
cp -a "$work/base" "$work/install"
for root in build install; do mount_into "$work/$root"; done

mkdir -p "$work/build/src/tenlio-$upstream"
(cd "$top" && git ls-files -z --cached --others --exclude-standard |
   xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
   xargs -0 cp --parents -t "$work/build/src/tenlio-$upstream")
step "build-essential and apt-get build-dep in the build root"
in_root "$work/build" "apt-get update -q && apt-get install -y -q --no-install-recommends build-essential &&
  apt-get build-dep -y -q $apt_profile /src/tenlio-$upstream" >"$work/build-dep.log" 2>&1 ||
  { tail -n 30 "$work/build-dep.log"; echo "FAIL: the build dependencies do not install"; exit 1; }
in_root "$work/build" "apt-get clean"

# ---- 2. the build, with no network ---------------------------------------------------------------
step "dpkg-buildpackage -us -uc -b $profile (DEB_BUILD_OPTIONS=$options), no network"
network_off="ip link set lo up"
command -v ip >/dev/null || network_off=true
if ! unshare --net sh -c "$network_off && chroot '$work/build' /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root LANG=C.UTF-8 DEB_BUILD_OPTIONS='$options' \
      /bin/sh -c 'cd /src/tenlio-$upstream && dpkg-buildpackage -us -uc -b $profile'" >"$work/build.log" 2>&1; then
  tail -n 80 "$work/build.log"
  echo "FAIL: the package does not build in the clean root (log: $work/build.log)"
  exit 1
fi
[ "$nocheck" = 1 ] || grep -E '^[0-9]+% tests passed' "$work/build.log" || problem "dh_auto_test ran no tests"
cp "$work/build/src/"*.deb "$work/build/src/"*.changes "$work/build/src/"*.buildinfo "$work/"

# ---- 3. lintian ----------------------------------------------------------------------------------
step "lintian"
lintian --fail-on error,warning --display-info "$work/tenlio_${version}_$arch.changes" >"$work/lintian.log" 2>&1 ||
  problem "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
lintian --display-info --show-overrides "$work/tenlio_${version}_$arch.changes" 2>/dev/null | grep -e '^[IO]: ' |
  sed 's/^/lintian: /' || true

# ---- 4. install and run --------------------------------------------------------------------------
step "apt-get install ./$deb in a fresh root"
paths_of "$work/install" >"$work/paths-fresh"
in_root "$work/install" "dpkg-query -W -f='\${Package}\n'" | sort >"$work/packages-fresh"
cp "$work/$deb" "$work/install/tmp/"
in_root "$work/install" "apt-get update -q && apt-get install -y -q /tmp/$deb" >"$work/install.log" 2>&1 ||
  { tail -n 30 "$work/install.log"; echo "FAIL: apt-get install ./$deb failed"; exit 1; }
said=$(in_root "$work/install" "Q58 --version" 2>&1) || problem "Q58 --version failed: $said"
[ "$said" = "Q58 $upstream" ] || problem "Q58 --version says '$said'"
echo "installed: $said"
for program in hy3tool q58-render q58-settings q58-speak q58ctl; do
  said=$(in_root "$work/install" "$program --version" 2>&1) || problem "$program --version failed: $said"
  [ "$said" = "$program $upstream" ] || problem "$program --version says '$said'"
done
said=$(in_root "$work/install" "hy3tool check /usr/share/tenlio/sample/0.hy3" 2>&1)
[ "$said" = "Loaded 24 records" ] || problem "hy3tool check of the installed sample: $said"
# MeCab and its dictionary are opened at run time: a reading shows that the Depends bring them.
reading=$(in_root "$work/install" "q58-speak --reading 市役所前" 2>"$work/warned") ||
  problem "q58-speak --reading failed"
[ -n "$reading" ] && [ ! -s "$work/warned" ] || problem "q58-speak --reading: '$reading' $(cat "$work/warned")"
echo "installed q58-speak --reading 市役所前: $reading"
paths_of "$work/install" >"$work/paths-installed"
in_root "$work/install" "dpkg -L tenlio" | sort >"$work/tenlio-files"

# ---- 5. purge ------------------------------------------------------------------------------------
step "apt-get purge tenlio, then its dependencies"
rm -f "$work/install/tmp/$deb"
in_root "$work/install" "apt-get purge -y -q tenlio" >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; problem "apt-get purge failed"; }
paths_of "$work/install" >"$work/paths-purged"
# Nothing new beside the files of the dependencies, and none of the package's own files stays
# (a folder another package shares may).
left=$(comm -13 "$work/paths-installed" "$work/paths-purged")
[ -z "$left" ] || problem "the purge added: $left"
while read -r path; do
  [ -e "$work/install$path" ] && [ ! -d "$work/install$path" ] && problem "the purge left $path"
done < "$work/tenlio-files"
in_root "$work/install" "apt-get autoremove --purge -y -q" >>"$work/purge.log" 2>&1 || problem "apt-get autoremove failed"
in_root "$work/install" "dpkg-query -W -f='\${Package}\n'" | sort >"$work/packages-after"
cmp -s "$work/packages-fresh" "$work/packages-after" ||
  problem "after the purge and autoremove the packages differ: $(diff "$work/packages-fresh" "$work/packages-after")"
# What the dependencies' own packages leave when they are purged (systemd, which some of them pull
# in, keeps users' shadow backups, /etc/machine-id and folders under /var/lib) is theirs, not the
# package's: it is listed, not failed.
paths_of "$work/install" >"$work/paths-after"
comm -13 "$work/paths-fresh" "$work/paths-after" >"$work/left-by-dependencies"
sed 's|^/|./|' "$work/tenlio-files" | grep -xFf - "$work/left-by-dependencies" >"$work/left-of-tenlio" || true
[ ! -s "$work/left-of-tenlio" ] || problem "after the autoremove, paths of the package are back: $(cat "$work/left-of-tenlio")"
[ ! -s "$work/left-by-dependencies" ] ||
  echo "left by the purged dependencies' own packages: $(tr '\n' ' ' <"$work/left-by-dependencies")"
gone=$(comm -23 "$work/paths-fresh" "$work/paths-after")
[ -z "$gone" ] || problem "the fresh root lost, after the purge and autoremove: $gone"

built="builds with its tests"
[ "$nocheck" = 0 ] || built="builds (nocheck)"
[ "$fail" = 0 ] && echo "clean roots: $built, lintian clean, installs, runs and purges; all checks passed"
exit "$fail"
