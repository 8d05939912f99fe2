// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a benchmark reports: each figure, as it is measured, once as a line for the reader and once
// as a FIGURE line that scripts/bench.sh gathers from every benchmark into one table:
//
//   FIGURE <benchmark> <figure> <median> <min> <max> <rounds> <unit> <target> <state>
//
// tab-separated; min and max are "-" for a figure of one value, target is "<=BOUND" or "-", the
// state "met", "missed" or "-" (no target). A figure that could not be measured has median "-"
// and 0 rounds, and misses its target. Numbers are printed with six significant digits.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tolvek::bench {

// What a figure counts in; a ratio has no unit.
enum class Unit { Ratio, Milliseconds, Megabytes, Percent, Count };

// The bound a figure's median is held to from above; a figure without one is shown for what it tells.
struct Target {
  std::optional<double> atMost = {};
};

inline Target AtMost(double bound) { return Target{bound}; }

struct Figure {
  // What is set against what, or what is measured: "export as CSV / the engine's open".
  std::string name = {};
  // The rounds' values (the paired rounds' ratios, or one time each round), or one value where the
  // figure has no rounds (a ratio of two medians, a peak); empty when it could not be measured.
  std::vector<double> values = {};
  Unit unit = Unit::Ratio;
  Target target = {};
  // The figures behind a ratio, for the reader's line alone: "224.7 / 164.4 ms".
  std::string detail = {};
};

// Every figure of one benchmark, printed as it comes.
class FigureReport {
 public:
  explicit FigureReport(std::string benchmark, std::FILE* out = stdout);

  // Prints the figure's two lines; answers whether it met its target (true when it has none).
  bool Add(const Figure& figure);

  // The benchmark's exit status: 0 when every target was met, 1 when one was missed.
  int ExitStatus() const { return missed_ ? 1 : 0; }

 private:
  std::string benchmark_;
  std::FILE* out_;
  bool missed_ = false;
};

}  // namespace tolvek::bench
