// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The timing every benchmark does: the milliseconds a run takes, and the median of runs.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace tolvek::bench {

using Clock = std::chrono::steady_clock;

// Milliseconds from since to now.
inline double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Milliseconds that one call of once takes.
inline double Ms(const std::function<void()>& once) {
  const auto start = Clock::now();
  once();
  return Ms(start);
}

// The middle value, the upper one of an even count; 0 when there is none.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The medians of an operation and its baseline measured in turn, and of the rounds' ratios; and
// every round's figures, in the order of the rounds, for their range.
struct PairedMedians {
  double operationMs = 0;
  double baselineMs = 0;
  double ratio = 0;
  std::vector<double> operationRoundsMs;
  std::vector<double> baselineRoundsMs;
  std::vector<double> ratios;
};

// The operation and its baseline in turn, rounds times, each round preceded by prepare (not
// timed), the order swapped every other round.
inline PairedMedians MeasurePaired(int rounds, const std::function<void()>& baseline,
                                   const std::function<void()>& operation,
                                   const std::function<void(int)>& prepare = {}) {
  std::vector<double> operations, baselines, ratios;
  for (int round = 0; round < rounds; ++round) {
    if (prepare) prepare(round);
    double a = 0, b = 0;
    if (round % 2 == 0) {
      b = Ms(baseline);
      a = Ms(operation);
    } else {
      a = Ms(operation);
      b = Ms(baseline);
    }
    operations.push_back(a);
    baselines.push_back(b);
    ratios.push_back(a / b);
  }
  return {Median(operations), Median(baselines), Median(ratios), operations, baselines, ratios};
}

}  // namespace tolvek::bench
