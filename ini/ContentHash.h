// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 64-bit hash of a file's bytes, made as they stream past: what tells a rewrite that reached its
// end from one that was cut short. Not a defence against anyone who shapes bytes on purpose; it
// is the 64-bit xxHash (seed 0), fast enough to run beside a write without slowing it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ini/Bytes.h"

namespace tolvek::ini {

class ContentHash {
 public:
  void Add(std::string_view bytes);
  // The hash of every byte added so far; more may be added afterwards.
  std::uint64_t Value() const;

 private:
  void AddStripe(const unsigned char* stripe);

  std::uint64_t lanes_[4] = {};
  bool started_ = false;
  unsigned char pending_[32] = {};
  std::size_t pendingSize_ = 0;
  std::uint64_t total_ = 0;
};

// Counts and hashes the bytes a document would write, writing nothing.
class HashingSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override {
    hash_.Add(bytes);
    count_ += bytes.size();
  }
  std::size_t Count() const { return count_; }
  std::uint64_t Hash() const { return hash_.Value(); }

 private:
  ContentHash hash_;
  std::size_t count_ = 0;
};

// The hash of the bytes [0, size) of an open file, read by offset; nothing when the file ends
// first. Throws FileSystemRefusal.
bool HashOfOpenFile(int fd, std::size_t size, std::uint64_t& hash);

}  // namespace tolvek::ini
