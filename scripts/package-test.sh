#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package end to end, on this machine: builds it (scripts/package.sh, with the tests of
# the build), lets lintian check it (no errors allowed), checks its dependencies, installs it with
# apt, checks what the installed system offers (programs, manual pages, MIME type and desktop
# entry known to the system's databases, the validators), starts the installed editor under Xvfb
# on the installed demo file, then purges it and checks that nothing of it is left. Needs root
# (or sudo). Refuses to run while a tolvek package is installed, which it would replace.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
fail() { echo "FAIL: $*" >&2; exit 1; }
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Installed, or removed with files of its left (config-files): anything but unknown or not-installed.
installed() { dpkg-query -W -f='${db:Status-Status}\n' tolvek 2>/dev/null | grep -qvx not-installed; }
if installed; then
  fail "a tolvek package is already installed ($(dpkg-query -W -f='${Version} ${db:Status-Abbrev}' tolvek)): remove it first"
fi

started=$SECONDS
deb=$(scripts/package.sh | tail -n 1)
built=$SECONDS
out=$(dirname "$deb")
objects=$(echo "$out"/tolvek-*/obj-*)
changes=${deb%.deb}.changes

echo "== lintian"
lintian --fail-on error "$changes" || fail "lintian reports errors"

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:any//; s/ //g' | grep -v '^$')
grep -qx libqt6widgets6 <<<"$names" || fail "the package does not depend on Qt's widgets"
! grep -q -- '-dev$' <<<"$names" || fail "the package depends on a development package"
for name in $names; do
  apt-cache show "$name" >/dev/null 2>&1 || fail "the dependency $name is in no configured archive"
done
# Qt loads the platform and GIF plugins at run time, past shlibdeps: their packages must be depended on.
for plugin in platforms/libqxcb.so imageformats/libqgif.so; do
  owner=$(dpkg -S "/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/plugins/$plugin" | cut -d: -f1)
  grep -qx "$owner" <<<"$names" || fail "$plugin comes with $owner, which the package does not depend on"
done

echo "== install"
cleanup() { if installed; then "${sudo[@]}" apt-get purge -y tolvek >/dev/null || true; fi; }
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "$deb"
files=$(dpkg -L tolvek | sort)
for file in /usr/bin/tolvek /usr/bin/tolvek-prt /usr/bin/tolvek-catalogue /usr/share/tolvek/demo/demo.prt \
            /usr/share/tolvek/demo/db.mdb /usr/share/applications/tolvek.desktop; do
  grep -qx "$file" <<<"$files" || fail "the package holds no $file"
done
[ "$(command -v tolvek)" = /usr/bin/tolvek ] || fail "tolvek on the PATH is $(command -v tolvek)"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY tolvek --version)
[ "$version" = "tolvek 3.1 ($(cat "$out"/tolvek-*/.commit))" ] || fail "tolvek --version printed: $version"
for page in tolvek tolvek-prt tolvek-catalogue; do
  [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page"
  MANPAGER=cat MANWIDTH=80 man "$page" 2>/dev/null | grep -q "^NAME" || fail "man $page shows no page"
done
desktop-file-validate /usr/share/applications/tolvek.desktop || fail "the installed desktop entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/org.example.tolvek.metainfo.xml || fail "the installed metainfo is not valid"
# The triggers of shared-mime-info and desktop-file-utils have taken the type and the entry in.
[ -f /usr/share/mime/application/x-tolvek-things.xml ] || fail "the system's MIME database lacks application/x-tolvek-things"
if command -v update-desktop-database >/dev/null; then
  grep -q '^application/x-tolvek-things=.*tolvek\.desktop' /usr/share/applications/mimeinfo.cache ||
    fail "the system's desktop database does not offer tolvek.desktop for things files"
fi
demo=$(mktemp -d)
cp /usr/share/tolvek/demo/* "$demo"/
(cd "$demo" && tolvek-prt sections demo.prt >/dev/null && tolvek-catalogue types db.mdb >/dev/null) ||
  fail "the installed tools do not read the installed demo data"
rm -rf "$demo"
"$root/tests/e2e/open-file-argument.sh" /usr/share/tolvek/demo tolvek "$objects/tests/e2e/x-close-window" ||
  fail "the installed editor did not open the demo file named on its command line"

echo "== purge"
"${sudo[@]}" apt-get purge -y tolvek
! installed || fail "tolvek is still installed after the purge"
left=""
for file in $files; do
  if [ -e "$file" ] && [ ! -d "$file" ]; then left="$left $file"; fi
done
for folder in /usr/share/tolvek /usr/libexec/tolvek /usr/share/doc/tolvek; do
  [ ! -e "$folder" ] || left="$left $folder"
done
[ ! -e /usr/share/mime/application/x-tolvek-things.xml ] || left="$left (the MIME type in the database)"
if [ -f /usr/share/applications/mimeinfo.cache ] && grep -q 'tolvek\.desktop' /usr/share/applications/mimeinfo.cache; then
  left="$left (tolvek.desktop in the desktop database)"
fi
[ -z "$left" ] || fail "left after the purge:$left"
echo "PASS: package built in $((built - started)) s, lintian clean of errors, installed, started, purged without a trace (all in $((SECONDS - started)) s)"
