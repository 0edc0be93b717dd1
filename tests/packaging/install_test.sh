#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a temporary prefix and checks the tree a user gets: every program runs
# --version and has a manual page that renders, the data is there and the first-run settings name
# only installed files, the menu entry and the metainfo validate; then, in Xvfb, starts the
# program as its menu entry does but from a folder without routes, for a user without settings:
# it starts from the installed first-run settings, so リセット finds the sample route's first stop;
# closes the program and finds its settings in the configuration folder, not in the prefix; at
# last the uninstall script removes every installed file.
# Usage: install_test.sh BUILD-FOLDER [x11_close x11_wait_window]
set -eu
. "$(dirname "$0")/board_e2e.sh"
[ -z "${2:-}" ] || in_xvfb "$0" "$@"
build=$(realpath "$1")
x11_close=${2:+$(realpath "$2")} x11_wait=${3:+$(realpath "$3")}
. "$(dirname "$(realpath "$0")")/../e2e/scratch.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
data=$prefix/share/tenlio
export LANG=C.UTF-8 MANWIDTH=80

# ---- programs and their manual pages ------------------------------------------------------------
for name in Q58 hy3tool q58-render q58-settings q58-speak q58ctl q58-editor; do
  [ -x "$prefix/bin/$name" ] || problem "$name is not installed"
