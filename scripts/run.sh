#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and opens the editor on the demo data that the build makes:
# the catalogue db.mdb in the folder it runs in, and demo.prt beside the program, where the file
# box's dialog opens.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display to open the editor's window on: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Run it in a desktop session (or over ssh -X), or under a virtual one: xvfb-run scripts/run.sh" >&2
  exit 1
fi
scripts/install-deps.sh
build=${TOLVEK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
cd "$build/demo"
exec ./tolvek
