// SPDX-License-Identifier: GPL-3.0-or-later
// The runner every tool and fault test relies on: a runner that deadlocks on a full pipe, dies of
// SIGPIPE, misses a grandchild at the time limit or mixes up the streams would fail or hang them
// all, or let them pass on output they never checked.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/ScratchFolder.h"

namespace tolvek::test {
namespace {

using namespace std::chrono_literals;

// Runs shell scripts, programs and lambdas in child processes and compares the ChildResult with
// what such a child must print, return or die of. Scripts go through Shell, other programs
// straight to RunProgram, and forked work to RunInChild or RunUnprivileged. The time limit test
// also looks into /proc through Gone, since a ChildResult does not tell whether processes the
// child started are still alive.
ChildResult Shell(const std::string& script, const ChildOptions& options = {}) {
  return RunProgram({"/bin/sh", "-c", script}, options);
}

// Whether the process is gone: no longer listed, or a zombie nobody has reaped yet.
bool Gone(const std::string& pid) {
  const std::string stat = ReadBytes("/proc/" + pid + "/stat");
  // The command name stands in parentheses and may hold one itself, so the last ") " is sought. In
  // "123 (sleep) Z 1" it is found at index 10 and the state letter at 12.
  const auto state = stat.rfind(") ");
  return stat.empty() || (state != std::string::npos && stat.compare(state + 2, 1, "Z") == 0);
}

TEST(RunProgram, KeepsTheStreamsApartAndTellsExitFromSignal) {
  const std::string big(300000, 'o');  // well past a pipe's buffer, on both streams
  // The case that fills stderr writes 300000 bytes to stdout, 300000 to stderr, then 300000 more
  // to stdout: a runner that waits for the end of stdout before it reads stderr would never
  // finish. The last case offers 4 MiB of input to a program that ends without reading it all.
  const struct {
    const char* what;
    std::string script;
    std::optional<std::string> input;
    int exitCode;
    int signal;
    std::string out;
    std::string err;
  } cases[] = {
      {"an exit status", "printf out; printf err >&2; exit 3", std::nullopt, 3, 0, "out", "err"},
      {"success", "true", std::nullopt, 0, 0, "", ""},
      {"a signal", "printf before; kill -TERM $$", std::nullopt, -1, SIGTERM, "before", ""},
      {"much on both streams, stderr filled while stdout is still open",
       "printf %300000s '' | tr ' ' o; printf %300000s '' | tr ' ' e >&2; printf %300000s '' | tr ' ' o", std::nullopt,
       0, 0, big + big, std::string(300000, 'e')},
      {"no input: an empty /dev/null", "cat; echo end", std::nullopt, 0, 0, "end\n", ""},
      {"an empty input", "cat; echo end", std::string(), 0, 0, "end\n", ""},
      {"an input larger than a pipe holds, read while the output is", "cat", big, 0, 0, big, ""},
      {"an input the program stops reading", "head -c 1 >/dev/null; echo read", std::string(4 << 20, 'i'), 0, 0,
       "read\n", ""},
  };
  for (const auto& c : cases) {
    ChildOptions options;
    options.input = c.input;
    const ChildResult result = Shell(c.script, options);
    EXPECT_FALSE(result.timedOut) << c.what;
    EXPECT_EQ(result.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(result.signal, c.signal) << c.what;
    // Compared inside EXPECT_TRUE so that a mismatch prints a byte count rather than up to 600000
    // characters.
    EXPECT_TRUE(result.out == c.out) << c.what << ": " << result.out.size() << " bytes on stdout";
    EXPECT_TRUE(result.err == c.err) << c.what << ": " << result.err.size() << " bytes on stderr";
  }
}

TEST(RunProgram, RunsInTheFolderItIsGiven) {
  const ScratchFolder folder;
  EXPECT_EQ(RunProgram({"/bin/pwd"}, ChildOptions().InFolder(folder.Path())).out,
            std::filesystem::canonical(folder.Path()).string() + "\n");
  EXPECT_EQ(RunProgram({"/bin/pwd"}).out, std::filesystem::current_path().string() + "\n");
}

TEST(RunProgram, KillsTheProgramAndWhatItStartedAtTheTimeLimit) {
  // Both scripts print the process id of their background sleep for the checks below. In the
  // second one the pipes reach their end at once, so the limit must also hold while the runner
  // waits for nothing but the exit.
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"a program that keeps its outputs open", "sleep 30 & echo $!; wait"},
      {"a program that closed its outputs", "sleep 30 >/dev/null 2>&1 & echo $!; exec >&- 2>&-; wait"},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const ChildResult result = Shell(c.script, ChildOptions().WithTimeLimit(300ms));
    // 20 s lies between the limit of 300 ms and the sleep of 30 s: a slow machine still passes, a
    // runner that waits for the sleep does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << c.what << ": the wait went on";
    EXPECT_TRUE(result.timedOut) << c.what;
    EXPECT_EQ(result.signal, SIGKILL) << c.what;
    EXPECT_FALSE(result.Exited(0)) << c.what;
    const std::string sleeper = result.out.substr(0, result.out.find('\n'));
    ASSERT_FALSE(sleeper.empty()) << c.what;
    // A killed process may linger for a moment after the runner returns, so it gets up to 100 × 10
    // ms, about a second, to go.
    for (int i = 0; i < 100 && !Gone(sleeper); ++i) ::usleep(10000);
    EXPECT_TRUE(Gone(sleeper)) << c.what << ": the program's own child " << sleeper << " lives on";
  }
}

TEST(RunProgram, AProgramThatCannotBeStartedIsAnErrorOfTheTest) {
  const ScratchFolder folder;
  WriteBytes(folder / "not-a-program", "plain text");
  // One path is missing, the other is a file without execute permission, as WriteBytes creates it;
  // both must surface as an exception, not as an exit code.
  for (const std::string& program : {folder.File("absent"), folder.File("not-a-program")}) {
    try {
      RunProgram({program, "argument"});
      ADD_FAILURE() << program << " was run";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("cannot run " + program), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(RunProgram({"/bin/true"}, ChildOptions().InFolder(folder / "absent")), std::runtime_error);
}

TEST(RunProgram, RunsAsTheUnprivilegedUserWhenAsked) {
  const std::string own = std::to_string(::geteuid()) + "\n";
  const std::string unprivileged = ::geteuid() == 0 ? "65534\n" : own;
  EXPECT_EQ(RunProgram({"/usr/bin/id", "-u"}).out, own);
  EXPECT_EQ(RunProgram({"/usr/bin/id", "-u"}, ChildOptions().AsUnprivilegedUser()).out, unprivileged);
  EXPECT_EQ(RunProgram({"/usr/bin/id", "-g"}, ChildOptions().AsUnprivilegedUser()).out,
            ::geteuid() == 0 ? "65534\n" : std::to_string(::getegid()) + "\n");
  if (::geteuid() == 0) {
    EXPECT_EQ(RunProgram({"/usr/bin/id", "-G"}, ChildOptions().AsUnprivilegedUser()).out, "65534\n")
        << "no group of root's kept";
  }
  EXPECT_EQ(RunUnprivileged([] { return std::to_string(::geteuid()) + "\n"; }), unprivileged);
}

TEST(RunInChild, ReportsWhatTheWorkReturnsAfterWhatItPrinted) {
  const struct {
    const char* what;
    std::function<std::string()> work;
    int exitCode;
    std::string out;
  } cases[] = {
      {"nothing to report", [] { return std::string(); }, 0, ""},
      {"a report",
       [] {
         std::printf("printed ");
         return std::string("reported");
       },
       1, "printed reported"},
      {"an exception", []() -> std::string { throw std::runtime_error("boom"); }, 1, "unexpected exception: boom"},
  };
  for (const auto& c : cases) {
    const ChildResult result = RunInChild(c.work);
    EXPECT_TRUE(result.Exited(c.exitCode)) << c.what << ": " << result.exitCode;
    EXPECT_EQ(result.out, c.out) << c.what;
  }
  const ChildResult crash = RunInChild([]() -> std::string {
    ::raise(SIGUSR1);
    return "went on";
  });
  EXPECT_EQ(crash.signal, SIGUSR1);
  EXPECT_EQ(crash.out, "");
}

TEST(RunInChild, DoesNotRepeatWhatTheTestHadNotWrittenYet) {
  // The text may still sit in stdio's buffer, which fork copies; a child that flushed its copy
  // would add the text to its own captured output.
  std::fputs("[left in the test's buffer before the fork]", stdout);
  EXPECT_EQ(RunInChild([] { return std::string(); }).out, "");
}

TEST(RunInChild, MeasuresHowFarTheWorkRaisedThePeakMemory) {
  constexpr std::size_t kTouched = 64u << 20;
  const ChildResult idle = RunInChild([] { return std::string(); });
  const ChildResult busy = RunInChild([] {
    std::vector<char> memory(kTouched);
    volatile char* const pages = memory.data();
    // One write per 4096 bytes makes the pages resident, and volatile keeps the compiler from
    // dropping the writes. 64 MiB is 65536 KB, so with 1024 KB of slack the growth must reach
    // 64512 KB.
    for (std::size_t i = 0; i < kTouched; i += 4096) pages[i] = 1;
    return std::string();
  });
  EXPECT_LT(idle.peakRssGrowthKb, 8 * 1024);
  EXPECT_GE(busy.peakRssGrowthKb, static_cast<long>(kTouched / 1024) - 1024);
}

TEST(RunInChild, AMemoryLimitMakesLargerAllocationsFail) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit allows";
  const ChildResult result = RunInChild(
      [] {
        try {
          // 1 GiB is four times the limit, so the vector must throw. The empty report then gives
          // exit code 0, while the text returned above would give 1.
          std::vector<char> memory(1u << 30);
          return std::string("a GiB was allocated under a limit of 256 MiB");
        } catch (const std::bad_alloc&) {
          return std::string();
        }
      },
      ChildOptions().WithMemoryLimit(256u << 20));
  EXPECT_TRUE(result.Exited(0)) << result.out;
}

}  // namespace
}  // namespace tolvek::test
