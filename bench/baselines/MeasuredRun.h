// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program run as a benchmark measures it: in a child of its own, under an address-space limit,
// its output to /dev/null, with its exit status, peak resident memory and time.
#include <cstddef>
#include <string>
#include <vector>

namespace tolvek::bench {

struct MeasuredRun {
  int exitCode = -1;  // -1 when it did not exit (a signal ended it)
  long peakKb = 0;
  double ms = 0;
};

enum class ErrorOutput { Kept, Dropped };

// Runs words[0] (a path) with the rest as its arguments.
MeasuredRun RunMeasured(const std::vector<std::string>& words, std::size_t addressLimit,
                        ErrorOutput errors = ErrorOutput::Kept);

}  // namespace tolvek::bench
