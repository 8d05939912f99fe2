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

}  // namespace tolvek::bench
