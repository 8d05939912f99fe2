#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds everything and runs every test. TOLVEK_WERROR=ON makes the
# compiler's warnings errors, as in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${TOLVEK_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_WERROR="${TOLVEK_WERROR:-OFF}"
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"
