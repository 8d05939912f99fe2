#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build and the tests need, only those that are missing, and
# generates the locale with a decimal comma that the budget's separator test and the spreadsheet
# round trip run in. LibreOffice Calc (without its windows) is for that round trip alone: the
# program needs none of it.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n fonts-dejavu-core xvfb xauth xdotool imagemagick libx11-dev
  mdbtools mdbtools-dev libglib2.0-dev
  libsqlite3-dev sqlite3
  clang libclang-rt-14-dev clang-format
  libsimpleini-dev libinih-dev python3
  desktop-file-utils appstream shared-mime-info man-db groff-base
  dpkg-dev debhelper lintian
  locales
  libreoffice-calc-nogui
)
comma_locale=ru_RU.UTF-8

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# locale -a lists ru_RU.UTF-8 as ru_RU.utf8.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  echo "Generating the locale $comma_locale"
  "${sudo[@]}" localedef -i ru_RU -c -f UTF-8 -A /usr/share/locale/locale.alias "$comma_locale"
fi
