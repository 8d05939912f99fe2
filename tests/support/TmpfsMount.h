// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <filesystem>

#include "tests/support/ScratchFolder.h"

namespace tolvek::test {

// A tmpfs of the given size on a fresh folder that every user may write, for a full disk or a
// read-only file system that is real even for root. Mounted() is false where mounting is not
// allowed (not root, a container).
class TmpfsMount {
 public:
  explicit TmpfsMount(std::size_t bytes);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool Mounted() const { return mounted_; }
  const std::filesystem::path& Path() const { return folder_.Path(); }
  // Mounts it again, read-only or writable; throws std::runtime_error when that fails.
  void Remount(bool readOnly);

 private:
  ScratchFolder folder_;
  std::size_t bytes_;
  bool mounted_ = false;
};

}  // namespace tolvek::test
