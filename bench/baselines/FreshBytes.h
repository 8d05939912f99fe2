// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's bytes read into memory mapped afresh for them: what a first read of a file costs.
#include <cstddef>
#include <string>
#include <string_view>

namespace tolvek::bench {

// The whole file read into pages mapped for this read alone and unmapped with the object, so that
// every read faults in new memory, as a program reading the file for the first time does. (A heap
// buffer freed and allocated again is handed back already faulted in: under 32 MB glibc keeps it,
// and from the third read on it costs a copy alone.) Throws std::runtime_error when the file
// cannot be read.
class FreshBytes {
 public:
  explicit FreshBytes(const std::string& file);
  ~FreshBytes();
  FreshBytes(const FreshBytes&) = delete;
  FreshBytes& operator=(const FreshBytes&) = delete;

  std::string_view View() const { return {data_, size_}; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;
};

}  // namespace tolvek::bench
