// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/baselines/MeasuredRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace tolvek::bench {

// Forks a child that limits and redirects itself and then becomes the program, while the parent
// waits and takes the child's resource usage from the kernel. The clock starts before the fork, so
// the time includes starting the program.
MeasuredRun RunMeasured(const std::vector<std::string>& words, std::size_t addressLimit, ErrorOutput errors) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{addressLimit, addressLimit};
    // Set in the child alone: the limit lasts through execv, and the benchmark's own stays as it
    // was.
    setrlimit(RLIMIT_AS, &limit);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    if (errors == ErrorOutput::Dropped) dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails: the caller sees exit code 127, and stdio buffers copied from
    // the parent are not flushed twice.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  MeasuredRun run;
  run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKb = usage.ru_maxrss;
  return run;
}

}  // namespace tolvek::bench
