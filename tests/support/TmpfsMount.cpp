// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TmpfsMount.h"

#include <sys/mount.h>

#include <stdexcept>
#include <string>

namespace tolvek::test {

// Mounts a tmpfs over the scratch folder for the object's lifetime. A refused first mount only
// leaves mounted_ false, while a failed remount throws.
TmpfsMount::TmpfsMount(std::size_t bytes) : bytes_(bytes) {
  const std::string options = "size=" + std::to_string(bytes_) + ",mode=0777";
  mounted_ = ::mount("tmpfs", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount() {
  // The lazy detach succeeds even with files still open, before folder_ is destroyed.
  if (mounted_) ::umount2(folder_.Path().c_str(), MNT_DETACH);
}

void TmpfsMount::Remount(bool readOnly) {
  const std::string options = "size=" + std::to_string(bytes_) + ",mode=0777";
  // A remount replaces the mount's flags, so the original two are repeated.
  const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
  if (::mount("tmpfs", folder_.Path().c_str(), "tmpfs", flags, options.c_str()) != 0) {
    throw std::runtime_error("cannot remount " + folder_.Path().string());
  }
}

}  // namespace tolvek::test
