// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/WriteRefusal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ini/DurableFile.h"
#include "ini/FileDescriptor.h"

namespace tolvek::ini {
namespace {

// The errno of opening the file for writing, or of making it in its folder when it is missing;
// the probe opens without creating anything and never blocks.
int OpeningError(const std::string& path) {
  const std::string& target = path;  // the kernel follows its links, as the write's open did
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return errno;
    const std::string folder = FolderOf(target);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    return ENOENT;
  }
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  const FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return fd.IsOpen() ? 0 : errno;
}

}  // namespace

WriteCause CauseOfUnwritableLock(const WriteLock& lock, const std::string& path) {
  if (lock.Outcome() == WriteLock::State::Busy) return {WriteCause::Step::Locked, 0, lock.Holder()};
  return {WriteCause::Step::Open, OpeningError(path)};
}

}  // namespace tolvek::ini
