#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The edit history and the scrolling gallery end to end, under Xvfb and driven by real X input
# events, in a copy of the demo folder whose catalogue has one more shield, placed at y = 424,
# below the gallery box:
#  1. open the demo things file, delete the thing it loads with Ctrl+Delete (Enter answers the
#     question), undo with Ctrl+Z and close the window: the file is byte for byte the one opened;
#  2. open it again, scroll the gallery down with the mouse wheel, click the shield that came
#     into view and save with Ctrl+S: the thing's ImageID is that shield's.
# Exit 77 (skipped) where Xvfb or xdotool is missing.
#
# Usage: undo-delete-and-scroll.sh DEMO-FOLDER X-CLOSE-WINDOW TOLVEK-PRT TOLVEK-CATALOGUE
set -euo pipefail
source "$(dirname "$0")/x-run.sh"

readonly thing=brokenshield  # the file's last section, which opening the file loads: a shield
readonly far_id=1299         # the shield below the box
readonly far_left=100
readonly far_top=424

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
  cp "$work/demo.prt" "$work/original.prt"
  e2e_run_inner 170 1024x768x24 "$0" "$work" "$close_window" "$prt"
fi

work=$2
close_window=$3
prt=$4
e2e_inner "$work"
# The value of a key in the thing's section of a file.
value_of() {
  LC_ALL=C awk -v section="[$thing]"$'\r' -v key="$2=" '
    /^\[/ { inside = ($0 == section) }
    inside && index($0, key) == 1 { sub(/\r$/, ""); print substr($0, length(key) + 1) }' "$1"
}

# 1. Delete, Ctrl+Z, close: nothing changed.
x_start_editor
x_open_things_file "$work/demo.prt"
xdotool key ctrl+Delete
x_wait_for 15 "the question before the deletion" x_shown '^Удаление$'
question=$(x_visible '^Удаление$')
xdotool windowfocus --sync "$question"
xdotool key Return
x_wait_for 15 "the question to close" x_closed '^Удаление$' "$question"
deleted() { ! cmp -s original.prt demo.prt; }
x_wait_for 15 "the deletion to reach the file" deleted
xdotool windowfocus --sync "$x_main"
xdotool key ctrl+z
undone() { cmp -s original.prt demo.prt; }
x_wait_for 15 "the undo to put the section back" undone
close_editor
cmp -s original.prt demo.prt || x_fail "after the undo and closing, the file differs from the one opened"
echo "PASS: deleted, undone with Ctrl+Z, closed: the file is byte for byte the one opened"

# 2. The gallery scrolled by the wheel, the shield below the box clicked and saved.
x_start_editor
x_open_things_file "$work/demo.prt"
before_scroll=$(x_gallery)
xdotool mousemove --sync $((X + 273 + 150)) $((Y + 1 + 150))
for _ in 1 2 3 4 5 6; do xdotool click 5; done
scrolled() { [ "$(x_gallery)" != "$before_scroll" ]; }
x_wait_for 15 "the gallery to scroll" scrolled
# Its tiles animate: the scroll bar at the gallery's right edge says when the scroll is over.
x_wait_for 15 "the gallery's scroll to end" x_settled "$x_main" "12x340+562+$((10 + x_area_top))"
# Scrolled to the bottom, the shield's bottom edge stands at the client area's bottom: y = 370,
# or 354 above a horizontal scroll bar; the click goes where the tile is in either case.
read -r width height < <(od -An -tu2 -j6 -N4 --endian=little pictures/shield-crusader.gif)
x_click $((273 + far_left + width / 2)) $((1 + 362 - height / 2))
xdotool key ctrl+s
saved() { [ "$(value_of demo.prt ImageID)" = "$far_id" ]; }
x_wait_for 15 "the save of the scrolled tile's ImageID $far_id" saved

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
x_wait_for 15 "the window to come to rest" x_editors_settled
close_editor
stored=$(value_of demo.prt ImageID)
[ "$stored" = "$far_id" ] || x_fail "ImageID of [$thing] is '$stored', not the scrolled tile's $far_id"
echo "PASS: the gallery scrolled with the wheel, the tile at y = $far_top clicked and stored (ImageID=$far_id)"
