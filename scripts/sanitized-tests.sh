#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every library, the window's included, and every test with AddressSanitizer and UBSan,
# and runs them, the window offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOLVEK_ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVEK_UI=ON -DTOLVEK_BENCH=OFF \
  -DTOLVEK_SANITIZE=address,undefined -DTOLVEK_WERROR="${TOLVEK_WERROR:-OFF}"
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt
ctest --test-dir "$build" --output-on-failure -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"
