#include "ini/RangeRead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ini/DurableFile.h"

namespace tolvek::ini {
namespace {

constexpr std::size_t kSmallestPart = std::size_t{4} << 20;
constexpr unsigned kMostParts = 4;

struct Part {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t done = 0;  // bytes read from begin on
  int error = 0;
};

void ReadPart(int fd, char* data, Part& part) {
  while (part.begin + part.done < part.end) {
    const std::size_t at = part.begin + part.done;
    const ssize_t got = ::pread(fd, data + at, part.end - at, static_cast<off_t>(at));
    if (got < 0) {
      if (errno == EINTR) continue;
      part.error = errno;
      return;
    }
    if (got == 0) return;
    part.done += static_cast<std::size_t>(got);
  }
}

unsigned PartCount(std::size_t size) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::clamp<std::size_t>(size / kSmallestPart, 1, std::min(cores, kMostParts)));
}

}  // namespace

std::size_t ReadRange(int fd, char* data, std::size_t size) {
  const unsigned count = PartCount(size);
  std::vector<Part> parts(count);
  const std::size_t step = size / count;
  for (unsigned i = 0; i < count; ++i) {
    parts[i].begin = i * step;
    parts[i].end = i + 1 == count ? size : (i + 1) * step;
  }
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(count - 1);
    for (unsigned i = 1; i < count; ++i)
      helpers.emplace_back([fd, data, &part = parts[i]] { ReadPart(fd, data, part); });
    ReadPart(fd, data, parts[0]);
  }
  std::size_t read = 0;
  for (const Part& part : parts) {
    if (part.error != 0) throw FileSystemRefusal(std::string("read: ") + std::strerror(part.error));
    read += part.done;
    if (part.begin + part.done < part.end) break;  // the file ended here
  }
  return read;
}

}  // namespace tolvek::ini
