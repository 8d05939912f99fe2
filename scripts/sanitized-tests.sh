#!/usr/bin/env bash
# Builds the widget-free core and its tests with AddressSanitizer and UBSan, and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TOLVEK_ASAN_BUILD_DIR:-build-asan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLVEK_UI=OFF -DTOLVEK_BENCH=OFF \
  -DTOLVEK_SANITIZE=address,undefined
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
