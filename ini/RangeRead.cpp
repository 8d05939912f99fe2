// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini/RangeRead.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "ini/DurableFile.h"
#include "ini/InParts.h"

namespace tolvek::ini {
namespace {

// Reads a span in parts handed out by InParts, each with its own Part record, so that no count or
// error is shared between them. ReadRange then goes through the records in file order, throws a
// recorded error and adds up the bytes.
constexpr std::size_t kSmallestPart = std::size_t{4} << 20;

std::atomic<ReadCall> readCall = nullptr;

struct Part {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t done = 0;  // bytes read from begin on
  int error = 0;
};

void ReadPart(int fd, char* data, Part& part) {
  while (part.begin + part.done < part.end) {
    const std::size_t at = part.begin + part.done;
    const ReadCall call = readCall.load(std::memory_order_relaxed);
    const auto offset = static_cast<off_t>(at);
    const ssize_t got =
        call ? call(fd, data + at, part.end - at, offset) : ::pread(fd, data + at, part.end - at, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      // Kept in the record and thrown later by ReadRange, since this may run on another thread.
      part.error = errno;
      return;
    }
    if (got == 0) return;
    part.done += static_cast<std::size_t>(got);
  }
}

}  // namespace

void SetReadCallForTests(ReadCall call) { readCall.store(call); }

std::size_t ReadRange(int fd, char* data, std::size_t size) {
  std::vector<Part> parts(PartCount(size, kSmallestPart));
  InParts(size, kSmallestPart, [&](std::size_t i, std::size_t begin, std::size_t end) {
    parts[i].begin = begin;
    parts[i].end = end;
    ReadPart(fd, data, parts[i]);
  });
  std::size_t read = 0;
  for (const Part& part : parts) {
    if (part.error != 0) throw FileSystemRefusal("read", part.error);
    read += part.done;
    // If the second of three 4 MiB parts got only 1 MiB, the result is 5 MiB: bytes after a gap do
    // not count.
    if (part.begin + part.done < part.end) break;  // the file ended here
  }
  return read;
}

}  // namespace tolvek::ini
