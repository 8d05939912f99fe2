/*
 * Keeps the offsets of section lines, in 32 bits where the file size allows, and a hash table from
 * section names to block numbers. The table holds no names: callers pass a source that gives the
 * name of a block, and it must still give the names under which the blocks were entered.
 * Collisions go to the next slot, adding keeps at least half the slots free so that a search ends,
 * and removing closes the gap it makes.
 */
#include "ini/SectionTable.h"

#include "ini/FoldedNames.h"

namespace tolvek::ini {

void SectionStarts::Reset(std::uint64_t fileSize, std::size_t expectedCount) {
  // Decided once for the whole file, so that Append need not check: an offset within a file of up
  // to 4294967295 bytes fits the narrow list.
  wide_ = fileSize > UINT32_MAX;
  starts_ = {};
  wideStarts_ = {};
  if (wide_) {
    wideStarts_.reserve(expectedCount);
  } else {
    starts_.reserve(expectedCount);
  }
}

void SectionStarts::Append(std::uint64_t offset) {
  if (wide_) {
    wideStarts_.push_back(offset);
  } else {
    starts_.push_back(static_cast<std::uint32_t>(offset));
  }
}

void SectionTable::Clear() {
  slots_ = {};
  hashes_ = {};
  used_ = 0;
}

// To be called while the table has no slots: hashes_ gets its size in Grow, and SlotOf reads it
// for each filled slot it meets. Clear leaves the setting on.
void SectionTable::KeepHashes() { keepHashes_ = true; }

// The slot that holds the name, or the free slot where it would go.
std::size_t SectionTable::SlotOf(std::string_view name, std::uint32_t hash, const SectionNameSource& names) const {
  // The slot count is 16 or a doubling of it, so the mask keeps the low bits: with 16 slots, hash
  // 0x2F starts at slot 15 and the next probe wraps to 0.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    if (slots_[slot] == 0) return slot;
    if (keepHashes_ && hashes_[slot] != hash) continue;
    if (FoldedEqual(names.NameOf(slots_[slot] - 1), name)) return slot;
  }
}

std::uint32_t SectionTable::HashAt(std::size_t slot, const SectionNameSource& names) const {
  return keepHashes_ ? hashes_[slot] : FoldedHash(names.NameOf(slots_[slot] - 1));
}

void SectionTable::Fill(std::size_t slot, std::uint32_t block, std::uint32_t hash) {
  // Stored plus one because 0 marks a free slot; block 0 is held as 1.
  slots_[slot] = block + 1;
  if (keepHashes_) hashes_[slot] = hash;
}

std::optional<std::uint32_t> SectionTable::Find(std::string_view name, const SectionNameSource& names) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t held = slots_[SlotOf(name, FoldedHash(name), names)];
  if (held == 0) return std::nullopt;
  return held - 1;
}

void SectionTable::Reserve(std::size_t names, const SectionNameSource& source) {
  // For 20 names the size goes from 16 to 32 to 64, the first that is at least 40. A table that is
  // already larger is left as it is.
  std::size_t size = slots_.empty() ? 16 : slots_.size();
  while (size < 2 * names) size *= 2;
  if (size > slots_.size()) Grow(source, size);
}

void SectionTable::Grow(const SectionNameSource& names, std::size_t size) {
  std::vector<std::uint32_t> oldSlots = std::move(slots_);
  std::vector<std::uint32_t> oldHashes = std::move(hashes_);
  slots_.assign(size, 0);
  if (keepHashes_) hashes_.assign(size, 0);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t old = 0; old < oldSlots.size(); ++old) {
    const std::uint32_t held = oldSlots[old];
    if (held == 0) continue;
    // Without kept hashes, growing reads the name of each entry again. Names need no comparing,
    // since the entries already differ, so the first free slot will do.
    const std::uint32_t hash = keepHashes_ ? oldHashes[old] : FoldedHash(names.NameOf(held - 1));
    std::size_t slot = hash & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    Fill(slot, held - 1, hash);
  }
}

bool SectionTable::AddIfNew(std::uint32_t block, std::string_view name, const SectionNameSource& names) {
  // Sixteen slots take eight entries; the ninth gives 18 > 16 and doubles them. An empty table
  // gets its first slots here, which SlotOf needs.
  if (2 * (used_ + 1) > slots_.size()) Grow(names, slots_.empty() ? 16 : 2 * slots_.size());
  const std::uint32_t hash = FoldedHash(name);
  const std::size_t slot = SlotOf(name, hash, names);
  // The block entered first keeps the name, whereas Set puts the new block in its place.
  if (slots_[slot] != 0) return false;
  Fill(slot, block, hash);
  ++used_;
  return true;
}

void SectionTable::Set(std::uint32_t block, std::string_view name, const SectionNameSource& names) {
  if (2 * (used_ + 1) > slots_.size()) Grow(names, slots_.empty() ? 16 : 2 * slots_.size());
  const std::uint32_t hash = FoldedHash(name);
  const std::size_t slot = SlotOf(name, hash, names);
  if (slots_[slot] == 0) ++used_;
  Fill(slot, block, hash);
}

// Backward-shift deletion: the entries after the freed slot move up where their probe allows, so
// that no tombstones are left.
void SectionTable::Remove(std::string_view name, const SectionNameSource& names) {
  if (slots_.empty()) return;
  std::size_t hole = SlotOf(name, FoldedHash(name), names);
  if (slots_[hole] == 0) return;
  slots_[hole] = 0;
  --used_;
  const std::size_t mask = slots_.size() - 1;
  // Goes on to the first free slot, where the run of entries that could have been pushed past the
  // hole ends.
  for (std::size_t slot = (hole + 1) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const std::uint32_t hash = HashAt(slot, names);
    const std::size_t home = hash & mask;
    // The entry may fill the hole when its home does not lie cyclically in (hole, slot].
    const bool homeAfterHole = hole <= slot ? (home > hole && home <= slot) : (home > hole || home <= slot);
    // With 16 slots, the hole at 14 and the entry in slot 1, a home of 15 stays, as its probe does
    // not pass 14; a home of 14 moves into the hole.
    if (homeAfterHole) continue;
    Fill(hole, slots_[slot] - 1, hash);
    slots_[slot] = 0;
    hole = slot;
  }
}

}  // namespace tolvek::ini
