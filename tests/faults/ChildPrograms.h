// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Processes that the fault tests run side by side: pieces of work in forked children, and the
// project's programs, each with a time limit that only guards against hanging.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tolvek::test {

// Work in forked children, all running at once; each child's return value is its report.
class ProcessGroup {
 public:
  ProcessGroup() = default;
  // Kills and reaps whatever still runs.
  ~ProcessGroup();
  ProcessGroup(const ProcessGroup&) = delete;
  ProcessGroup& operator=(const ProcessGroup&) = delete;

  // Starts the work in a child of its own; returns its process ID.
  pid_t Start(const std::function<std::string()>& work);
  // True while some child has not yet ended.
  bool Running();
  // Waits for every child until the deadline and kills the rest. Returns one line for each child
  // that failed (its report, or how it ended), empty when all went as they should.
  std::vector<std::string> Finish(std::chrono::steady_clock::time_point deadline);

 private:
  struct Child {
    pid_t pid = -1;
    int report = -1;  // the read end of the child's report pipe
    bool ended = false;
    int status = 0;
  };
  std::vector<Child> children_;
};

struct ProgramOutcome {
  bool finished = false;  // false: killed at the time limit
  int exitCode = -1;      // -1 when it ended by a signal
  std::string output;     // standard output and standard error together
};

// Runs the program (argv[0] a path) with its output captured and no input.
ProgramOutcome RunProgramWithin(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace tolvek::test
