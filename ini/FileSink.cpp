#include "ini/FileSink.h"

#include <fcntl.h>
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
      throw FileSystemRefusal(std::string("write: ") + std::strerror(errno));
    }
    // No progress: looping would never end.
    if (written == 0) throw FileSystemRefusal(std::string("write: ") + std::strerror(ENOSPC));
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

FileSink::FileSink(int fd) : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

void FileSink::Write(std::string_view bytes) {
  if (bytes.size() >= kDirect) {
    Flush();
    for (std::size_t done = 0; done < bytes.size(); done += kWritebackStep) {
      Put(bytes.data() + done, std::min(kWritebackStep, bytes.size() - done));
    }
    return;
  }
  if (used_ + bytes.size() > kCapacity) Flush();
  std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void FileSink::Flush() {
  Put(buffer_.get(), used_);
  used_ = 0;
}

void FileSink::Put(const char* data, std::size_t size) {
  WriteAll(fd_, data, size);
  written_ += size;
  if (written_ - startedWriteback_ >= kWritebackStep) {
    // Only a hint: the fsync that follows reports any failure. The range is counted from where
    // this sink started, which is the start of the file for every sink the engine makes.
    (void)::sync_file_range(fd_, static_cast<off_t>(startedWriteback_),
                            static_cast<off_t>(written_ - startedWriteback_), SYNC_FILE_RANGE_WRITE);
    startedWriteback_ = written_;
  }
}

}  // namespace tolvek::ini
