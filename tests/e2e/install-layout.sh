#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` into an empty prefix puts everything in the standard places: the editor and
# the command-line tools, the desktop entry (which opens things files), the MIME type of things
# files, the AppStream metainfo, the icon at every theme size, the manual pages and the demo data.
# The freedesktop.org validators accept what is installed, and a *.prt file is known by the
# installed MIME type. The Jet helper goes among the helper programs (libexec/tolvek), not
# among the commands. Usage: install-layout.sh BUILD-FOLDER MIME-TYPE-OF
set -euo pipefail
build=${1:?build folder}
mime_type_of=${2:?mime-type-of program}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli update-mime-database; do
  command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it"
done

cmake --install "$build" --prefix "$prefix" >/dev/null
for program in tolvek tolvek-prt tolvek-catalogue; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
done
libexec=$(sed -n 's/^CMAKE_INSTALL_LIBEXECDIR:PATH=//p' "$build/CMakeCache.txt")
libexec=${libexec:-libexec}
[ -x "$prefix/$libexec/tolvek/tolvek-jet-reader" ] ||
  fail "$libexec/tolvek/tolvek-jet-reader, which reads Jet catalogues, is missing"
[ ! -e "$prefix/bin/tolvek-jet-reader" ] || fail "bin/tolvek-jet-reader is installed, where it does not belong"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tolvek" --version) || fail "tolvek --version failed"
[[ $version =~ ^tolvek\ 3\.1\ \(.+\)$ ]] || fail "tolvek --version printed: $version"

entry="$prefix/share/applications/tolvek.desktop"
[ -f "$entry" ] || fail "share/applications/tolvek.desktop is missing"
for line in '[Desktop Entry]' 'Type=Application' 'Name=Толвек' 'Exec=tolvek %f' 'Icon=tolvek' 'Terminal=false' \
            'MimeType=application/x-tolvek-things;'; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line $line"
done
desktop-file-validate "$entry" || fail "the desktop entry is not valid"

# The MIME type: the reference tool builds its caches without a complaint, and Qt, reading the
# installed tree before the system's, knows things files by name and, without the name, by content.
mime="$prefix/share/mime"
export XDG_DATA_HOME="$prefix/no-user-data" XDG_DATA_DIRS="$prefix/share:/usr/share"
[ -f "$mime/packages/tolvek-things.xml" ] || fail "share/mime/packages/tolvek-things.xml is missing"
complaints=$(update-mime-database "$mime" 2>&1) || fail "update-mime-database failed: $complaints"
[ -z "$complaints" ] || fail "update-mime-database complained: $complaints"
[ -f "$mime/application/x-tolvek-things.xml" ] || fail "the database has no type application/x-tolvek-things"
samples="$prefix/samples"
mkdir -p "$samples"
printf '[sword]\r\nName=Sword\r\n' >"$samples/sword.prt"
printf '[sword]\r\nName=Sword\r\n' >"$samples/sword-without-suffix"
printf 'Sword\r\n' >"$samples/plain.txt"
types=$("$mime_type_of" "$samples/sword.prt" "$samples/sword-without-suffix" "$samples/plain.txt" | tr '\n' ' ')
[ "$types" = "application/x-tolvek-things application/x-tolvek-things text/plain " ] ||
  fail "by name and by content the samples are of the types $types"
[ "$("$mime_type_of" "$prefix/share/tolvek/demo/demo.prt")" = application/x-tolvek-things ] ||
  fail "the demo things file is not of the things file type"

# The icon: PNG files of the theme's sizes, and none of any other size.
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/tolvek.png"
  [ -f "$icon" ] || fail "share/icons/hicolor/${size}x${size}/apps/tolvek.png is missing"
  # PNG signature, then the IHDR chunk: width and height, 4 bytes each, big-endian.
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "the $size icon is not a PNG file"
  [ "${header:32:16}" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "the $size icon is ${header:32:16} (IHDR)"
done
others=$(find "$prefix/share/icons/hicolor" -name tolvek.png | grep -Ev '/(16|32|48|64|128|256)x\1/apps/' || true)
[ -z "$others" ] || fail "icons of no theme size: $others"

# AppStream: the metainfo alone, and with the desktop entry and the icons it refers to.
metainfo="$prefix/share/metainfo/org.example.tolvek.metainfo.xml"
[ -f "$metainfo" ] || fail "share/metainfo/org.example.tolvek.metainfo.xml is missing"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli does not accept the metainfo"
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli does not accept the installed tree"

for page in tolvek tolvek-prt tolvek-catalogue; do
  [ -f "$prefix/share/man/man1/$page.1" ] || fail "share/man/man1/$page.1 is missing"
  [ "$(MANPATH="$prefix/share/man" man -w "$page")" = "$prefix/share/man/man1/$page.1" ] || fail "man does not find $page"
done

for file in demo.prt db.mdb; do
  cmp -s "$build/demo/$file" "$prefix/share/tolvek/demo/$file" || fail "share/tolvek/demo/$file is not the build's demo $file"
done
echo "PASS: programs, desktop entry, MIME type, metainfo, icons, manual pages and demo data installed"
