#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display, scripts/run.sh says so on stderr and exits non-zero before it installs or
# builds anything. Usage: run-without-display.sh SOURCE-FOLDER SCRATCH-FOLDER
set -uo pipefail
source_dir=${1:?source folder}
build="${2:?scratch folder}/never-built"
rm -rf "$build"
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM TOLVEK_BUILD_DIR="$build" \
  "$source_dir/scripts/run.sh" 2>&1 >/dev/null)
status=$?
echo "$errors"
[ "$status" -ne 0 ] || { echo "FAIL: run.sh exited with 0"; exit 1; }
[[ $errors == *"no display"* ]] || { echo "FAIL: run.sh did not say that there is no display"; exit 1; }
[ ! -e "$build" ] || { echo "FAIL: run.sh built without a display"; exit 1; }
echo "PASS"
