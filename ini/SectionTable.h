// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a things file's sections start, and a table that finds the first section of a name: a few
// bytes per section, the names read from the file's bytes instead of copied.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvek::ini {

// The offsets of the section lines in a file's bytes, in order: four bytes each for a file under
// 4 GiB, eight beyond. Room made for many at once is not touched (and costs no memory) until
// written.
class SectionStarts {
 public:
  void Reset(std::uint64_t fileSize, std::size_t expectedCount);
  void Append(std::uint64_t offset);
  std::uint64_t At(std::size_t i) const { return wide_ ? wideStarts_[i] : starts_[i]; }
  std::size_t Size() const { return size_; }

  // Offsets found in parts at once, on several threads: each part Puts its offsets from the
  // place given to it on (below the room made by Reset), then Gather takes the runs they wrote, in
  // order, [begin, begin + count) each, as the next offsets.
  void Put(std::size_t i, std::uint64_t offset) {
    if (wide_) {
      wideStarts_[i] = offset;
    } else {
      starts_[i] = static_cast<std::uint32_t>(offset);
    }
  }
  std::size_t Room() const { return capacity_; }
  void Gather(const std::vector<std::pair<std::size_t, std::size_t>>& runs);

 private:
  void MakeRoom(std::size_t capacity);

  bool wide_ = false;
  std::unique_ptr<std::uint32_t[]> starts_;
  std::unique_ptr<std::uint64_t[]> wideStarts_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// What the table asks of its owner: the name of a section (block) it holds.
class SectionNameSource {
 public:
  virtual ~SectionNameSource() = default;
  virtual std::string_view NameOf(std::uint32_t block) const = 0;
};

// Open addressing with linear probing, at most two thirds of the slots used, keyed by the folded
// name's hash; a name is compared by reading it through SectionNameSource. Holds one block per
// name, without regard to case: the first added. A slot is 32 bits: the block + 1 (0 for free) in
// as few low bits as the blocks need, and in the bits left over some bits of the name's hash, so
// that a probe reads a name (a miss of the cache where sections lie apart) only when those match.
// Names added in turn have their slots fetched a few names ahead, so that indexing millions of
// sections waits for the memory once per few names instead of once per name.
class SectionTable {
 public:
  void Clear();
  // Makes room for that many names at once, for blocks below mostBlocks, so that adding them
  // moves nothing.
  void Reserve(std::size_t names, std::uint32_t mostBlocks, const SectionNameSource& source);
  std::optional<std::uint32_t> Find(std::string_view name, const SectionNameSource& names) const;
  // Adds the block under its name when no block of that name is held; returns whether it did.
  bool AddIfNew(std::uint32_t block, std::string_view name, const SectionNameSource& names);
  // AddIfNew of the blocks 0 to count - 1 in turn, each under its name, into an empty table; repeats
  // becomes, for each block, whether it was not added, its name held already. Millions of names
  // are hashed in parts on a few threads, and placed by a few threads at once, each in a range of
  // the slots of its own; the names whose probe runs out of a range are placed after, in turn.
  void AddEach(std::uint32_t count, const SectionNameSource& names, std::vector<bool>& repeats);

 private:
  struct Pending {
    std::uint32_t block;
    std::uint32_t hash;
    std::string_view name;
  };
  static constexpr std::size_t kFetchAhead = 16;

  std::size_t SlotOf(std::string_view name, std::uint32_t hash, const SectionNameSource& names) const;
  std::uint32_t BlockAt(std::size_t slot) const { return (slots_[slot] & blockMask_) - 1; }
  std::size_t Home(std::uint32_t hash) const;
  std::uint32_t TagOf(std::uint32_t hash) const;
  std::uint32_t Held(std::uint32_t block, std::uint32_t hash) const;
  // Makes room for one more name, and for block in a slot.
  void MakeRoom(std::uint32_t block, const SectionNameSource& names);
  bool Insert(std::uint32_t block, std::uint32_t hash, std::string_view name, const SectionNameSource& names);
  // AddIfNew of names in turn, the slots fetched a few names ahead; FinishAdding adds the last.
  void Add(std::uint32_t block, std::string_view name, const SectionNameSource& names, std::vector<bool>& repeats);
  void FinishAdding(const SectionNameSource& names, std::vector<bool>& repeats);
  void InsertFirstPending(const SectionNameSource& names, std::vector<bool>& repeats);
  struct Hashed {
    std::uint32_t hash;
    std::uint32_t block;
  };
  // AddEach's placing of the names of one range of slots, which ends at end, in the order of the
  // lists and of each list; those whose run of slots reaches end go in deferred, to be placed in
  // turn.
  void PlaceInRange(const std::vector<const std::vector<Hashed>*>& names, std::size_t end,
                    const SectionNameSource& source, std::vector<std::uint32_t>& repeated,
                    std::vector<Hashed>& deferred, std::size_t& placed);
  void Lay(std::size_t size, unsigned blockBits, const SectionNameSource& names);

  std::vector<std::uint32_t> slots_;
  unsigned blockBits_ = 32;
  std::uint32_t blockMask_ = 0xFFFFFFFFu;
  std::size_t used_ = 0;
  std::array<Pending, kFetchAhead> pending_{};
  std::size_t pendingCount_ = 0;
  std::size_t pendingFirst_ = 0;
};

}  // namespace tolvek::ini
