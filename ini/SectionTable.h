#pragma once
// Where a things file's sections start, and a table that finds the first section of a name: a few
// bytes per section, the names read from the file's bytes instead of copied.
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

// Open addressing with linear probing: one 32-bit slot per slot (block + 1, 0 for free), at most
// half of them used, keyed by the folded name's hash; a name is compared by reading it through
// SectionNameSource. Holds one block per name, without regard to case. A table may keep each
// name's hash beside its slot: four bytes more per slot, and a probe then reads a name only when
// the hashes match, which spares a miss of the cache for each probe where names lie far apart.
class SectionTable {
 public:
  void Clear();
  // From now on the hashes are kept beside the slots; for an empty table.
  void KeepHashes();
  // Makes room for that many names at once, so that adding them moves nothing.
  void Reserve(std::size_t names, const SectionNameSource& source);
  std::optional<std::uint32_t> Find(std::string_view name, const SectionNameSource& names) const;
  // Adds the block under its name when no block of that name is held; returns whether it did.
  bool AddIfNew(std::uint32_t block, std::string_view name, const SectionNameSource& names);
  // The block held under that name becomes this one (added when none is held).
  void Set(std::uint32_t block, std::string_view name, const SectionNameSource& names);
  // Removes the block held under that name, if any.
  void Remove(std::string_view name, const SectionNameSource& names);

 private:
  std::size_t SlotOf(std::string_view name, std::uint32_t hash, const SectionNameSource& names) const;
  std::uint32_t HashAt(std::size_t slot, const SectionNameSource& names) const;
  void Fill(std::size_t slot, std::uint32_t block, std::uint32_t hash);
  void Grow(const SectionNameSource& names, std::size_t size);

  std::vector<std::uint32_t> slots_;
  bool keepHashes_ = false;
  std::vector<std::uint32_t> hashes_;  // beside slots_ when kept
  std::size_t used_ = 0;
};

}  // namespace tolvek::ini
