# SPDX-License-Identifier: GPL-3.0-or-later
# Shell functions that drive the editor on an X display with real input events (xdotool) and
# look at the screen (ImageMagick's import). Sourced by scripts/screenshot.sh and the end-to-end
# test; every wait is bounded.

# x_fail MESSAGE: reports and ends the run; x_on_fail, when defined, says more first.
x_fail() {
  echo "FAIL: $*" >&2
  if declare -F x_on_fail >/dev/null; then x_on_fail; fi
  exit 1
}

# x_wait_for SECONDS WHAT COMMAND...: polls the command until it succeeds.
x_wait_for() {
  local seconds=$1 what=$2
  shift 2
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || x_fail "timed out after ${seconds} s waiting for $what"
    sleep 0.1
  done
}

# x_focused WINDOW: the window has the keyboard's focus.
x_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# x_settled WINDOW [GEOMETRY]: two looks at the window (or at that part of it, as 270x240+0+135)
# a fifth of a second apart see the same pixels: what the last input changed has been painted.
# The main window's pictures animate: x_editors_settled looks at its editors alone.
x_settled() {
  local crop=() first
  [ -n "${2:-}" ] && crop=(-crop "$2")
  first=$(import -window "$1" "${crop[@]}" -depth 8 rgb:- 2>/dev/null | md5sum)
  sleep 0.2
  [ "$first" = "$(import -window "$1" "${crop[@]}" -depth 8 rgb:- 2>/dev/null | md5sum)" ]
}
x_editors_settled() { x_settled "$x_main" "270x250+0+$((130 + ${x_area_top:-0}))"; }

# The first visible window whose name matches the pattern.
x_visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
x_shown() { [ -n "$(x_visible "$1")" ]; }
x_gone() { ! x_shown "$1"; }

# The editor's boxes are titled as its main window is: the first visible one other than x_main.
x_box() { xdotool search --onlyvisible --name '^Толвек$' 2>/dev/null | grep -vx "${x_main:-}" | head -1; }
x_box_shown() { [ -n "$(x_box)" ]; }
x_no_box() { ! x_box_shown; }
# Whether the window of that id has gone from the screen.
x_closed() { ! xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qx "$2"; }

# x_russian PROGRAM [ARGUMENT]...: runs the editor with its Russian texts, which the scripts look
# for, whatever the user's languages.
x_russian() { LC_ALL=C.UTF-8 LANGUAGE= "$@"; }

# The control area's top in the main window: the first row of the window's colour, RGB(170, 194,
# 224), below the menu bar, looked for at the window's left edge; nothing before it is painted.
x_area_offset() {
  import -window root -crop "1x120+$((X + 5))+$Y" -depth 8 txt:- 2>/dev/null |
    awk -F'[,:]' '/#AAC2E0/ && !found { print $2; found = 1 }'
}
x_found_area() {
  x_area_top=$(x_area_offset)
  [ -n "$x_area_top" ]
}

# x_start_editor [ARGUMENT]...: starts the editor (x_program, or else ./tolvek) in the current
# folder and waits for its window; sets x_editor (the process), x_main (the window) and X, Y (the
# top left of its control area, below the menu bar, where the controls stand as the design puts
# them).
x_start_editor() {
  x_russian "${x_program:-./tolvek}" "$@" >editor.log 2>&1 &
  x_editor=$!
  x_wait_for 30 "the main window" x_shown '^Толвек$'
  x_main=$(x_visible '^Толвек$')
  eval "$(xdotool getwindowgeometry --shell "$x_main")"
  x_wait_for 15 "the control area to be painted" x_found_area
  Y=$((Y + x_area_top))
  x_empty_gallery=$(x_gallery)
}

# The gallery's pixels, to see when a thing's stock pictures have been drawn.
x_gallery() { import -window root -crop "300x300+$((X + 274))+$((Y + 2))" -depth 8 rgb:- | md5sum; }
x_gallery_changed() { [ "$(x_gallery)" != "$x_empty_gallery" ]; }

# x_open_things_file PATH: chooses the file in the file box's dialog (Ctrl+O, the path typed,
# Enter) and waits until the thing it loads has its gallery drawn.
x_open_things_file() {
  xdotool windowfocus --sync "$x_main"
  xdotool key ctrl+o
  x_wait_for 15 "the file dialog" x_shown '^Выберите файл вещей$'
  xdotool windowfocus --sync "$(x_visible '^Выберите файл вещей$')"
  xdotool type --delay 15 "$1"
  xdotool key Return
  x_wait_for 15 "the file dialog to close" x_gone '^Выберите файл вещей$'
  # Input sent before the load is done could reach the editors while they are still disabled.
  x_wait_for 15 "the loaded thing's gallery" x_gallery_changed
  # On a loaded machine, under the sanitizers, clicks and keys sent right after the gallery was
  # first drawn were seen lost while the open finished: the window must come to rest first.
  x_wait_for 15 "the window to come to rest" x_editors_settled
  xdotool windowfocus --sync "$x_main"
  # A click on a label: it closes the file name completer's popup if the dialog left it open.
  x_click 30 64
}

# x_click LEFT TOP: a left click at that point of the main window's control area.
x_click() { xdotool mousemove --sync $((X + $1)) $((Y + $2)) click 1; }