done
for program in "$prefix"/bin/*; do
  name=$(basename "$program")
  said=$(env -u DISPLAY "$program" --version 2>&1) || problem "$name --version failed: $said"
  [ "$said" = "$name $version" ] || problem "$name --version says '$said', not '$name $version'"
  page=$prefix/share/man/man1/$name.1.gz
  if [ -f "$page" ]; then
    warnings=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || problem "man $name warns: $warnings"
    man -E UTF-8 -l "$page" 2>/dev/null | grep -q "^NAME" || problem "man $name renders no NAME section"
  else
    problem "$name has no manual page"
  fi
done

# The web server's module, where the installed Q58 opens it: --web-qr takes the panel's address
# from it.
module=$(find "$prefix" -name tenlio-web.so)
[ -n "$module" ] || problem "the web server's module is not installed"
said=$(env -u DISPLAY "$prefix/bin/Q58" --settings "$work/web.in4" --web 127.0.0.1:8123 --web-qr 2>&1) &&
  grep -q '^http://127\.0\.0\.1:8123/panel?token=' <<<"$said" || problem "the installed Q58 --web-qr: $said"

# ---- data --------------------------------------------------------------------------------------
[ "$("$prefix/bin/hy3tool" check "$data/sample/0.hy3")" = "Loaded 24 records" ] || problem "sample route 0 does not load"
[ -f "$data/sample/0tp.csv" ] || problem "no broadcast data of route 0"
# The readings find the installed corrections dictionary.
warned=$("$prefix/bin/q58-speak" --reading 市役所前 2>&1 >/dev/null) || problem "q58-speak --reading failed"
[ -z "$warned" ] || problem "the installed q58-speak: $warned"
"$prefix/bin/q58-settings" build "$data/first-run.txt" -o "$work/first-run.in4" || problem "first-run settings do not build"
named=0
while read -r path; do
  named=$((named + 1))
  case $path in
    "$data"/*) [ -e "$path" ] || problem "the first-run settings name $path, which is not installed" ;;
    *) problem "the first-run settings name $path, outside the installed data" ;;
  esac
done < <("$prefix/bin/q58-settings" show "$work/first-run.in4" | sed -n 's/^[^#]* = "\(.\+\)"$/\1/p')
[ "$named" -ge 6 ] || problem "the first-run settings name $named files and folders, not the folders and four sounds"

# ---- menu entry, icon, metainfo ----------------------------------------------------------------
desktop=$prefix/share/applications/org.tenlio.Tenlio.desktop
desktop-file-validate "$desktop" || problem "desktop-file-validate refuses the menu entry"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "$prefix/bin/Q58" ] || problem "menu entry runs $(key Exec)"
[ -f "$(key Path)/0.hy3" ] || problem "the menu entry's folder $(key Path) has no sample route"
[ -f "$prefix/share/icons/hicolor/scalable/apps/$(key Icon).svg" ] || problem "no icon $(key Icon) in hicolor"
[ "$(key StartupWMClass)" = Q58 ] || problem "StartupWMClass is $(key StartupWMClass)"
editor=$prefix/share/applications/org.tenlio.Tenlio.Editor.desktop
desktop-file-validate "$editor" || problem "desktop-file-validate refuses the editor's menu entry"
[ "$(sed -n 's/^Exec=//p' "$editor")" = "$prefix/bin/q58-editor" ] || problem "the editor's menu entry runs $(sed -n 's/^Exec=//p' "$editor")"
metainfo=$prefix/share/metainfo/org.tenlio.Tenlio.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log"; problem "appstreamcli refuses the metainfo"; }
grep -q "<release version=\"$version\"" "$metainfo" || problem "the metainfo has no release $version"

# ---- the settings of an installed program --------------------------------------------------------
export XDG_CONFIG_HOME=$work/config
[ "$(env -u DISPLAY "$prefix/bin/Q58" --help | sed -n 's/^Settings file without --settings: //p')" = \
  "$XDG_CONFIG_HOME/tenlio/Q58.in4" ] || problem "the installed Q58 does not keep its settings in \$XDG_CONFIG_HOME/tenlio"

# ---- started from the menu entry, in Xvfb --------------------------------------------------------
if [ -n "$x11_close" ]; then
  touch "$work/before-run"
  mkdir -p "$work/elsewhere"
  (cd "$work/elsewhere" && SDL_AUDIODRIVER=dummy exec $(key Exec)) 2>"$work/q58.log" &
  pid=$!
  pids+=("$pid")
  panel=$(wait_window 集中操作盤)
  board=$(wait_window "Tenlio - 型番:Q58")
  if [ -z "$panel" ] || [ -z "$board" ]; then
    problem "the program started from the menu entry shows no windows"; cat "$work/q58.log"
  else
    class=$(xprop -id "$board" WM_CLASS)
    [ "$class" = 'WM_CLASS(STRING) = "Q58", "Q58"' ] || problem "the board's $class does not match StartupWMClass"
    sleep 1
    xdotool mousemove --window "$panel" 70 103 click 1   # リセット with nothing entered
    wait_first_stop "$prefix/bin/q58-render" "$work" || problem "リセット does not show the sample route's first stop"
    "$x11_close" "$panel"
    question=$(wait_window Tenlioの終了確認)
    xdotool windowfocus --sync "$question" key Return
    timeout 20 tail --pid="$pid" -f /dev/null || problem "the program did not end after the close was confirmed"
    [ -f "$XDG_CONFIG_HOME/tenlio/Q58.in4" ] || problem "no settings file in \$XDG_CONFIG_HOME/tenlio"
    "$prefix/bin/q58-settings" show "$XDG_CONFIG_HOME/tenlio/Q58.in4" | grep -qxF "txtSelectSound[1] = \"$data/sounds/key.wav\"" ||
      problem "the settings written are not those of the first run"
    written=$(find "$prefix" -newer "$work/before-run" -print)
    [ -z "$written" ] || problem "the program wrote into its prefix: $written"
  fi
fi

# ---- uninstalled again ---------------------------------------------------------------------------
cmake -DMANIFEST="$build/install_manifest.txt" -P "$(dirname "$(realpath "$0")")/../../packaging/uninstall.cmake" \
  >"$work/uninstall.log" || { cat "$work/uninstall.log"; problem "the uninstall failed"; }
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || problem "the uninstall left $(head -c 300 <<<"$left")"
[ ! -e "$prefix/share/tenlio" ] || problem "the uninstall left share/tenlio"

[ "$fail" = 0 ] && echo "installed tree: all checks passed"
exit "$fail"
