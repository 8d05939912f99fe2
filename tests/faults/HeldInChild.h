// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lock, or a write group, held by another process for as long as a test needs it: the child
// does its work up to the point of holding, says so, and holds until the object goes.
#include <sys/types.h>

#include <functional>
#include <string>

namespace tolvek::test {

class HeldInChild {
 public:
  // Runs work in a forked child; the work calls hold() once it holds what it takes, and hold()
  // returns when the test lets go. What the work returns is its failure, empty when none. Waits
  // until the child holds, or failed, or ended.
  explicit HeldInChild(const std::function<std::string(const std::function<void()>& hold)>& work);
  // Lets go and waits for the child.
  ~HeldInChild();
  HeldInChild(const HeldInChild&) = delete;
  HeldInChild& operator=(const HeldInChild&) = delete;

  // Empty while the child holds; else what went wrong.
  const std::string& Failure() const { return failure_; }
  pid_t Pid() const { return pid_; }
  // Lets go, waits for the child, and returns what the work reported after holding.
  std::string Release();

 private:
  pid_t pid_ = -1;
  int release_ = -1;  // the write end of the pipe the child waits on
  int report_ = -1;   // the read end of the pipe the child reports on
  std::string failure_;
};

// Drops this process to the unprivileged user 65534 when it runs as root; false when that failed.
bool DropToUnprivilegedUser();

}  // namespace tolvek::test
