// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/CatalogueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "catalogue/CatalogueFailure.h"

namespace tolvek {
namespace {

// Opens a path without blocking, makes sure it is a regular file, notes its size and reads bytes
// from its start. The constructor goes through open, fstat and the type check in that order and
// throws at the first that fails, with NotAFile turning the mode into the matching kind. A
// constructed object therefore holds an open descriptor, which the destructor closes.
CatalogueError NotAFile(const std::string& fileName, mode_t mode) {
  using enum CatalogueFaultKind;
  if (S_ISDIR(mode)) return CatalogueFailure(Folder, fileName, "it is a folder, not a file");
  if (S_ISFIFO(mode)) return CatalogueFailure(Pipe, fileName, "it is a pipe (FIFO), not a file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return CatalogueFailure(Device, fileName, "it is a device, not a file");
  if (S_ISSOCK(mode)) return CatalogueFailure(Socket, fileName, "it is a socket, not a file");
  return CatalogueFailure(NotRegularFile, fileName, "it is not a regular file");
}

}  // namespace

CatalogueFile::CatalogueFile(const std::string& fileName) : fileName_(fileName) {
  // O_NONBLOCK lets the open of a pipe return without a writer, so that the type check below can
  // refuse it. O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps
  // the descriptor out of programs started later.
  fd_ = ::open(fileName_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    // ENOTDIR means that a part of the path used as a folder is not one, so the file cannot exist
    // there either.
    if (error == ENOENT || error == ENOTDIR) {
      throw CatalogueFailure(CatalogueFaultKind::Missing, fileName_, "the file does not exist");
    }
    throw SystemFailure(CatalogueFaultKind::CannotOpen, fileName_, "the file cannot be opened", error);
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    // Saved before close, which may overwrite errno. The close is explicit because the destructor
    // does not run when a constructor throws.
    const int error = errno;
    ::close(fd_);
    throw SystemFailure(CatalogueFaultKind::CannotRead, fileName_, "the file cannot be read", error);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd_);
    throw NotAFile(fileName_, st.st_mode);
  }
  size_ = static_cast<std::uintmax_t>(st.st_size);
}

CatalogueFile::~CatalogueFile() { ::close(fd_); }

std::string CatalogueFile::ReadStart(std::size_t count) const {
  std::string bytes(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    // pread takes its own offset and leaves the file position alone, so each call starts again at
    // byte 0. It may return less than asked, hence the loop.
    const ssize_t read = ::pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) throw SystemFailure(CatalogueFaultKind::CannotRead, fileName_, "the file cannot be read", errno);
    // Zero means the end of the file: asking for 4096 bytes of a 100-byte file gets 100, then 0,
    // and the string is cut to 100.
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace tolvek
