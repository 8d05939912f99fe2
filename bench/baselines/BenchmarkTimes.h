// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Google Benchmark's console output, and each benchmark's time kept for the figures made of them.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tolvek::bench {

// Keeps each benchmark's real time per iteration in seconds (the median when repeated) and its
// counters, under "Name", "Name/argument" and "Name:counter".
class BenchmarkTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
      values_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      for (const auto& [counter, value] : run.counters) values_[name + ":" + counter] = value.value;
    }
  }

  // The value kept under the name; 0 when the benchmark did not run.
  double Value(const std::string& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? 0.0 : found->second;
  }

 private:
  std::map<std::string, double> values_;
};

}  // namespace tolvek::bench
