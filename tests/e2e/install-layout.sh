#!/usr/bin/env bash
# `cmake --install` into an empty prefix puts the program, its desktop entry and its 150 x 150
# PNG icon in the standard places, and the entry names the installed program and icon. The Jet
# helper goes among the helper programs (libexec/tolvek), not among the commands.
# Usage: install-layout.sh BUILD-FOLDER
set -euo pipefail
build=${1:?build folder}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/tolvek" ] || fail "bin/tolvek is missing or not executable"
libexec=$(sed -n 's/^CMAKE_INSTALL_LIBEXECDIR:PATH=//p' "$build/CMakeCache.txt")
libexec=${libexec:-libexec}
[ -x "$prefix/$libexec/tolvek/tolvek-jet-reader" ] ||
  fail "$libexec/tolvek/tolvek-jet-reader, which reads Jet catalogues, is missing"
[ ! -e "$prefix/bin/tolvek-jet-reader" ] || fail "bin/tolvek-jet-reader is installed, where it does not belong"

entry="$prefix/share/applications/tolvek.desktop"
[ -f "$entry" ] || fail "share/applications/tolvek.desktop is missing"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Толвек' 'Exec=tolvek' 'Icon=tolvek' 'Terminal=false'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry" || fail "the desktop entry is not valid"; fi

icon="$prefix/share/icons/hicolor/150x150/apps/tolvek.png"
[ -f "$icon" ] || fail "share/icons/hicolor/150x150/apps/tolvek.png is missing"
# PNG signature, then the IHDR chunk: width and height, 4 bytes each, big-endian.
header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
[ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the icon is not a PNG file"
[ "${header:32:16}" = 0000009600000096 ] || fail "the icon is not 150 x 150 (IHDR ${header:32:16})"
echo "PASS: program, desktop entry and icon installed"
