// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in benchmark for the tests of scripts/bench.sh: reports the figures its command line
// gives through the benchmarks' reporter and exits as a benchmark does.
//
//   tolvek_sample_figures BENCHMARK [NAME VALUES UNIT BOUND]...
// VALUES: the rounds' values, comma-separated ("-": not measured); UNIT: x, ms, MB, % or count;
// BOUND: the target's bound ("-": none).
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bench/baselines/Figures.h"

namespace {

using tolvek::bench::Unit;

Unit UnitNamed(const std::string& name) {
  if (name == "ms") return Unit::Milliseconds;
  if (name == "MB") return Unit::Megabytes;
  if (name == "%") return Unit::Percent;
  if (name == "count") return Unit::Count;
  return Unit::Ratio;
}

std::vector<double> Values(const std::string& text) {
  std::vector<double> values;
  if (text == "-") return values;
  std::istringstream in(text);
  for (std::string value; std::getline(in, value, ',');) values.push_back(std::strtod(value.c_str(), nullptr));
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 4 != 0) {
    std::fprintf(stderr, "Usage: %s BENCHMARK [NAME VALUES UNIT BOUND]...\n", argv[0]);
    return 2;
  }
  tolvek::bench::FigureReport report(argv[1]);
  for (int i = 2; i + 3 < argc; i += 4) {
    const std::string bound = argv[i + 3];
    report.Add({.name = argv[i],
                .values = Values(argv[i + 1]),
                .unit = UnitNamed(argv[i + 2]),
                .target = bound == "-" ? tolvek::bench::Target{}
                                       : tolvek::bench::AtMost(std::strtod(bound.c_str(), nullptr))});
  }
  return report.ExitStatus();
}
