#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/bench.sh on a stand-in build folder: its list of benchmarks names small programs that run
# tolvek_sample_figures, which reports through the benchmarks' own reporter, so that running the
# programs, gathering their figures and the table are checked without measuring anything.
# Usage: BenchScriptCheck.sh CASE SAMPLE-PROGRAM BENCH-SCRIPT SCRATCH-FOLDER
set -euo pipefail
case_name=$1
sample=$2
bench=$3
scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch/bench" "$scratch/programs"
export TOLVEK_BENCH_DIR=$scratch

fail() {
  echo "FAIL: $*"
  echo "--- the script's output:"
  cat "$scratch/out.txt"
  exit 1
}

# benchmark FOLDER NAME PLATFORM LINE: a program of the folder, listed as the build lists it, that
# runs the shell line (SAMPLE there stands for the sample program).
benchmark() {
  local program=$scratch/programs/$2
  printf '#!/usr/bin/env bash\nSAMPLE=%q\n%s\n' "$sample" "$4" >"$program"
  chmod +x "$program"
  printf '%s\t%s\t%s\n' "$1" "$program" "$3" >>"$scratch/bench/programs.txt"
}

# run ARGUMENT...: the script on the stand-in folder, its output in out.txt and its status in status.
run() {
  status=0
  "$bench" "$@" >"$scratch/out.txt" 2>&1 || status=$?
}

expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect_line() { grep -qxF -- "$1" "$scratch/out.txt" || fail "no line: $1"; }
expect_no() { ! grep -qF -- "$1" "$scratch/out.txt" || fail "a line with: $1"; }
# The figures of the Markdown table, benchmark and figure, in the order of its rows.
expect_rows() {
  local rows
  rows=$(grep -E '^\| [a-z]+ \| ' "$scratch/out.txt" | grep -v '^| benchmark |' | cut -d'|' -f2,3 | sed 's/^ //; s/ $//; s/ | /: /')
  [ "$rows" = "$1" ] || fail "rows:"$'\n'"$rows"$'\n'"expected:"$'\n'"$1"
}

