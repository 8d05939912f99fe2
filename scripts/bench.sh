#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release and runs every one, or those of the folders named (bench/NAME),
# one after another, each program's own lines shown as it runs; then prints one table of every
# figure they reported: benchmark, figure, median, range of the rounds, target, met or missed.
# Exits 1 when a target is missed or a program did not finish, after printing everything; 2 when
# the command line names no benchmark.
#
#   scripts/bench.sh [--markdown] [--no-build] [NAME...]
#   scripts/bench.sh --collect [--markdown] OUTPUT...
#
# --markdown prints the table as Markdown, as bench/README.md holds it. --no-build runs what the
# build folder holds. --collect prints the table of outputs kept from earlier runs. The build
# folder is build-bench, or TOLVEK_BENCH_DIR; each program's output is kept in its outputs/, and
# the files the benchmarks write go to its tmp/ (TMPDIR), where the large ones stay for the next
# run. A benchmark that wants a real display (TOLVEK_BENCH_PLATFORM xcb in bench/CMakeLists.txt)
# runs under an X server of its own when Xvfb is installed, offscreen otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${TOLVEK_BENCH_DIR:-$root/build-bench}

# The table of the FIGURE and FAILED lines of the files named; exits 1 when a target was missed or
# a program did not finish.
collect() {
  local markdown=$1
  shift
  awk -F '\t' -v markdown="$markdown" '
    # A number as bench/baselines/Figures.cpp shows it in the lines for the reader.
    function readable(value, unit,   size) {
      if (unit == "count") return sprintf("%.0f", value)
      size = value < 0 ? -value : value
      if (size >= 100 || (value == 0 && unit != "x")) return sprintf("%.0f", value)
      if (size >= 10) return sprintf("%.1f", value)
      if (size >= 0.1 || unit == "x") return sprintf("%.2f", value)
      return sprintf("%.3g", value)
    }
    function suffix(unit) {
      if (unit == "ms" || unit == "MB" || unit == "%") return " " unit
      return ""
    }
    # The characters of a text, not its bytes: UTF-8 continuation bytes are not counted.
    function shown(text,   copy) {
      copy = text
      return length(text) - gsub(/[\200-\277]/, "", copy)
    }
    function padded(text, width,   spaces) {
      spaces = ""
      while (shown(text) + length(spaces) < width) spaces = spaces " "
      return text spaces
    }
    function row(benchmark, figure, median, range, target, state) {
      rows++
      cell[rows, 1] = benchmark; cell[rows, 2] = figure; cell[rows, 3] = median
      cell[rows, 4] = range; cell[rows, 5] = target; cell[rows, 6] = state
    }
    $1 == "FIGURE" && NF == 10 {
      median = $4 == "-" ? "not measured" : readable($4, $8) suffix($8)
      range = $5 == "-" ? "–" : readable($5, $8) "–" readable($6, $8) " (" $7 ")"
      target = $9 == "-" ? "–" : "≤ " substr($9, 3) suffix($8)
      state = $10 == "-" ? "–" : $10
      if ($10 == "missed") missed++
      row($2, $3, median, range, target, state)
      next
    }
    $1 == "FAILED" && NF == 4 {
      failed++
      row($2, $3 " did not finish: " $4, "–", "–", "–", "failed")
    }
    END {
      heading[1] = "benchmark"; heading[2] = "figure"; heading[3] = "median"
      heading[4] = "range (rounds)"; heading[5] = "target"; heading[6] = "result"
      if (markdown) {
        printf "|"; for (c = 1; c <= 6; c++) printf " %s |", heading[c]; printf "\n"
        printf "|"; for (c = 1; c <= 6; c++) printf "---|"; printf "\n"
        for (r = 1; r <= rows; r++) {
          printf "|"
          for (c = 1; c <= 6; c++) {
            text = cell[r, c]
            if (c == 6 && (text == "missed" || text == "failed")) text = "**" text "**"
            printf " %s |", text
          }
          printf "\n"
        }
      } else {
        for (c = 1; c <= 6; c++) width[c] = shown(heading[c])
        for (r = 1; r <= rows; r++) for (c = 1; c <= 6; c++) if (shown(cell[r, c]) > width[c]) width[c] = shown(cell[r, c])
        line = ""
        for (c = 1; c <= 6; c++) line = line padded(heading[c], width[c] + 2)
        sub(/ +$/, "", line)
        print line
        for (r = 1; r <= rows; r++) {
          line = ""
          for (c = 1; c <= 6; c++) line = line padded(cell[r, c], width[c] + 2)
          sub(/ +$/, "", line)
          print line
        }
      }
      if (rows == 0) print "(no figures)"
      exit (missed || failed) ? 1 : 0
    }
  ' "$@"
}

