// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Both ends of a pipe, closed when it goes.
class Pipe {
 public:
  Pipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int ends_[2] = {-1, -1};
};

void WriteAll(int fd, const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}

// What the child tells the parent before it becomes the program or starts the work: its resident
// memory peak so far, then, should it fail to go on, "!" and the reason.
void Tell(int fd, const std::string& message) { WriteAll(fd, message); }

[[noreturn]] void GiveUp(int status, const std::string& why) {
  Tell(status, "!" + why + ": " + std::strerror(errno));
  ::_exit(125);
}

// In the child: its own process group (so a kill at the time limit reaches its children too), the
// standard streams, the folder, the limits and the user. Writes its start figure to `status`.
void PrepareChild(const ChildOptions& options, int input, int out, int err, int status, const sigset_t& mask) {
  ::setpgid(0, 0);
  const int nothing = input < 0 ? ::open("/dev/null", O_RDONLY) : input;
  if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) GiveUp(status, "dup2");
  if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0) {
    GiveUp(status, "chdir " + options.folder.string());
  }
  if (options.memoryLimitBytes > 0) {
    const rlimit limit{options.memoryLimitBytes, options.memoryLimitBytes};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) GiveUp(status, "setrlimit");
  }
  if (options.unprivileged && ::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      GiveUp(status, "could not drop to an unprivileged user");
    }
  }
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  Tell(status, std::to_string(PeakRssKb()));
}

using Deadline = std::chrono::steady_clock::time_point;

long MillisecondsLeft(Deadline deadline) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
}

// Feeds the input, collects both outputs until the child closes them or the deadline passes.
// Returns false when the deadline passed.
bool Exchange(const ChildOptions& options, Deadline deadline, Pipe* input, Pipe& out, Pipe& err, ChildResult& result) {
  std::size_t fed = 0;
  if (input != nullptr) {
    ::fcntl(input->Write(), F_SETFL, O_NONBLOCK);
    if (options.input->empty()) input->CloseWrite();
  }
  while (out.Read() >= 0 || err.Read() >= 0) {
    pollfd watched[3] = {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}, {-1, POLLOUT, 0}};
    if (input != nullptr) watched[2].fd = input->Write();
    const long left = MillisecondsLeft(deadline);
    if (left <= 0) return false;
    const int ready = ::poll(watched, 3, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      if (watched[i].fd < 0 || watched[i].revents == 0) continue;
      const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (got <= 0) {
        (i == 0 ? out : err).CloseRead();
      } else {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
      }
    }
    if (watched[2].fd >= 0 && watched[2].revents != 0) {
      const std::string& bytes = *options.input;
      const ssize_t wrote = ::write(watched[2].fd, bytes.data() + fed, bytes.size() - fed);
      if (wrote > 0) fed += static_cast<std::size_t>(wrote);
      // A child that stops reading gets no more; the rest of its input is dropped.
      if (fed == bytes.size() || (wrote < 0 && errno != EAGAIN && errno != EINTR)) input->CloseWrite();
    }
  }
  return true;
}

// The child and every process of its group.
void KillAll(pid_t child) {
  ::kill(-child, SIGKILL);
  ::kill(child, SIGKILL);
}

// Forks; the child runs `become` once prepared. SIGPIPE is held back in the test while it feeds
// the input, so a child that closes its standard input early cannot end the test.
ChildResult Run(const ChildOptions& options, const std::function<void(int status)>& become) {
  std::optional<Pipe> input;
  if (options.input) input.emplace();
  Pipe out;
  Pipe err;
  Pipe status;
  const Deadline deadline = std::chrono::steady_clock::now() + options.timeLimit;
  sigset_t blocked;
  sigset_t previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  std::fflush(nullptr);  // else the child would write out the test's unwritten buffers a second time
  const pid_t child = ::fork();
  if (child < 0) {
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  if (child == 0) {
    PrepareChild(options, input ? input->Read() : -1, out.Write(), err.Write(), status.Write(), previous);
    become(status.Write());
    ::_exit(127);
  }
  ::setpgid(child, child);  // also here, so that a kill at the time limit cannot miss the group
  if (input) input->CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  status.CloseWrite();

  ChildResult result;
  std::string told;
  char buffer[256];
  for (ssize_t got; (got = ::read(status.Read(), buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    told.append(buffer, static_cast<std::size_t>(got));
  }
  try {
    result.timedOut = !Exchange(options, deadline, input ? &*input : nullptr, out, err, result);
  } catch (...) {
    KillAll(child);
    ::waitpid(child, nullptr, 0);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    throw;
  }
  // A child may close its outputs and still run on: the deadline holds for the wait too.
  int wait = 0;
  rusage usage{};
  for (;;) {
    if (result.timedOut) KillAll(child);
    const pid_t ended = ::wait4(child, &wait, result.timedOut ? 0 : WNOHANG, &usage);
    if (ended == child || (ended < 0 && errno != EINTR)) break;
    if (ended == 0 && MillisecondsLeft(deadline) <= 0) result.timedOut = true;
    if (ended == 0) ::usleep(1000);
  }
  const timespec now{0, 0};
  while (::sigtimedwait(&blocked, nullptr, &now) > 0) {
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  if (const auto why = told.find('!'); why != std::string::npos) {
    throw std::runtime_error("the child could not start: " + told.substr(why + 1));
  }
  result.exitCode = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  result.signal = WIFSIGNALED(wait) ? WTERMSIG(wait) : 0;
  result.peakRssGrowthKb = usage.ru_maxrss - std::atol(told.c_str());
  return result;
}

}  // namespace

ChildResult RunProgram(const std::vector<std::string>& commandLine, const ChildOptions& options) {
  if (commandLine.empty()) throw std::invalid_argument("RunProgram needs a program");
  std::vector<std::string> words = commandLine;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return Run(options, [&](int status) {
    ::execv(argv[0], argv.data());
    GiveUp(status, "cannot run " + commandLine[0]);
  });
}

ChildResult RunInChild(const std::function<std::string()>& work, const ChildOptions& options) {
  return Run(options, [&](int status) {
    ::close(status);
    std::string report;
    try {
      report = work();
    } catch (const std::exception& e) {
      report = std::string("unexpected exception: ") + e.what();
    } catch (...) {
      report = "unexpected exception";
    }
    std::fflush(nullptr);
    WriteAll(1, report);
    ::_exit(report.empty() ? 0 : 1);
  });
}

std::string RunUnprivileged(const std::function<std::string()>& work) {
  const ChildResult result = RunInChild(work, ChildOptions().AsUnprivilegedUser());
  if (result.timedOut) return "the unprivileged child ran past its time limit: " + result.out;
  if (result.signal != 0) {
    return "the unprivileged child ended by signal " + std::to_string(result.signal) + ": " + result.out;
  }
  return result.out;
}

void GiveToUnprivilegedUser(const std::filesystem::path& path) {
  if (::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) != 0) {
    throw std::runtime_error("chown " + path.string());
  }
}

}  // namespace tolvek::test
