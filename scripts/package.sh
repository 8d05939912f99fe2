#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package tolvek_VERSION_ARCH.deb with debhelper (debian/): the working tree
# (the files git knows of, less what .gitignore names) is copied to OUT/tolvek-UPSTREAM/ together
# with the name of its commit, dpkg-buildpackage -us -uc -b builds there, tests included, and the
# .deb, its debug symbols, .buildinfo and .changes land in OUT (default build-deb). Installs
# missing Debian packages first. DEB_BUILD_OPTIONS=nocheck leaves out the tests of the build.
# Prints the path of the .deb last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
out=$(realpath -m "${TOLVEK_PACKAGE_DIR:-build-deb}")
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
source="$out/tolvek-$upstream"
rm -rf "$source"
mkdir -p "$source"
rm -f "$out"/tolvek_* "$out"/tolvek-dbgsym_*

if [ "$(git rev-parse --show-toplevel 2>/dev/null || true)" = "$PWD" ]; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null --files-from=- -cf - | tar -xf - -C "$source"
  git describe --always --dirty >"$source/.commit"
else
  tar --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$source"
fi

options=${DEB_BUILD_OPTIONS:-}
[[ $options == *parallel=* ]] || options="$options parallel=$(nproc)"
(cd "$source" && DEB_BUILD_OPTIONS="${options# }" dpkg-buildpackage -us -uc -b)
deb="$out/tolvek_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
[ -f "$deb" ] || { echo "package.sh: dpkg-buildpackage made no $deb" >&2; exit 1; }
echo "$deb"