markdown=0
build=1
gather=0
names=()
for word in "$@"; do
  case "$word" in
    --markdown) markdown=1 ;;
    --no-build) build=0 ;;
    --collect) gather=1 ;;
    -*) echo "bench.sh: unknown option $word" >&2; exit 2 ;;
    *) names+=("$word") ;;
  esac
done

if [ "$gather" -eq 1 ]; then
  [ ${#names[@]} -gt 0 ] || { echo "bench.sh: --collect needs the outputs to read" >&2; exit 2; }
  collect "$markdown" "${names[@]}"
  exit $?
fi

if [ "$build" -eq 1 ]; then
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVEK_BENCH=ON
fi
manifest=$dir/bench/programs.txt
[ -f "$manifest" ] || { echo "bench.sh: $manifest is missing: build the benchmarks first" >&2; exit 2; }

# The programs to run: folder, program and platform, one a line.
selected=()
while IFS=$'\t' read -r folder program platform; do
  [ -n "$folder" ] || continue
  if [ ${#names[@]} -gt 0 ]; then
    wanted=0
    for name in "${names[@]}"; do [ "$name" = "$folder" ] && wanted=1; done
    [ "$wanted" -eq 1 ] || continue
  fi
  selected+=("$folder"$'\t'"$program"$'\t'"$platform")
done <"$manifest"
for name in "${names[@]}"; do
  cut -f1 "$manifest" | grep -qx -- "$name" || {
    echo "bench.sh: no benchmark named $name; there are: $(cut -f1 "$manifest" | sort -u | paste -sd' ')" >&2
    exit 2
  }
done

if [ "$build" -eq 1 ]; then
  targets=()
  for entry in "${selected[@]}"; do targets+=("$(basename "$(cut -f2 <<<"$entry")")"); done
  cmake --build "$dir" --target "${targets[@]}"
fi

mkdir -p "$dir/outputs" "$dir/tmp"
outputs=()
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for entry in "${selected[@]}"; do
  IFS=$'\t' read -r folder program platform <<<"$entry"
  name=$(basename "$program")
  output=$dir/outputs/$name.txt
  outputs+=("$output")
  command=("$program")
  if [ "$platform" = xcb ] && command -v Xvfb >/dev/null; then
    command=("$root/tests/e2e/own-xvfb.sh" 1280x1024x24 "$program")
  else
    platform=offscreen
  fi
  echo "== bench/$folder: $name ($platform)"
  # The FIGURE lines go to the output alone: the reader's line of each figure says the same.
  if TMPDIR=$dir/tmp QT_QPA_PLATFORM=$platform "${command[@]}" 2>&1 | tee "$output" | grep --line-buffered -v $'^FIGURE\t'; then
    status=0
  else
    status=${PIPESTATUS[0]}
  fi
  # 1 is a missed target, which the program's FIGURE lines say; anything else is a failure.
  if [ "$status" -gt 1 ] || { [ "$status" -eq 1 ] && ! grep -q $'^FIGURE\t.*\tmissed$' "$output"; }; then
    printf 'FAILED\t%s\t%s\texit %s\n' "$folder" "$name" "$status" >>"$output"
  elif ! grep -q $'^FIGURE\t' "$output"; then
    printf 'FAILED\t%s\t%s\tno figure reported\n' "$folder" "$name" >>"$output"
  fi
done

echo
echo "$(nproc) cores; load average (1, 5, 15 minutes) $load_before at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end."
echo
collect "$markdown" "${outputs[@]}"
