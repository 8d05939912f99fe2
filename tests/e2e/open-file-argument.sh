#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor started with a things file named on its command line, under Xvfb: in a copy of the
# demo folder, `tolvek demo.prt` opens the file and loads its last thing, whose stock pictures then
# fill the gallery (which a start without the argument leaves empty); closing the window ends it
# with exit code 0 and leaves the file as it was; started from another folder, the catalogue beside
# the file is read. Two files are refused before any window opens, and --help and --version answer
# without a display. Exit 77 (skipped) where Xvfb or xdotool is missing. Usage: open-file-argument.sh DEMO-FOLDER TOLVEK X-CLOSE-WINDOW
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x-run.sh"

if [ "${1:-}" != --inner ]; then
  demo=${1:?demo folder}
  tolvek=${2:?tolvek program}
  close_window=$(realpath "${3:?x-close-window program}")
  [[ $tolvek != */* ]] || tolvek=$(realpath "$tolvek")
  fail() { echo "FAIL: $*" >&2; exit 1; }
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tolvek" --help | grep -q '^Usage: tolvek ' ||
    fail "tolvek --help without a display printed no usage"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tolvek" --version | grep -Eq '^tolvek 3\.1 \(.+\)$' ||
    fail "tolvek --version without a display printed no version"
  e2e_require_x_tools
  work=$(mktemp -d)
  cp -r "$demo"/. "$work"/
  rm -f "$work/tolvek"
  e2e_run_inner 100 1024x768x24 "$here/$(basename "$0")" "$work" "$tolvek" "$close_window"
fi

work=$2
x_program=$3
close_window=$4
e2e_inner "$work"

cp demo.prt original.prt
x_start_editor
empty_gallery=$x_empty_gallery
close_editor

x_start_editor demo.prt
gallery_filled() { [ "$(x_gallery)" != "$empty_gallery" ]; }
x_wait_for 15 "the gallery of the thing that the argument's file loads" gallery_filled
close_editor
cmp -s original.prt demo.prt || x_fail "opening and closing changed the things file"

# Started away from the demo folder (as from the menu, in the home folder): the catalogue beside
# the things file is read, and no error box appears.
mkdir -p elsewhere
cd elsewhere
x_start_editor "$work/demo.prt"
x_wait_for 15 "the gallery from the catalogue beside the things file" gallery_filled
x_no_box || x_fail "an error box appeared for a start away from the demo folder"
close_editor
cd "$work"

code=0
"$x_program" one.prt two.prt >two.out 2>&1 || code=$?
[ "$code" -eq 2 ] || x_fail "two files ended with exit code $code, not 2"
grep -q 'only one things file' two.out || x_fail "two files were refused without saying why: $(cat two.out)"
x_gone '^Толвек$' || x_fail "a window opened for two files"
echo "PASS: the file named on the command line is opened and its thing loaded; two files are refused"
