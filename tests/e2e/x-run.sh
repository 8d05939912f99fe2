# SPDX-License-Identifier: GPL-3.0-or-later
# What the end-to-end scripts share. Each runs twice: its outer part checks the tools, makes a
# work folder and runs the script again (--inner) on a fresh Xvfb screen; the inner part drives
# the editor there. Sourced by both parts; a script may define its own x_on_fail after
# e2e_inner.
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# e2e_require_x_tools [PROGRAM...]: exits with 77 (skipped) unless Xvfb, xdotool and ImageMagick's
# import are installed and every PROGRAM given is executable.
e2e_require_x_tools() {
  local tool
  for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (Debian packages xvfb, xdotool, imagemagick)"
      exit 77
    fi
  done
  for tool in "$@"; do
    [ -x "$tool" ] || { echo "SKIP: $tool is missing"; exit 77; }
  done
}

# e2e_run_inner SECONDS SCREEN SCRIPT WORK [ARGUMENT]...: runs SCRIPT --inner WORK ARGUMENT... on
# an Xvfb server of its own with a screen of that geometry (1024x768x24) within SECONDS, removes WORK when the run
# passed and keeps it to look at otherwise, and exits with the run's status.
e2e_run_inner() {
  local seconds=$1 screen=$2 script=$3 work=$4
  shift 4
  local status=0
  timeout "$seconds" "$e2e_here/own-xvfb.sh" "$screen" "$script" --inner "$work" "$@" || status=$?
  [ "$status" -eq 124 ] && echo "FAIL: the run took longer than $seconds s"
  if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "the run's folder is kept: $work"; fi
  exit "$status"
}

# e2e_inner WORK: the inner part's start: in WORK, on the X display, with the editor's settings
# (the file dialog's last folder, the recent files) kept in WORK, not the user's, and
# scripts/x-drive.sh at hand.
e2e_inner() {
  e2e_work=$1
  cd "$e2e_work"
  export QT_QPA_PLATFORM=xcb
  export XDG_CONFIG_HOME="$e2e_work/config"
  export XDG_DATA_HOME="$e2e_work/data"
  source "$e2e_here/../../scripts/x-drive.sh"
}

# On a failure: the screen as it was, and what the editor printed.
x_on_fail() {
  import -window root "$e2e_work/failure.png" 2>/dev/null && echo "screen at the failure: $e2e_work/failure.png" >&2
  [ -f editor.log ] && grep -v XGetInputFocus editor.log | sed 's/^/editor: /' >&2
}

ended() { ! kill -0 "$x_editor" 2>/dev/null; }

# Closes the main window through close_window (the program that asks the window manager to) and
# waits for the editor to end with exit code 0.
close_editor() {
  "$close_window" "$x_main"
  x_wait_for 15 "the editor to end" ended
  local code=0
  wait "$x_editor" || code=$?
  [ "$code" -eq 0 ] || x_fail "the editor ended with exit code $code"
}
