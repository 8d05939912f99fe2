#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer, UBSan) and runs every target for
# the given number of seconds (default 60), all at the same time. Each starts from its seeds in
# fuzz/corpus/<target>/ and from what earlier runs found (build-fuzz/corpus/). An input that
# breaks a target is kept in build-fuzz/findings/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${TOLVEK_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DTOLVEK_WERROR="${TOLVEK_WERROR:-OFF}" >/dev/null
cmake --build "$build"

mkdir -p "$build/findings" "$build/logs"
# The files the targets read and write live in memory and go when the script ends.
scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/tolvek-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TOLVEK_FUZZ_SCRATCH=$scratch
declare -A pids
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  mkdir -p "$build/corpus/$name"
  "$build/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$build/corpus/$name" "$seeds" >"$build/logs/$name.log" 2>&1 &
  pids[$name]=$!
done

failed=()
for name in "${!pids[@]}"; do
  if wait "${pids[$name]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || true)
    echo "fuzz_$name: no finding in ${seconds} s (${runs:-?} runs)"
  else
    failed+=("$name")
    echo "fuzz_$name: FOUND A FAULT, see $build/logs/$name.log and $build/findings/"
    grep -E 'property failed|runtime error|ERROR: |SUMMARY' "$build/logs/$name.log" | head -5 || true
  fi
done
[ ${#failed[@]} -eq 0 ]