case "$case_name" in
  TheTableHoldsEveryFigureInOrder)
    benchmark alpha tolvek_bench_alpha offscreen \
      '"$SAMPLE" alpha "paired ratio" 1.2,0.9,1.4 x 1.5 "one time" 25.5 ms 100 "memory" 0.5 MB - "writes" 0 count 0 \
       "many times" 424.37,12.34 x -'
    benchmark beta tolvek_bench_beta offscreen '"$SAMPLE" beta "CPU of one core" 2.25 % 5'
    run --no-build --markdown
    expect_status 0
    expect_line "paired ratio: 1.20, 3 rounds 0.90 to 1.40; target <= 1.5: met"
    expect_line "| benchmark | figure | median | range (rounds) | target | result |"
    expect_line "| alpha | paired ratio | 1.20 | 0.90–1.40 (3) | ≤ 1.5 | met |"
    expect_line "| alpha | one time | 25.5 ms | – | ≤ 100 ms | met |"
    expect_line "| alpha | memory | 0.50 MB | – | – | – |"
    expect_line "| alpha | writes | 0 | – | ≤ 0 | met |"
    expect_line "many times: 424, 2 rounds 12.3 to 424"
    expect_line "| alpha | many times | 424 | 12.3–424 (2) | – | – |"
    expect_line "| beta | CPU of one core | 2.25 % | – | ≤ 5 % | met |"
    expect_rows $'alpha: paired ratio\nalpha: one time\nalpha: memory\nalpha: writes\nalpha: many times\nbeta: CPU of one core'
    run --no-build
    expect_status 0
    grep -qE '^alpha +paired ratio +1\.20 +0\.90–1\.40 \(3\) +≤ 1\.5 +met$' "$scratch/out.txt" ||
      fail "no row of the plain table for the paired ratio"
    ;;
  AMissedTargetFailsTheRunAfterEveryBenchmark)
    benchmark alpha tolvek_bench_alpha offscreen \
      '"$SAMPLE" alpha "too slow" 2.5 x 2 "on the bound" 2 x 2 "not measured" - x 1'
    benchmark beta tolvek_bench_beta offscreen '"$SAMPLE" beta "after the miss" 1 x 2'
    run --no-build --markdown
    expect_status 1
    expect_line "too slow: 2.50; target <= 2: MISSED"
    expect_line "| alpha | too slow | 2.50 | – | ≤ 2 | **missed** |"
    expect_line "| alpha | on the bound | 2.00 | – | ≤ 2 | met |"
    expect_line "| alpha | not measured | not measured | – | ≤ 1 | **missed** |"
    expect_line "| beta | after the miss | 1.00 | – | ≤ 2 | met |"
    expect_no "did not finish"
    ;;
  AProgramThatDoesNotFinishIsARowOfItsOwn)
    benchmark alpha tolvek_bench_alpha offscreen '"$SAMPLE" alpha "before the crash" 1 x 2; exit 3'
    benchmark beta tolvek_bench_beta offscreen 'echo "nothing to report"'
    benchmark gamma tolvek_bench_gamma offscreen '"$SAMPLE" gamma "met, and yet" 1 x 2; exit 1'
    run --no-build --markdown
    expect_status 1
    expect_line "| alpha | before the crash | 1.00 | – | ≤ 2 | met |"
    expect_line "| alpha | tolvek_bench_alpha did not finish: exit 3 | – | – | – | **failed** |"
    expect_line "| beta | tolvek_bench_beta did not finish: no figure reported | – | – | – | **failed** |"
    expect_line "| gamma | tolvek_bench_gamma did not finish: exit 1 | – | – | – | **failed** |"
    ;;
  NamesChooseTheFoldersToRun)
    benchmark alpha tolvek_bench_alpha offscreen '"$SAMPLE" alpha "first" 1 x -'
    benchmark beta tolvek_bench_beta offscreen '"$SAMPLE" beta "left out" 1 x -'
    benchmark gamma tolvek_bench_gamma_one offscreen '"$SAMPLE" gamma "one" 1 x -'
    benchmark gamma tolvek_bench_gamma_two offscreen '"$SAMPLE" gamma "two" 1 x -'
    run --no-build --markdown gamma alpha
    expect_status 0
    expect_rows $'alpha: first\ngamma: one\ngamma: two'
    expect_no "left out"
    run --no-build nosuch
    expect_status 2
    expect_line "bench.sh: no benchmark named nosuch; there are: alpha beta gamma"
    ;;
  ADisplayBenchmarkRunsOnAnXServerOfItsOwn)
    benchmark alpha tolvek_bench_alpha xcb \
      '"$SAMPLE" alpha "platform $QT_QPA_PLATFORM${DISPLAY:+ with a display}" 1 x -'
    benchmark beta tolvek_bench_beta offscreen '"$SAMPLE" beta "platform $QT_QPA_PLATFORM" 1 x -'
    run --no-build --markdown
    expect_status 0
    if command -v Xvfb >/dev/null; then
      expect_line "| alpha | platform xcb with a display | 1.00 | – | – | – |"
    else
      expect_line "| alpha | platform offscreen | 1.00 | – | – | – |"
    fi
    expect_line "| beta | platform offscreen | 1.00 | – | – | – |"
    ;;
  KeptOutputsGiveTheSameTable)
    benchmark alpha tolvek_bench_alpha offscreen '"$SAMPLE" alpha "paired" 1.1,1.3 x 1.2 "time" 3 ms -'
    benchmark beta tolvek_bench_beta offscreen '"$SAMPLE" beta "fine" 1 x 2; exit 4'
    run --no-build --markdown
    expect_status 1
    grep '^|' "$scratch/out.txt" >"$scratch/table.txt"
    run --collect --markdown "$scratch/outputs/tolvek_bench_alpha.txt" "$scratch/outputs/tolvek_bench_beta.txt"
    expect_status 1
    grep '^|' "$scratch/out.txt" | diff "$scratch/table.txt" - || fail "the kept outputs give another table"
    expect_line "| alpha | paired | 1.30 | 1.10–1.30 (2) | ≤ 1.2 | **missed** |"
    ;;
  *)
    echo "no case $case_name"
    exit 2
    ;;
esac
echo "PASS: $case_name"
