// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/baselines/FreshBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace tolvek::bench {

// Takes the file's size, maps private anonymous pages for it and reads until that size is reached.
// The view points into those pages, so it must not outlive the object.
FreshBytes::FreshBytes(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("cannot read " + file);
  }
  size_ = static_cast<std::size_t>(st.st_size);
  // mmap refuses a length of zero, so an empty file maps one byte; unmapping goes by this length,
  // not by size_.
  mapped_ = size_ > 0 ? size_ : 1;
  void* pages = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) {
    ::close(fd);
    throw std::runtime_error("cannot map memory for " + file);
  }
  data_ = static_cast<char*>(pages);
  std::size_t done = 0;
  while (done < size_) {
    const ssize_t got = ::read(fd, data_ + done, size_ - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  // A constructor that throws gets no destructor call, so a short read unmaps the pages here.
  if (done != size_) {
    ::munmap(data_, mapped_);
    throw std::runtime_error("cannot read " + file);
  }
}

FreshBytes::~FreshBytes() { ::munmap(data_, mapped_); }

}  // namespace tolvek::bench
