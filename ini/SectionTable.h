#pragma once
// Where a things file's sections start, and a table that finds the first section of a name: a few
// bytes per section, the names read from the file's bytes instead of copied.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tolvek::ini {

// The offsets of the section lines in a file's bytes, in order: four bytes each for a file under
// 4 GiB, eight beyond.
class SectionStarts {
 public:
  void Reset(std::uint64_t fileSize, std::size_t expectedCount);
  void Append(std::uint64_t offset);
  // Appends the offsets of parts found apart, in order, with room made for all of them at once.
  void AppendParts(const std::vector<std::vector<std::uint64_t>>& parts);
  std::uint64_t At(std::size_t i) const { return wide_ ? wideStarts_[i] : starts_[i]; }
  std::size_t Size() const { return wide_ ? wideStarts_.size() : starts_.size(); }

 private:
  bool wide_ = false;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint64_t> wideStarts_;
};

// What the table asks of its owner: the name of a section (block) it holds.
class SectionNameSource {
 public:
  virtual ~SectionNameSource() = default;
  virtual std::string_view NameOf(std::uint32_t block) const = 0;
};

// Open addressing with linear probing, at most half of the slots used, keyed by the folded name's
// hash; a name is compared by reading it through SectionNameSource. Holds one block per name,
// without regard to case. A slot is 32 bits: the block + 1 (0 for free) in as few low bits as the
// blocks need, and in the bits left over the top bits of the name's hash, so that a probe reads a
// name (a miss of the cache where sections lie apart) only when those bits match. Names added in
// turn (Add) have their slots fetched a few names ahead, so that indexing millions of sections
// waits for the memory once per few names instead of once per name.
class SectionTable {
 public:
  void Clear();
  // Makes room for that many names at once, for blocks below mostBlocks, so that adding them
  // moves nothing.
  void Reserve(std::size_t names, std::uint32_t mostBlocks, const SectionNameSource& source);
  std::optional<std::uint32_t> Find(std::string_view name, const SectionNameSource& names) const;
  // Adds the block under its name when no block of that name is held; returns whether it did.
  bool AddIfNew(std::uint32_t block, std::string_view name, const SectionNameSource& names);
  // AddIfNew of many names in turn, the slots fetched ahead: the name must stay readable until
  // FinishAdding, which adds the last ones; only then does Find see them all. A block that is not
  // added, its name held already, is marked in repeats when that is given (sized for the blocks).
  void Add(std::uint32_t block, std::string_view name, const SectionNameSource& names,
           std::vector<bool>* repeats = nullptr);
  void FinishAdding(const SectionNameSource& names, std::vector<bool>* repeats = nullptr);
  // The block held under that name becomes this one (added when none is held).
  void Set(std::uint32_t block, std::string_view name, const SectionNameSource& names);
  // Removes the block held under that name, if any.
  void Remove(std::string_view name, const SectionNameSource& names);

 private:
  struct Pending {
    std::uint32_t block;
    std::uint32_t hash;
    std::string_view name;
  };
  static constexpr std::size_t kFetchAhead = 16;

  std::size_t SlotOf(std::string_view name, std::uint32_t hash, const SectionNameSource& names) const;
  std::uint32_t BlockAt(std::size_t slot) const { return (slots_[slot] & blockMask_) - 1; }
  std::uint32_t Held(std::uint32_t block, std::uint32_t hash) const;
  // Makes room for one more name, and for block in a slot.
  void MakeRoom(std::uint32_t block, const SectionNameSource& names);
  bool Insert(std::uint32_t block, std::uint32_t hash, std::string_view name, const SectionNameSource& names);
  void InsertFirstPending(const SectionNameSource& names, std::vector<bool>* repeats);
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
