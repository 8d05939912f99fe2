#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png: the editor under Xvfb on a copy of the demo data, the demo things
# file opened through the file box's dialog and its first thing, a sword, picked in the list.
# Builds first, as scripts/run.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${TOLVEK_BUILD_DIR:-build}

if [ "${1:-}" != --inner ]; then
  scripts/install-deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$build"
  work=$(mktemp -d -t tolvek-XXXXXX)
  trap 'rm -rf "$work"' EXIT
  cp -r "$build/demo"/. "$work"/
  mkdir -p docs
  timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inner "$work" "$root/docs/screenshot.png"
  echo "wrote docs/screenshot.png"
  exit 0
fi

work=$2
out=$3
cd "$work"
export QT_QPA_PLATFORM=xcb
source "$root/scripts/x-drive.sh"

x_start_editor
x_open_things_file "$work/demo.prt"
x_empty_gallery=$(x_gallery)
x_click 120 42                       # ThingCombo opens its list
sleep 0.5
xdotool key Home Return              # the first thing
x_wait_for 15 "the sword's gallery" x_gallery_changed
x_click 30 64                        # away from the list, so no control shows the focus
sleep 1                              # a few frames of the animations
import -window "$x_main" "$out"
kill "$x_editor"
