// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files for the things file engine's tests: whether a write replaced or rewrote a file.
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

// What changes when a file is replaced or rewritten.
struct FileStamp {
  ino_t inode = 0;
  std::int64_t mtimeNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

inline FileStamp StampOf(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  return {st.st_ino, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

}  // namespace tolvek::test
