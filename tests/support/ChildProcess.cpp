/*
 * Forks a child for a piece of work and carries the result back over one pipe: a line with the
 * growth of its memory peak, then the report. The parent reads until the pipe closes or the hang
 * guard passes, then reaps the child. RunUnprivileged gives up root's rights inside such a child,
 * so the test process keeps its own.
 */
#include "tests/support/ChildProcess.h"

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace tolvek::test {
namespace {

constexpr uid_t kNobody = 65534;

long PeakRssKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& work, std::chrono::seconds hangGuard) {
  int report[2];
  if (::pipe(report) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(report[0]);
    // The peak never falls, so the difference shows only what the work needs above this figure.
    const long before = PeakRssKb();
    std::string failure;
    try {
      failure = work();
    } catch (const std::exception& e) {
      failure = std::string("unexpected exception: ") + e.what();
    }
    const std::string message = std::to_string(PeakRssKb() - before) + "\n" + failure;
    (void)!::write(report[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(report[1]);
  ChildOutcome outcome;
  std::string message;
  const auto deadline = std::chrono::steady_clock::now() + hangGuard;
  for (char buffer[4096];;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{report[0], POLLIN, 0};
    // Time that has run out is caught before poll, which would take a negative timeout as a wait
    // without end.
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
      ::kill(child, SIGKILL);
      break;
    }
    const ssize_t got = ::read(report[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      outcome.finished = true;
      break;
    }
    message.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  outcome.signalled = WIFSIGNALED(status);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto newline = message.find('\n');
  if (newline != std::string::npos) {
    outcome.maxRssGrowthKb = std::atol(message.substr(0, newline).c_str());
    outcome.report = message.substr(newline + 1);
  } else {
    // A child that died before writing also closes the pipe, which the loop counts as finished;
    // without the first line that is taken back.
    outcome.finished = false;
  }
  return outcome;
}

std::string RunUnprivileged(const std::function<std::string()>& work) {
  // Without root the work runs in this very process, with no hang guard.
  if (::geteuid() != 0) return work();
  const ChildOutcome outcome = RunInChild([&]() -> std::string {
    // The groups go first: once the user has changed, the right to change them is gone.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      return "could not drop to an unprivileged user";
    }
    return work();
  });
  if (!outcome.finished || outcome.signalled) return "the unprivileged child did not finish";
  return outcome.report;
}

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
  if (::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) != 0) {
    throw std::runtime_error("chown " + path.string());
  }
}

}  // namespace tolvek::test
