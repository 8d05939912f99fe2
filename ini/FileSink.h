// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a document's bytes to an open file: the engine's own helper.
#include <sys/uio.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "ini/Bytes.h"

namespace tolvek::ini {

// Writes all the bytes at the descriptor's offset, through the write call in use (see
// SetWriteCallForTests). Throws FileSystemRefusal; a write that makes no progress is a refusal.
void WriteAll(int fd, const char* data, std::size_t size);

// Gathers the pieces written and hands them to the file a batch at a time, without copying
// them: the bytes given to Write must stay valid until the next Flush. Writeback of what is
// written starts every few megabytes, so that the closing fsync has little left to wait for,
// unless the file is not to be synced: then the system writes it out in its own time.
class FileSink : public ByteSink {
 public:
  // startsAt: the descriptor's offset, where the first byte written goes.
  explicit FileSink(int fd, bool toBeSynced = true, std::size_t startsAt = 0);
  void Write(std::string_view bytes) override;
  // Writes what is gathered; throws FileSystemRefusal.
  void Flush();
  // The bytes written to the file so far.
  std::size_t Written() const { return written_; }

 private:
  void Gather(const char* data, std::size_t size);
  void StartWriteback();

  static constexpr std::size_t kMostPieces = 1024;
  static constexpr std::size_t kWritebackStep = 8 << 20;
  int fd_;
  bool toBeSynced_;
  std::vector<iovec> pieces_;
  std::size_t gathered_ = 0;
  std::size_t written_ = 0;
  std::size_t startsAt_;
  std::size_t startedWriteback_ = 0;
};

// Counts the bytes a document would write, writing nothing.
class CountingSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { count_ += bytes.size(); }
  std::size_t Count() const { return count_; }

 private:
  std::size_t count_ = 0;
};

}  // namespace tolvek::ini
