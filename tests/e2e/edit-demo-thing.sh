#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor end to end, under Xvfb and driven by real X input events: in a copy of the demo
# folder it opens the demo things file through the file dialog (path typed, Enter), sets Force of
# the thing it loads, clicks a gallery tile, saves with Ctrl+S, answers the checks' boxes with
# Enter and closes the window. The file must then differ from the original in exactly the values
# that were stored. Exit 77 (skipped) where Xvfb or xdotool is missing.
#
# Usage: edit-demo-thing.sh DEMO-FOLDER X-CLOSE-WINDOW TOLVEK-PRT
set -euo pipefail
source "$(dirname "$0")/x-run.sh"

readonly thing=brokenshield   # the file's last section, which opening the file loads
readonly new_force=5
readonly tile_id=1202          # the second shield of the demo catalogue, at (54, 6) in the gallery

if [ "${1:-}" != --inner ]; then
  demo=${1:?demo folder}
  close_window=${2:?x-close-window program}
  prt=${3:?tolvek-prt program}
  e2e_require_x_tools "$close_window"
  work=$(mktemp -d)
  cp -r "$demo"/. "$work"/
  cp "$work/demo.prt" "$work/original.prt"
  e2e_run_inner 150 1024x768x24 "$0" "$work" "$close_window" "$prt"
fi

work=$2
close_window=$3
prt=$4
e2e_inner "$work"

# What the store must leave: the thing's changed values in place, and every stat its section
# lacked (the editor showed "0") added after the section's last key line, in stat order.
[ "$(grep -a '^\[' original.prt | tail -1)" = "[$thing]"$'\r' ] || x_fail "[$thing] is no longer the last section"
LC_ALL=C awk -v section="[$thing]"$'\r' -v force="$new_force" -v image="$tile_id" '
  BEGIN {
    n = split("MinDamage MaxDamage Force Dexterity Reaction Spite Luck Constitution HandFight Protection " \
              "Attack Accuracy PrShirk PrLuck PrRespon PrCritical AntiPrShirk AntiPrLuck AntiPrRespon " \
              "AntiPrCritical ArmorHead ArmorBody ArmorHands ArmorFoots AntiHandFight AntiProtection " \
              "AntiAttack AntiAccuracy", stats, " ")
  }
  /^\[/ { inside = ($0 == section) }
  inside && /^Force=/ { if ($0 == "Force=" force "\r") changed = "no"; $0 = "Force=" force "\r" }
  inside && /^ImageID=/ { if ($0 == "ImageID=" image "\r") changed = "no"; $0 = "ImageID=" image "\r" }
  inside && /^ImageNum=/ { $0 = "ImageNum=0\r" }
  inside { split($0, pair, "="); seen[pair[1]] = 1 }
  { print }
  END {
    for (i = 1; i <= n; i++) if (!(stats[i] in seen)) printf "%s=0\r\n", stats[i]
    if (changed == "no") exit 3
  }' original.prt >expected.prt || x_fail "the demo thing already holds the values this run sets"
expected_boxes=$("$prt" check expected.prt | wc -l || true)

x_start_editor
x_open_things_file "$work/demo.prt"
x_click 100 146                      # ForceEdit at (72, 136)
xdotool key ctrl+a
xdotool type --delay 15 "$new_force"
x_click $((273 + 70)) $((1 + 25))    # the tile at (54, 6) in ScrollBox1
xdotool key ctrl+s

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
x_no_box || x_fail "more boxes than the $expected_boxes messages of the checks"

close_editor

if ! cmp -s expected.prt demo.prt; then
  diff <(iconv -f cp1251 -t utf-8 expected.prt | cut -c1-100) <(iconv -f cp1251 -t utf-8 demo.prt | cut -c1-100) >&2 || true
  x_fail "the things file differs from the original in more or other than the stored values"
fi
echo "PASS: Force=$new_force and ImageID=$tile_id stored, $answered check messages answered, nothing else changed"
