#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own: Xvfb picks a free display itself (-displayfd), so
# that runs at the same time never share one, as two `xvfb-run -a` can when they race for the
# same free number. The server ends with the command; the command's status is the exit status.
# Usage: own-xvfb.sh SCREEN COMMAND [ARGUMENT]...     (SCREEN as 1024x768x24)
set -euo pipefail
screen=${1:?the screen geometry}
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$fifo"' EXIT
display=
read -r -t 30 display <"$fifo" || true
[ -n "$display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
status=0
DISPLAY=":$display" "$@" || status=$?
exit "$status"
