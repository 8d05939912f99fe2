// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/FileCopy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "ini/DurableFile.h"

namespace tolvek::ini {
namespace {

// Copies and compares byte ranges at explicit offsets, so the descriptors' own file positions are
// neither used nor moved. CopyRange lets the kernel copy and falls back to a buffer of its own,
// while SameBytes compares pieces fetched through ReadAt. Failed calls other than interrupted ones
// leave through Refuse as an exception, so a copy that throws may already have changed part of the
// destination.
[[noreturn]] void Refuse(const std::string& what, int error) { throw FileSystemRefusal(what, error); }

// Reads [at, at + size) whole, unless the file ends first; returns how much was read.
std::size_t ReadAt(int fd, char* data, std::size_t size, off_t at) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Refuse("read", errno);
    // End of file gives a short count instead of an error; SameBytes takes that as a difference.
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace

void CopyRange(int from, off_t fromAt, int to, off_t toAt, std::size_t size) {
  off_t in = fromAt;
  off_t out = toAt;
  const off_t end = fromAt + static_cast<off_t>(size);
  while (in < end) {
    // The kernel advances in and out by what it copied, so a partial copy resumes where it
    // stopped.
    const ssize_t copied = ::copy_file_range(from, &in, to, &out, static_cast<std::size_t>(end - in), 0);
    if (copied > 0) continue;
    if (copied == 0) Refuse("copy", EIO);  // the file ended early: it is not the locked version
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) Refuse("copy", errno);
    // No copy between these file systems: an ordinary read and write.
    char buffer[1 << 16];
    // Starts from wherever the kernel got to, and ends with in == end, which ends the outer loop
    // too.
    while (in < end) {
      const ssize_t got = ::pread(from, buffer, std::min(sizeof buffer, static_cast<std::size_t>(end - in)), in);
      if (got < 0 && errno == EINTR) continue;
      // A read of zero bytes sets no errno, hence EIO.
      if (got <= 0) Refuse("read", got < 0 ? errno : EIO);
      for (ssize_t done = 0; done < got;) {
        const ssize_t put = ::pwrite(to, buffer + done, static_cast<std::size_t>(got - done), out);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) Refuse("write", put < 0 ? errno : ENOSPC);
        done += put;
        out += put;
      }
      in += got;
    }
  }
}

bool SameBytes(int a, off_t aAt, int b, off_t bAt, std::size_t size) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  const auto left = std::make_unique_for_overwrite<char[]>(kPiece);
  const auto right = std::make_unique_for_overwrite<char[]>(kPiece);
  for (std::size_t at = 0; at < size;) {
    // For 2.5 MiB the pieces are 1, 1 and 0.5 MiB; a size of zero reads nothing and counts as
    // equal.
    const std::size_t piece = std::min(kPiece, size - at);
    const std::size_t got = ReadAt(a, left.get(), piece, aAt + static_cast<off_t>(at));
    if (got != piece || ReadAt(b, right.get(), piece, bAt + static_cast<off_t>(at)) != piece) return false;
    if (std::memcmp(left.get(), right.get(), piece) != 0) return false;
    at += piece;
  }
  return true;
}

}  // namespace tolvek::ini
