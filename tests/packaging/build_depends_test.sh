#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The packages scripts/setup.sh installs and the Build-Depends of debian/control stay in step:
# each package of one is in the other, unless it is named below as one that the package build
# does not need. When a package joins setup.sh, add it to debian/control's Build-Depends (marked
# <!nocheck> when only the tests need it), or here with the reason.
# Usage: build_depends_test.sh SOURCE-FOLDER
set -eu
top=$(realpath "$1")
fail=0
problem() { echo "FAIL: $*"; fail=1; }

# In scripts/setup.sh, but not needed to build the package or run its tests.
not_for_the_package=(
  g++ dpkg-dev build-essential           # what every build root has (dpkg-buildpackage asks for it)
  clang-format                           # the formatting check of the source tree
  clang-14 libclang-rt-14-dev            # the sanitizer and fuzzing builds, which the package leaves out
  reuse lintian devscripts debhelper     # checks of the source tree and of the package (debhelper:
  debootstrap                            # as debhelper-compat in Build-Depends)
)

# The words of setup.sh's packages=( ... ) list, comments dropped.
installed=$(sed -n '/^packages=(/,/^)/p' "$top/scripts/setup.sh" | sed -e '1d;$d' -e 's/#.*//' | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u)
# The package names of the Build-Depends field: every alternative, without versions, architectures
# and build profiles.
depended=$(awk '/^#/ {next} /^Build-Depends:/ {on = 1; sub(/^Build-Depends:/, ""); print; next}
                on && /^[ \t]/ {print; next} {on = 0}' "$top/debian/control" |
  sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' |
  tr ',|' '\n\n' | awk 'NF {print $1}' | sort -u)
[ -n "$installed" ] || problem "no packages found in scripts/setup.sh"
[ -n "$depended" ] || problem "no Build-Depends found in debian/control"
excluded=$(printf '%s\n' "${not_for_the_package[@]}" | sort -u)

for package in $installed; do
  grep -qxF "$package" <<<"$depended"$'\n'"$excluded" ||
    problem "scripts/setup.sh installs $package, which debian/control's Build-Depends lacks" \
      "(add it there, or to not_for_the_package in $0 with its reason)"
done
for package in $depended; do
  [ "$package" = debhelper-compat ] && continue
  grep -qxF "$package" <<<"$installed" || problem "debian/control build-depends on $package, which scripts/setup.sh does not install"
  grep -qxF "$package" <<<"$excluded" && problem "$package is both a Build-Depends and named as not needed for the package"
done
for package in $excluded; do
  grep -qxF "$package" <<<"$installed" || problem "$package is named as not needed for the package, but scripts/setup.sh does not install it"
done

[ "$fail" = 0 ] && echo "build dependencies: setup.sh and debian/control agree"
exit "$fail"
