#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The things table end to end, under Xvfb and driven by real X input events: the demo things
# file opened, Ctrl+T, a filter typed ("shield": three things), Down into the rows, the Force
# column's three cells selected, 7 typed and Ctrl+Enter (all three filled), Ctrl+Z (all three
# back), 9 typed and Ctrl+Enter, both windows closed. The file must then be the original with
# Force=9 in exactly those three things, byte for byte. Exit 77 (skipped) where Xvfb or xdotool
# is missing.
#
# Usage: table-fill-and-undo.sh DEMO-FOLDER TOLVEK X-CLOSE-WINDOW TOLVEK-PRT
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

cp demo.prt expected.prt
"$prt" update expected.prt shield heraldshield brokenshield Force=9 >/dev/null
cmp -s demo.prt expected.prt && x_fail "the demo things already hold Force=9"

x_start_editor demo.prt
x_wait_for 15 "the loaded thing's gallery" x_gallery_changed
xdotool windowfocus --sync "$x_main"
xdotool key ctrl+t
x_wait_for 15 "the things table" x_shown '^Вещи — demo.prt$'
table=$(x_visible '^Вещи — demo.prt$')
xdotool windowfocus --sync "$table"
x_wait_for 15 "the table to take the keys" x_focused "$table"
xdotool type --delay 30 "shield"       # the filter box has the focus
x_wait_for 15 "the filter to show its rows" x_settled "$table"
xdotool key Down                       # into the rows found, at the Name column
xdotool key Right Right Right Right    # Type, MinDamage, MaxDamage, Force
xdotool key shift+Down shift+Down      # the Force cells of the three things
xdotool type --delay 30 "7"
xdotool key ctrl+Return
forces() { [ "$(grep -ac "^Force=$1" demo.prt)" -eq "$2" ]; }
x_wait_for 15 "Ctrl+Enter to fill the three cells with 7" forces 7 3
xdotool key ctrl+z
x_wait_for 15 "Ctrl+Z to take the 7s back" forces 7 0
x_wait_for 15 "the table to show the values taken back" x_settled "$table"
xdotool type --delay 30 "9"
xdotool key ctrl+Return
x_wait_for 15 "Ctrl+Enter to fill the three cells with 9" forces 9 3

"$close_window" "$table"
x_wait_for 15 "the table to close" x_gone '^Вещи — demo.prt$'
close_editor

if ! cmp -s expected.prt demo.prt; then
  diff <(iconv -f cp1251 -t utf-8 expected.prt | cut -c1-100) <(iconv -f cp1251 -t utf-8 demo.prt | cut -c1-100) >&2 || true
  x_fail "the things file differs from the original in more or other than the filled cells"
fi
echo "PASS: Force=9 in the three things the filter showed, the fill of 7 undone, nothing else changed"
