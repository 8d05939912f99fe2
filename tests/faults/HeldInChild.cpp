// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/HeldInChild.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tolvek::test {
namespace {

constexpr uid_t kNobody = 65534;

// A pipe may take only part of the text, so the loop goes on from the first unwritten byte.
void WriteAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t wrote = ::write(fd, text.data() + at, text.size() - at);
    if (wrote <= 0 && errno != EINTR) return;
    if (wrote > 0) at += static_cast<std::size_t>(wrote);
  }
}

// Everything up to the end of the pipe, or up to the first byte when only that is wanted.
std::string ReadFrom(int fd, bool firstByteOnly) {
  std::string text;
  char buffer[512];
  for (;;) {
    // Reading a single byte leaves the rest of the report in the pipe for a later call.
    const ssize_t got = ::read(fd, buffer, firstByteOnly ? 1 : sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    if (firstByteOnly) return text;
  }
}

}  // namespace

bool DropToUnprivilegedUser() {
  if (::geteuid() != 0) return true;
  // The user goes last: once root is given up, the groups can no longer be changed.
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// The child's first byte is its verdict: "+" once it holds, "-" when the work ended before that.
// Any failure text follows, up to the end of the pipe.
HeldInChild::HeldInChild(const std::function<std::string(const std::function<void()>& hold)>& work) {
  int release[2];
  int report[2];
  if (::pipe2(release, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork");
  if (pid_ == 0) {
    ::close(release[1]);
    ::close(report[0]);
    bool held = false;
    std::string failure;
    try {
      failure = work([&] {
        held = true;
        WriteAll(report[1], "+");
        (void)ReadFrom(release[0], false);  // until the test closes its end
      });
    } catch (const std::exception& error) {
      failure = std::string("unexpected exception: ") + error.what();
    }
    // Work that returns "" without calling hold() reports "-the work ended without holding".
    if (!held) failure = "-" + (failure.empty() ? std::string("the work ended without holding") : failure);
    WriteAll(report[1], failure);
    ::_exit(failure.empty() ? 0 : 1);
  }
  ::close(release[0]);
  ::close(report[1]);
  release_ = release[1];
  report_ = report[0];
  const std::string first = ReadFrom(report_, true);
  if (first != "+") failure_ = first.empty() ? "the child ended without a word" : first + ReadFrom(report_, false);
}

std::string HeldInChild::Release() {
  // After the first call pid_ is -1, so the destructor neither closes the pipes nor waits again.
  if (pid_ < 0) return failure_;
  ::close(release_);
  // Closing release_ ended the child's wait. Its report is read before waitpid, as a child blocked
  // on a full pipe would never exit.
  std::string after = ReadFrom(report_, false);
  ::close(report_);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  if (!failure_.empty()) return failure_;
  // Catches a child that died silently, for example by a signal while holding.
  if (after.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) after = "the child did not end well";
  return after;
}

HeldInChild::~HeldInChild() { (void)Release(); }

}  // namespace tolvek::test
