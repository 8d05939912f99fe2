// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/UnnamedFiles.h"

#include <unistd.h>

#include <atomic>

namespace tolvek::ini {
namespace {

// Answers whether unnamed files can be used by joining a check of /proc/self/fd, made once per
// process, with a switch read on each call.
std::atomic<bool> turnedOff{false};

}  // namespace

bool UnnamedFilesUsable() {
  static const bool procAvailable = ::access("/proc/self/fd", X_OK) == 0;
  return procAvailable && !turnedOff.load();
}

void SetUnnamedFilesForTests(bool usable) { turnedOff.store(!usable); }

}  // namespace tolvek::ini
