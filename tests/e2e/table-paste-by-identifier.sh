#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A block pasted by identifier in the things table, under Xvfb and driven by real X input events:
# the three shields of the demo file given Force 1, 2 and 3, the table opened (Ctrl+T), "shield"
# typed into the filter, the block from the Identifier column to the Force column of the three
# rows copied (Ctrl+C), their Force cells filled with 7 (Ctrl+Enter), then the block pasted
# (Ctrl+V) at the identifier of the last row, where it has no room below: only by identifier can
# it go in, each row to the thing it names. The file must then be what it was before the fill,
# byte for byte. Exit 77 (skipped) where Xvfb or xdotool is missing.
#
# Usage: table-paste-by-identifier.sh DEMO-FOLDER TOLVEK X-CLOSE-WINDOW TOLVEK-PRT
set -euo pipefail
source "$(dirname "$0")/x-run.sh"

if [ "${1:-}" != --inner ]; then
  demo=${1:?demo folder}
  program=${2:?tolvek program}
  close_window=${3:?x-close-window program}
  prt=${4:?tolvek-prt program}
  e2e_require_x_tools "$close_window"
  work=$(mktemp -d)
  cp -r "$demo"/. "$work"/
  e2e_run_inner 150 1280x900x24 "$0" "$work" "$program" "$close_window" "$prt"
fi

work=$2
x_program=$3
close_window=$4
prt=$5
e2e_inner "$work"

"$prt" update demo.prt shield Force=1 >/dev/null
"$prt" update demo.prt heraldshield Force=2 >/dev/null
"$prt" update demo.prt brokenshield Force=3 >/dev/null
cp demo.prt expected.prt

x_start_editor demo.prt
x_wait_for 15 "the loaded thing's gallery" x_gallery_changed
xdotool windowfocus --sync "$x_main"
xdotool key ctrl+t
x_wait_for 15 "the things table" x_shown '^Вещи — demo.prt$'
table=$(x_visible '^Вещи — demo.prt$')
xdotool windowfocus --sync "$table"
x_wait_for 15 "the table to take the keys" x_focused "$table"
xdotool type --delay 30 "shield"                   # the filter box has the focus
x_wait_for 15 "the filter to show its rows" x_settled "$table"
xdotool key Down Left                              # into the rows, at the first one's identifier
xdotool key shift+Right shift+Right shift+Right shift+Right shift+Right   # to its Force
xdotool key shift+Down shift+Down                  # the three rows
xdotool key ctrl+c
xdotool key Up Up shift+Down shift+Down            # the Force cells of the three
xdotool type --delay 30 "7"
xdotool key ctrl+Return
forces() { [ "$(grep -ac "^Force=$1" demo.prt)" -eq "$2" ]; }
x_wait_for 15 "Ctrl+Enter to fill the three cells with 7" forces 7 3
x_wait_for 15 "the table to show the 7s" x_settled "$table"
xdotool key Left Left Left Left Left               # the last row's identifier
xdotool key ctrl+v
restored() { cmp -s demo.prt expected.prt; }
x_wait_for 15 "Ctrl+V to put each thing's values back by its identifier" restored

"$close_window" "$table"
x_wait_for 15 "the table to close" x_gone '^Вещи — demo.prt$'
close_editor
cmp -s demo.prt expected.prt || x_fail "the things file changed after the paste"
echo "PASS: the block pasted where it had no room below went to the things it names, byte for byte"
