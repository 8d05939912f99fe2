// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/ChildPrograms.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <thread>

namespace tolvek::test {
namespace {

// Reads until end of file, which comes only once every write end of the pipe is closed. An
// interrupted read is retried; any other error ends the loop, and the text gathered so far is
// returned.
std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

// Takes a status that waitpid filled in for an ended child: one killed by SIGKILL gives "ended by
// signal 9".
std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "exited with " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

ProcessGroup::~ProcessGroup() {
  for (Child& child : children_) {
    // A child already reaped is skipped, because the system may have given its process ID to
    // another process.
    if (!child.ended) {
      ::kill(child.pid, SIGKILL);
      ::waitpid(child.pid, nullptr, 0);
    }
    ::close(child.report);
  }
}

pid_t ProcessGroup::Start(const std::function<std::string()>& work) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // The child leaves through _exit on this path, so the destructors of objects copied from the
  // parent, this group among them, do not run a second time here.
  if (pid == 0) {
    ::close(report[0]);
    std::string failure;
    try {
      failure = work();
    } catch (const std::exception& e) {
      failure = std::string("unexpected exception: ") + e.what();
    }
    // Short enough for the pipe's buffer: the parent reads it only once the child has ended.
    if (failure.size() > 2000) failure.resize(2000);
    (void)!::write(report[1], failure.data(), failure.size());
    ::_exit(failure.empty() ? 0 : 1);
  }
  ::close(report[1]);
  children_.push_back(Child{pid, report[0]});
  return pid;
}

bool ProcessGroup::Running() {
  bool running = false;
  for (Child& child : children_) {
    // Each call polls every child not yet reaped, without blocking, and keeps its status for
    // Finish; the loop does not stop at the first one still running.
    if (!child.ended && ::waitpid(child.pid, &child.status, WNOHANG) == child.pid) child.ended = true;
    running = running || !child.ended;
  }
  return running;
}

std::vector<std::string> ProcessGroup::Finish(std::chrono::steady_clock::time_point deadline) {
  // Running comes first in the condition, so children that have ended are reaped even when the
  // deadline has already passed.
  while (Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::vector<std::string> failures;
  for (Child& child : children_) {
    if (!child.ended) {
      ::kill(child.pid, SIGKILL);
      ::waitpid(child.pid, &child.status, 0);
      child.ended = true;
      failures.push_back("process " + std::to_string(child.pid) + " did not end in time");
      continue;
    }
    // The child has been reaped by now.
    const std::string report = Drain(child.report);
    if (!report.empty() || !WIFEXITED(child.status) || WEXITSTATUS(child.status) != 0) {
      failures.push_back("process " + std::to_string(child.pid) + " " + HowItEnded(child.status) + ": " + report);
    }
  }
  return failures;
}

ProgramOutcome RunProgramWithin(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int nothing = ::open("/dev/null", O_RDONLY);
    ::dup2(nothing, 0);
    ::dup2(output[1], 1);
    ::dup2(output[1], 2);
    std::vector<char*> arguments;
    // execv wants pointers to mutable characters, so they point into these copies, which must
    // outlive the call.
    std::vector<std::string> copies = argv;
    for (std::string& argument : copies) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    ::execv(arguments[0], arguments.data());
    ::_exit(127);
  }
  ::close(output[1]);
  ProgramOutcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (char buffer[4096];;) {
    // Worked out anew on each pass, so a program that keeps printing cannot stretch the limit.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{output[0], POLLIN, 0};
    // The first test also keeps a negative timeout from poll, which would wait without end. Less
    // than a millisecond left rounds down to 0 and counts as expired.
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) == 0) {
      ::kill(pid, SIGKILL);
      break;
    }
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      outcome.finished = true;
      break;
    }
    outcome.output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(output[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program that execv could not start shows up as 127; one killed at the limit gives -1 and
  // keeps the output read before.
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace tolvek::test
