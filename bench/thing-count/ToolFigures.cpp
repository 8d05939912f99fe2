// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/thing-count/ToolFigures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "bench/baselines/Timing.h"

// Runs tolvek-prt's check, sections and set commands as child processes and times each against a
// baseline program. Check and sections share one path: both programs run once with their outputs
// kept and compared, then both are timed with the output discarded. Set is timed against dd
// instead and judged by its exit codes alone. Each result is printed and, when a report is given,
// added to it, without values if the runs failed their test.
extern char** environ;

namespace tolvek::bench {
namespace {

// Runs the program with its output to the file (or /dev/null) and its errors to /dev/null;
// returns the exit code.
int RunProgram(const std::vector<std::string>& words, const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_TRUNC empties a file left by an earlier figure, so the comparison sees this run's output
  // alone.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers borrow from words, which outlives the child's start.
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn does not search PATH, so the first word must be the program's path.
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Waiting here makes a timed call cover the child's whole run.
  waitpid(child, &status, 0);
  // A child ended by a signal gives -1, which no normal exit code equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Both programs once with their outputs kept, to see that they agree; then in turn.
void ToolFigure(const Programs& programs, const std::string& what, const std::string& baselineName, double target,
                const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
  const std::string ourOutput = programs.folder + "/ours.txt";
  const std::string theirOutput = programs.folder + "/theirs.txt";
  const int ourCode = RunProgram(ours, ourOutput);
  const int theirCode = RunProgram(theirs, theirOutput);
  // One differing byte or exit code leaves the figure without values below, however good its
  // ratio.
  const bool same = ourCode == theirCode && ReadAll(ourOutput) == ReadAll(theirOutput);
  const PairedMedians medians = MeasurePaired(
      programs.rounds, [&] { RunProgram(theirs); }, [&] { RunProgram(ours); });
  std::printf("%s: %.1f ms; %s %.1f ms; ratio %.2f (target <= %.1f); same output and exit code: %s\n", what.c_str(),
              medians.operationMs, baselineName.c_str(), medians.baselineMs, medians.ratio, target,
              same ? "yes" : "NO");
  std::fflush(stdout);
  if (programs.report) {
    programs.report->Add({.name = "tolvek-prt " + what + " / the " + baselineName,
                          .values = same ? medians.ratios : std::vector<double>{},
                          .target = AtMost(target)});
  }
}

}  // namespace

void CheckFigure(const Programs& programs, const std::string& what, const std::string& file, double target) {
  // main answers --reference-check before it creates the Qt application, so the baseline's time
  // holds no Qt start-up.
  ToolFigure(programs, "check, " + what, "reference checker", target, {programs.prt, "check", file},
             {programs.self, "--reference-check", file});
}

void SectionsFigure(const Programs& programs, const std::string& what, const std::string& file, double target) {
  ToolFigure(programs, "sections, " + what, "one-pass reader", target, {programs.prt, "sections", file},
             {programs.self, "--one-pass-sections", file});
}

void SetFigure(const Programs& programs, const std::string& what, const std::string& file, const std::string& section,
               const std::string& key, double target) {
  const std::string copy = programs.folder + "/dd-copy.prt";
  int value = 0;
  int failures = 0;
  const PairedMedians medians = MeasurePaired(
      programs.rounds,
      [&] {
        // With conv=fsync dd exits only after the copy's data is flushed, so its time includes the
        // disk. Removing the copy makes the next dd create its file anew.
        RunProgram({"/usr/bin/dd", "if=" + file, "of=" + copy, "bs=1M", "conv=fsync", "status=none"});
        std::filesystem::remove(copy);
      },
      [&] {
        // Counts up before use: the first set writes 1001, the next 1002, so no set repeats the
        // previous value. The file keeps the last one afterwards.
        const int code = RunProgram({programs.prt, "set", file, section, key, std::to_string(1000 + ++value)});
        if (code != 0) ++failures;
      });
  std::printf("set, %s: %.1f ms; dd conv=fsync of its bytes %.1f ms; ratio %.2f (target <= %.1f); %s\n", what.c_str(),
              medians.operationMs, medians.baselineMs, medians.ratio, target,
              failures == 0 ? "every set written" : "SOME SETS FAILED");
  std::fflush(stdout);
  if (programs.report) {
    // A single failed set empties the values.
    programs.report->Add({.name = "tolvek-prt set, " + what + " / dd conv=fsync of its bytes",
                          .values = failures == 0 ? medians.ratios : std::vector<double>{},
                          .target = AtMost(target)});
  }
}

}  // namespace tolvek::bench
