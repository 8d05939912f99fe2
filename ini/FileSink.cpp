// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/FileSink.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "ini/DurableFile.h"

namespace tolvek::ini {
namespace {

WriteCall writeCall = nullptr;

}  // namespace

void SetWriteCallForTests(WriteCall call) { writeCall = call; }

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = writeCall ? writeCall(fd, data, size) : ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileSystemRefusal("write", errno);
    }
    // No progress: looping would never end.
    if (written == 0) throw FileSystemRefusal("write", ENOSPC);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

namespace {

// Writes all the pieces, in order, at the descriptor's offset: through the write call in use for
// tests, as one writev otherwise, taken up again after a short write.
void WriteAllPieces(int fd, iovec* pieces, std::size_t count) {
  if (writeCall) {
    for (std::size_t i = 0; i < count; ++i)
      WriteAll(fd, static_cast<const char*>(pieces[i].iov_base), pieces[i].iov_len);
    return;
  }
  while (count > 0) {
    const ssize_t written = ::writev(fd, pieces, static_cast<int>(count));
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileSystemRefusal("write", errno);
    }
    if (written == 0) throw FileSystemRefusal("write", ENOSPC);
    auto left = static_cast<std::size_t>(written);
    while (count > 0 && left >= pieces->iov_len) {
      left -= pieces->iov_len;
      ++pieces;
      --count;
    }
    if (left > 0) {
      pieces->iov_base = static_cast<char*>(pieces->iov_base) + left;
      pieces->iov_len -= left;
    }
  }
}

}  // namespace

FileSink::FileSink(int fd, bool toBeSynced, std::size_t startsAt)
    : fd_(fd), toBeSynced_(toBeSynced), startsAt_(startsAt) {
  pieces_.reserve(kMostPieces);
}

void FileSink::Write(std::string_view bytes) {
  // A long piece goes in steps, so that writeback starts while the rest is still being written.
  for (std::size_t done = 0; done < bytes.size(); done += kWritebackStep) {
    Gather(bytes.data() + done, std::min(kWritebackStep, bytes.size() - done));
  }
}

void FileSink::Gather(const char* data, std::size_t size) {
  pieces_.push_back({const_cast<char*>(data), size});
  gathered_ += size;
  if (pieces_.size() == kMostPieces || gathered_ >= kWritebackStep) Flush();
}

void FileSink::Flush() {
  if (pieces_.empty()) return;
  WriteAllPieces(fd_, pieces_.data(), pieces_.size());
  pieces_.clear();
  written_ += gathered_;
  gathered_ = 0;
  StartWriteback();
}

void FileSink::StartWriteback() {
  if (!toBeSynced_ || written_ - startedWriteback_ < kWritebackStep) return;
  // Only a hint: the fsync that follows reports any failure.
  (void)::sync_file_range(fd_, static_cast<off_t>(startsAt_ + startedWriteback_),
                          static_cast<off_t>(written_ - startedWriteback_), SYNC_FILE_RANGE_WRITE);
  startedWriteback_ = written_;
}

}  // namespace tolvek::ini
