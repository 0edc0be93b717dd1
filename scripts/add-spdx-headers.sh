#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tenlio developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every source, script, build and documentation file of the tree that does not name its
# licence yet the two lines of the project's licence, in the comment syntax of the file's kind, at
# the top (below a #! line or an XML declaration), followed by an empty line (none in a manual
# page, where it would show). A file that already has an SPDX-License-Identifier line is left as
# it is, so running it again changes nothing.
#
# Files that cannot hold a comment (sample data, pictures, fixtures, debian/) are covered by
# .reuse/dep5 instead and left alone here. A file of a kind this script does not know is named on
# standard error and makes it exit 1: give it a comment syntax below, or cover it in .reuse/dep5.
# `reuse lint` checks the result.
#
# Usage: scripts/add-spdx-headers.sh [--check]
#   --check  changes nothing; names the files that lack the lines and exits 1 if there are any.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
check=0
[ "${1:-}" != "--check" ] || check=1

# REUSE-IgnoreStart (the lines below are what the script writes, not this file's own)
copyright_line="SPDX-FileCopyrightText: 2026 The Tenlio developers"
licence_line="SPDX-License-Identifier: GPL-3.0-or-later"
# REUSE-IgnoreEnd

# The comment syntax of a file: slash (//), hash (#), html (<!-- -->), xml (<!-- --> below the XML
# declaration), troff (.\"), data (covered by .reuse/dep5), or nothing when it is not known.
syntax_of() {
  local path=$1
  case $path in
    debian/* | LICENSE | LICENSES/* | .reuse/*) echo data ;;
    data/sample/*.csv | data/sample/*.txt | data/plugins/* | data/reading/*.csv) echo data ;;
    fuzz/corpus/* | tests/*/data/* | docs/images/*) echo data ;;
    *.png | *.jpg | *.gif | *.bmp | *.svg | *.wav | *.mid | *.hy3 | *.in4 | *.4SP | *.bin | *.zip) echo data ;;
    *.cpp | *.h | *.cc | *.hpp | *.c | *.cpp.in | *.h.in) echo slash ;;
    *.js | *.mjs | *.ts | *.css) echo slash ;;
    *CMakeLists.txt | *.cmake | *.cmake.in | *.sh | *.py | *.supp | *.desktop.in | *.txt.in) echo hash ;;
    .gitignore | */.gitignore | .editorconfig | .clang-format | .clang-tidy | *.yml | *.yaml | *.toml) echo hash ;;
    *.md | *.html | *.html.in) echo html ;;
    *.xml | *.xml.in) echo xml ;;
    docs/man/*.[1-9]) echo troff ;;
    *)
      if head -c 2 "$path" | grep -q '^#!'; then echo hash; fi
      ;;
  esac
}

# Writes $1 with the licence lines put in, to standard output.
with_header() {
  local path=$1 syntax=$2 first
  first=$(head -n 1 "$path")
  case $syntax in
    slash | hash | troff)
      local prefix='//'
      [ "$syntax" = hash ] && prefix='#'
      [ "$syntax" = troff ] && prefix='.\"'
      if [ "$syntax" = hash ] && [[ $first == '#!'* ]]; then
        printf '%s\n' "$first"
        tail -n +2 "$path" | { printf '%s %s\n%s %s\n' "$prefix" "$copyright_line" "$prefix" "$licence_line"; separated; }
      else
        printf '%s %s\n%s %s\n' "$prefix" "$copyright_line" "$prefix" "$licence_line"
        if [ "$syntax" = troff ]; then cat "$path"; else separated <"$path"; fi  # troff prints an empty line
      fi
      ;;
    html | xml)
      if [ "$syntax" = xml ] && [[ $first == '<?xml'* ]]; then
        printf '%s\n' "$first"
        tail -n +2 "$path" | { printf '<!--\n%s\n%s\n-->\n' "$copyright_line" "$licence_line"; separated; }
      else
        printf '<!--\n%s\n%s\n-->\n' "$copyright_line" "$licence_line"
        separated <"$path"
      fi
      ;;
  esac
}

# Copies standard input to standard output after an empty line, unless it starts with one (or
# is empty).
separated() {
  local line=""
  if IFS= read -r line; then
    [ -z "$line" ] || printf '\n'
    printf '%s\n' "$line"
    cat
  elif [ -n "$line" ]; then
    printf '\n%s' "$line"  # a single line without an end
  fi
}

missing=() unknown=()
while IFS= read -r -d '' path; do
  [ -f "$path" ] && [ ! -L "$path" ] || continue
  syntax=$(syntax_of "$path")
  [ "$syntax" != data ] || continue
  # REUSE-IgnoreStart
  if head -n 30 "$path" | grep -q 'SPDX-License-Identifier:'; then continue; fi
  # REUSE-IgnoreEnd
  if [ -z "$syntax" ]; then
    unknown+=("$path")
    continue
  fi
  missing+=("$path")
  [ "$check" = 1 ] && continue
  with_header "$path" "$syntax" >"$path.spdx-new"
  chmod --reference="$path" "$path.spdx-new"
  mv "$path.spdx-new" "$path"
done < <(git ls-files -z --cached --others --exclude-standard)

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$check" = 1 ]; then
    printf 'add-spdx-headers: no licence lines in %s\n' "${missing[@]}" >&2
  else
    printf 'add-spdx-headers: added the licence lines to %s\n' "${missing[@]}" >&2
  fi
fi
if [ ${#unknown[@]} -gt 0 ]; then
  printf 'add-spdx-headers: no comment syntax known for %s: give it one here or cover it in .reuse/dep5\n' \
    "${unknown[@]}" >&2
  exit 1
fi
[ "$check" = 0 ] || [ ${#missing[@]} -eq 0 ]
