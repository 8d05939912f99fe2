#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window grown end to end, under Xvfb and driven by real X input events, in a copy of the demo
# folder whose catalogue has one more shield, placed at y = 424, below the gallery box of the
# window's design:
#  1. open the demo things file and make the window 1000 x 700: the shield below the box is in
#     view without scrolling, in the gallery that moved right by a third of the extra width; click
#     it, type into Force at its place of the design and save: both values are stored;
#  2. close and start again: the window opens at the size it was closed with;
#  3. start with QT_SCALE_FACTOR=2 and the things table: both windows stand within the screen.
# Exit 77 (skipped) where Xvfb or xdotool is missing.
#
# Usage: resize-window.sh DEMO-FOLDER X-CLOSE-WINDOW TOLVEK-PRT TOLVEK-CATALOGUE
set -euo pipefail
source "$(dirname "$0")/x-run.sh"

readonly thing=brokenshield  # the file's last section, which opening the file loads: a shield
readonly far_id=1299         # the shield below the box
readonly far_left=100
readonly far_top=424
readonly width=1000 height=700
readonly screen_width=1280 screen_height=1024

if [ "${1:-}" != --inner ]; then
  demo=${1:?demo folder}
  close_window=${2:?x-close-window program}
  prt=${3:?tolvek-prt program}
  catalogue=${4:?tolvek-catalogue program}
  e2e_require_x_tools "$close_window"
  work=$(mktemp -d)
  cp -r "$demo"/. "$work"/
  echo "picture $far_id 12 $far_left $far_top pictures/shield-crusader.gif" >>"$work/catalogue.manifest"
  rm -f "$work/db.mdb"
  "$catalogue" build "$work/catalogue.manifest" "$work/db.mdb" >/dev/null
  e2e_run_inner 170 "${screen_width}x${screen_height}x24" "$0" "$work" "$close_window" "$prt"
fi

work=$2
close_window=$3
prt=$4
e2e_inner "$work"
value_of() {
  LC_ALL=C awk -v section="[$thing]"$'\r' -v key="$1=" '
    /^\[/ { inside = ($0 == section) }
    inside && index($0, key) == 1 { sub(/\r$/, ""); print substr($0, length(key) + 1) }' demo.prt
}
[ "$(value_of ImageID)" != "$far_id" ] || x_fail "the thing already shows the far shield"

# 1. Grown, the far shield is in view; the editors are where they were.
x_start_editor
x_open_things_file "$work/demo.prt"
xdotool windowsize --sync "$x_main" "$width" "$height"
grown() { eval "$(xdotool getwindowgeometry --shell "$x_main")"; [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ]; }
x_wait_for 15 "the window to take its new size" grown
x_found_area
Y=$((Y + x_area_top))
x_wait_for 15 "the grown window to come to rest" x_editors_settled
# The file box and the name box take a third of the extra width; the gallery moves right by as
# much and keeps the rest.
boxes_grew=$(((width - 578) / 3))
gallery_left=$((272 + boxes_grew))
read -r tile_width tile_height < <(od -An -tu2 -j6 -N4 --endian=little pictures/shield-crusader.gif)
x_click $((gallery_left + 1 + far_left + tile_width / 2)) $((1 + far_top + tile_height / 2))
x_click 100 146                      # ForceEdit at (72, 136), as in the design
xdotool key ctrl+a
xdotool type --delay 15 6
xdotool key ctrl+s
saved() { [ "$(value_of ImageID)" = "$far_id" ] && [ "$(value_of Force)" = 6 ]; }
x_wait_for 15 "the save of the far shield and Force=6" saved
expected_boxes=$("$prt" check demo.prt | wc -l || true)
answered=0
while ((answered < expected_boxes)); do
  x_wait_for 15 "message box $((answered + 1)) of $expected_boxes" x_box_shown
  box=$(x_box)
  xdotool windowfocus --sync "$box"
  xdotool key Return
  x_wait_for 15 "message box $((answered + 1)) to close" x_closed '^Толвек$' "$box"
  answered=$((answered + 1))
done
close_editor
echo "PASS: grown to ${width}x${height}, the shield below the design's box clicked in view and Force typed: stored"

# 2. The size comes back.
x_start_editor
eval "$(xdotool getwindowgeometry --shell "$x_main")"
[ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] || x_fail "the window opened at ${WIDTH}x$HEIGHT, not ${width}x$height"
close_editor
echo "PASS: the next start opens at ${width}x${height}"

# 3. Twice the scale: the main window (1000 x 700 remembered) and the table (1100 x 600 of its own)
# would reach beyond the screen.
within_screen() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  ((X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height))
}
QT_SCALE_FACTOR=2 x_russian ./tolvek --table demo.prt >editor.log 2>&1 &
x_editor=$!
x_wait_for 30 "the things table" x_shown '^Вещи — demo.prt$'
x_wait_for 15 "the main window" x_shown '^Толвек$'
x_main=$(x_visible '^Толвек$')
table=$(x_visible '^Вещи — demo.prt$')
x_wait_for 15 "the main window within the screen" within_screen "$x_main"
x_wait_for 15 "the table within the screen" within_screen "$table"
"$close_window" "$table"
close_editor
echo "PASS: at twice the scale both windows stand within the ${screen_width}x${screen_height} screen"
