#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages of the programs: man and groff read them without a warning, lexgrog finds their
# NAME line (what whatis and apropos show), and each page names every command and option that its
# program's --help lists, and the program's version. Usage: man-pages.sh MAN-FOLDER PROGRAM...
set -euo pipefail
pages=${1:?folder of the manual pages}
shift
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in man groff lexgrog; do
  command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it (man-db, groff-base)"
done
# The version that every page's title names, from the editor when it is among the programs.
version=""
for program in "$@"; do
  if [ "$(basename "$program")" = tolvek ]; then
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version | sed -n 's/^tolvek \([0-9.]*\) .*/\1/p')
    [ -n "$version" ] || fail "tolvek --version names no version"
  fi
done

for program in "$@"; do
  name=$(basename "$program")
  page="$pages/$name.1"
  [ -f "$page" ] || fail "$name has no manual page $page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns about $name.1: $warnings"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns about $name.1: $warnings"
  lexgrog "$page" >/dev/null || fail "lexgrog finds no NAME line in $name.1"
  if [ -n "$version" ]; then
    grep -q "^\.TH .* \"Tolvek $version\"" "$page" || fail "$name.1 is not the page of version $version"
  fi

  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) || fail "$name --help failed"
  # Commands: the first words of the lines indented by two spaces in the first paragraph that has them.
  commands=$(awk '/^$/ { if (found) exit; next } /^  [a-z][a-z-]*( |$)/ { found = 1; print $1 }' <<<"$help")
  for command in $commands; do
    grep -qF "\\fB$command\\fR" "$page" || fail "$name.1 does not name the command $command of $name --help"
  done
  for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
    grep -qF -- "${option//-/\\-}" "$page" || fail "$name.1 does not name the option $option of $name --help"
  done
  echo "$name.1: $(wc -w <<<"$commands") commands and every option of --help"
done
echo "PASS"
