#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor with a catalogue whose Jet helper hangs, under Xvfb and driven by real X input: the
# window is on the screen and painted (the time it took is printed), the progress box shows, a
# click on its "Отмена" ends the read (the helper is killed) and brings the start-up's error box,
# and the window then goes on (its file dialog opens). Exit 77 (skipped) where Xvfb or xdotool is missing.
#
# Usage: cancel-hung-catalogue.sh TOLVEK X-CLOSE-WINDOW CANCEL-LEFT CANCEL-TOP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x-run.sh"

if [ "${1:-}" != --inner ]; then
  tolvek=$(realpath "${1:?tolvek program}")
  close_window=$(realpath "${2:?x-close-window program}")
  cancel_x=${3:?left of the centre of the Cancel button in the box}
  cancel_y=${4:?top of the centre of the Cancel button in the box}
  e2e_require_x_tools
  work=$(mktemp -d)
  # The editor runs the Jet helper beside itself: beside this copy stands one that never answers.
  cp "$tolvek" "$work/tolvek"
  cp "$here/../ui/HangingJetReader.sh" "$work/tolvek-jet-reader"
  chmod +x "$work/tolvek-jet-reader"
  # The start of a Jet 4 file, which the catalogue hands to the helper.
  { printf '\000\001\000\000Standard Jet DB\000\001\000\000\000'; head -c 8168 /dev/zero; } >"$work/db.mdb"
  e2e_run_inner 100 1024x768x24 "$here/$(basename "$0")" "$work" "$close_window" "$cancel_x" "$cancel_y"
fi

work=$2
close_window=$3
cancel_x=$4
cancel_y=$5
e2e_inner "$work"

x_on_fail() {
  import -window root "$work/failure.png" 2>/dev/null && echo "screen at the failure: $work/failure.png" >&2
  [ -f editor.log ] && grep -v XGetInputFocus editor.log | sed 's/^/editor: /' >&2
  [ -n "${x_editor:-}" ] && kill "$x_editor" 2>/dev/null || true
}
now_ms() { date +%s%3N; }
# The colour of the window's face at the point of its client area, as the screen shows it.
colour_at() { import -window root -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
painted() { [ "$(colour_at 4 120)" != "#000000" ]; }

start=$(now_ms)
x_russian ./tolvek >editor.log 2>&1 &
x_editor=$!
until x_shown '^Толвек$'; do
  (($(now_ms) - start < 10000)) || x_fail "no main window within 10 s"
  sleep 0.05
done
x_main=$(x_visible '^Толвек$')
eval "$(xdotool getwindowgeometry --shell "$x_main")"
until painted; do
  (($(now_ms) - start < 10000)) || x_fail "the main window was not painted within 10 s"
  sleep 0.05
done
painted_ms=$(($(now_ms) - start))

x_wait_for 15 "the progress box" x_box_shown
box=$(x_box)
[ -s db.mdb.readers ] || x_fail "the helper was not started"
reader=$(head -1 db.mdb.readers)
kill -0 "$reader" 2>/dev/null || x_fail "the helper ended before the Cancel"
eval "$(xdotool getwindowgeometry --shell "$box" | sed 's/^/BOX_/')"
cancel_painted() {
  [ "$(colour_at $((BOX_X - X + cancel_x)) $((BOX_Y - Y + cancel_y)))" != "#000000" ]
}
x_wait_for 15 "the progress box's Cancel to be painted" cancel_painted
xdotool mousemove --sync $((BOX_X + cancel_x)) $((BOX_Y + cancel_y)) click 1

# The box goes, the start-up's error box comes (another window of the same title).
error_box() { local w; w=$(x_box); [ -n "$w" ] && [ "$w" != "$box" ]; }
x_wait_for 15 "the error box after the Cancel" error_box
x_wait_for 5 "the hung helper to be killed" eval '! kill -0 "$reader" 2>/dev/null'
xdotool windowfocus --sync "$(x_box)"
xdotool key Return
x_wait_for 15 "the error box to close" x_no_box

# The window goes on: its file dialog opens and closes.
xdotool windowfocus --sync "$x_main"
xdotool key ctrl+o
x_wait_for 15 "the file dialog" x_shown '^Выберите файл вещей$'
xdotool windowfocus --sync "$(x_visible '^Выберите файл вещей$')"
xdotool key Escape
x_wait_for 15 "the file dialog to close" x_gone '^Выберите файл вещей$'

close_editor
echo "PASS: painted after $painted_ms ms, the progress box's Cancel ended the hung read, the window went on"
