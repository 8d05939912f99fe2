// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys read together from section after section (a thing's stats from every thing): trimmed,
// hashed and put in order of their hashes once, not at every read.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tolvek::ini {

class KeySet {
 public:
  // The keys' views must outlive the set.
  KeySet(const std::string_view* keys, std::size_t count);

  std::size_t Size() const { return keys_.size(); }
  // The key given at that place, trimmed.
  std::string_view At(std::size_t i) const { return keys_[i]; }
  // Calls f(i) for every place i whose key has this folded hash, in the order given.
  template <class F>
  void ForEachWithHash(std::uint32_t hash, F&& f) const {
    std::size_t low = 0;
    std::size_t high = byHash_.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      if (byHash_[middle].hash < hash) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    for (; low < byHash_.size() && byHash_[low].hash == hash; ++low) f(byHash_[low].index);
  }

 private:
  struct Entry {
    std::uint32_t hash;
    std::uint32_t index;
  };
  std::vector<std::string_view> keys_;
  std::vector<Entry> byHash_;
};

}  // namespace tolvek::ini
