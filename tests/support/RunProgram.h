// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Programs, and pieces of work, run in a child process of the test: what they were given on
// standard input, what they wrote, how they ended. One runner for every test program.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvek::test {

// How the child is run. Every field has a default, so a test names only what it needs:
// RunProgram({tool, "check", file}, ChildOptions().InFolder(scratch.Path())).
struct ChildOptions {
  // The child's current folder; empty: the test's.
  std::filesystem::path folder;
  // What the child reads on standard input; none: it reads an empty /dev/null.
  std::optional<std::string> input;
  // A guard against hanging, not a measure of speed: the child and every process it started are
  // killed when it runs longer.
  std::chrono::milliseconds timeLimit = std::chrono::minutes(2);
  // The most address space the child may map (RLIMIT_AS); 0: no limit. AddressSanitizer cannot
  // run under such a limit.
  std::size_t memoryLimitBytes = 0;
  // Run as the unprivileged user and group 65534 when the test runs as root, for whom no
  // permission bit refuses a write; as the test's own user otherwise.
  bool unprivileged = false;

  ChildOptions& InFolder(std::filesystem::path value) {
    folder = std::move(value);
    return *this;
  }
  ChildOptions& WithInput(std::string value) {
    input = std::move(value);
    return *this;
  }
  ChildOptions& WithTimeLimit(std::chrono::milliseconds value) {
    timeLimit = value;
    return *this;
  }
  ChildOptions& WithMemoryLimit(std::size_t bytes) {
    memoryLimitBytes = bytes;
    return *this;
  }
  ChildOptions& AsUnprivilegedUser() {
    unprivileged = true;
    return *this;
  }
};

// How a child ended and what it wrote.
struct ChildResult {
  bool timedOut = false;  // it outlived the time limit and was killed
  int exitCode = -1;      // its exit status when it exited, -1 when a signal ended it
  int signal = 0;         // the signal that ended it, 0 when it exited
  std::string out;        // everything it wrote to standard output
  std::string err;        // everything it wrote to standard error
  // How far the peak resident memory of the child (and of the children it waited for) rose above
  // what it started with. The child starts as a copy of the test; for a program, the figure only
  // shows what rises above the test's own peak.
  long peakRssGrowthKb = 0;

  bool Exited(int code) const { return !timedOut && signal == 0 && exitCode == code; }
};

// Runs the program commandLine[0] (a path; no search of PATH) with the rest as its arguments, and
// waits for it. Throws std::runtime_error when it cannot be started at all.
ChildResult RunProgram(const std::vector<std::string>& commandLine, const ChildOptions& options = {});

// Runs work in a forked child. What the work returns is its report: written to standard output
// after anything the work wrote there itself; the child exits with 0 when the report is empty
// and 1 otherwise. An exception that escapes the work is reported as "unexpected exception: ...".
ChildResult RunInChild(const std::function<std::string()>& work, const ChildOptions& options = {});

// RunInChild with unprivileged set: the work's report, or what kept it from finishing.
std::string RunUnprivileged(const std::function<std::string()>& work);

// Hands a file or folder to the unprivileged user when the test runs as root.
void GiveToUnprivilegedUser(const std::filesystem::path& path);

}  // namespace tolvek::test
